// FileStream: files on disk, mostly in the app's writable directory, through the C library's buffered files.
// The object is its own creator and holds at most one open file; Open returns its stream face.
//
//     FileStream file;
//     if (IIOStream* out = file.CreateNew(path)) {   // makes the directory, truncates the file
//         out->Write(bytes, n);
//         file.Close(out);
//     }
//
// Opening for read alone uses "rb"; any other access reads and writes an existing file. Opening again, or
// destroying the object, closes the file that was open.
//
// Ownership: the file handle is the object's. Thread: one at a time. Failure: Open, Create and CreateNew give null;
// Seek gives 0 when it fails; Close is false when nothing of this object was open.
#pragma once

#include "core/io/IOStream.h"

#include <cstdio>

class FileStream : public IIOStreamCreator, public IIOStream {
public:
    FileStream() = default;
    ~FileStream() override;
    FileStream(FileStream const&) = delete;
    FileStream& operator=(FileStream const&) = delete;

    IIOStream* Open(FileName const& name, StreamAccess access) override;
    bool Close(IIOStream* stream) override;
    /// Opens an existing file for reading and writing, or makes a new one.
    IIOStream* Create(FileName const& name) override;
    bool Delete(FileName const& name) override;
    bool Exists(FileName const& name) override;
    bool Rename(FileName const& from, FileName const& to) override;
    /// Makes the file's directory when needed and an empty file, replacing any old one.
    IIOStream* CreateNew(FileName const& name);

    FileName const& GetName() const override { return m_name; }
    unsigned Read(void* destination, unsigned n) override;
    unsigned Write(void const* source, unsigned n) override;
    int Seek(int offset, StreamSeek origin) override;
    int GetOffset() const override;
    int GetSize() const override;
    bool IsReadable() const override { return (m_access & kRead) != 0; }
    bool IsWritable() const override { return (m_access & kWrite) != 0; }
    bool IsOpen() const override { return m_file != nullptr; }

private:
    IIOStream* OpenWith(FileName const& name, StreamAccess access, char const* mode);
    bool MakeDirectory(FileName const& name) const;

    FileName m_name;
    std::FILE* m_file = nullptr;
    StreamAccess m_access = kRead;
};
