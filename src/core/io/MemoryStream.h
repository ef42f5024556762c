// MemoryStream: a stream over a growable buffer of its own, or a window on memory of the caller's.
//
//     MemoryStream out(FileName(), 0x8000, 0, IIOStream::kReadWrite);   // grows as it is written
//     out.Write(bytes, n);
//     MemoryStream in(raw.Data(), raw.Count(), IIOStream::kRead);      // reads the caller's bytes in place
//
// An owned buffer grows (zero-filled) as writes go past its end, up to the maximum size when one is set. A window
// never grows: writes and reads are cut at its size.
//
// Ownership: the owned buffer is the stream's; a window's memory stays the caller's and must outlive the stream.
// Thread: one at a time. Failure: none; transfers beyond a limit are cut and the count says so.
#pragma once

#include "core/containers/Array.h"
#include "core/io/IOStream.h"

class MemoryStream : public IIOStream {
public:
    /// An owned buffer of `capacity` bytes to start with; `maximum` 0 means no limit.
    MemoryStream(FileName const& name, int capacity, int maximum, StreamAccess access);
    /// A window on `size` bytes at `data`.
    MemoryStream(void* data, int size, StreamAccess access);
    MemoryStream(void const* data, int size) : MemoryStream(const_cast<void*>(data), size, kRead) {}

    FileName const& GetName() const override { return m_name; }
    unsigned Read(void* destination, unsigned n) override;
    unsigned Write(void const* source, unsigned n) override;
    int Seek(int offset, StreamSeek origin) override;
    int GetOffset() const override { return m_offset; }
    int GetSize() const override { return m_size; }
    bool IsReadable() const override { return (m_access & kRead) != 0; }
    bool IsWritable() const override { return (m_access & kWrite) != 0; }
    bool IsOpen() const override { return true; }

    /// Sets the logical size, growing an owned buffer when needed.
    void SetSize(int size);
    /// The bytes of the stream (its size of them).
    unsigned char const* GetData() const { return m_window ? m_window : m_buffer.Data(); }

private:
    unsigned char* Bytes() { return m_window ? m_window : m_buffer.Data(); }
    void GrowBuffer(int size);

    FileName m_name;
    StreamAccess m_access;
    int m_maximum = 0;
    int m_size = 0;
    QEL::Array<unsigned char> m_buffer;
    unsigned char* m_window = nullptr;
    int m_offset = 0;
};
