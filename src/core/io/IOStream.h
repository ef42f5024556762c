// IIOStream: the one byte-stream interface of the engine layer, over files, assets, memory and the resource pack;
// IIOStreamCreator: the opener of named streams.
//
//     FileStream file;
//     if (IIOStream* s = file.Open("saves/user.save", IIOStream::kRead)) {
//         QEL::Array<unsigned char> bytes(s->GetSize(), 0);
//         bytes.Push(0, s->GetSize());
//         s->Read(bytes.Data(), bytes.Count());
//         file.Close(s);
//     }
//
// A stream's position runs from 0 to its size; it is at its end when GetOffset() >= GetSize(). Reads and writes
// report how many bytes moved; a short count is not an error by itself.
//
// Ownership: a creator owns the streams it opens; give them back with its Close. Thread: a stream is used by one
// thread at a time. Failure: Open and Create give null; counts tell of short transfers.
#pragma once

#include "core/containers/Array.h"
#include "core/io/FileName.h"

class IIOStream {
public:
    /// Bits of the access a stream is opened with.
    enum StreamAccess { kRead = 1, kWrite = 2, kReadWrite = 3 };
    /// The origin of Seek.
    enum StreamSeek { kSeekStart = 1, kSeekCurrent = 2, kSeekEnd = 3 };

    virtual ~IIOStream() = default;
    virtual FileName const& GetName() const = 0;
    virtual unsigned Read(void* destination, unsigned n) = 0;
    virtual unsigned Write(void const* source, unsigned n) = 0;
    /// Moves the position; returns the new one.
    virtual int Seek(int offset, StreamSeek origin) = 0;
    virtual int GetOffset() const = 0;
    virtual int GetSize() const = 0;
    virtual bool IsReadable() const = 0;
    virtual bool IsWritable() const = 0;
    virtual bool IsOpen() const = 0;
    virtual bool IsEndOfStream() const { return GetOffset() >= GetSize(); }
};

class IIOStreamCreator {
public:
    virtual ~IIOStreamCreator() = default;
    /// The stream on `name`, or null.
    virtual IIOStream* Open(FileName const& name, IIOStream::StreamAccess access) = 0;
    /// Gives back a stream of this creator; false for any other stream.
    virtual bool Close(IIOStream* stream) = 0;
    virtual IIOStream* Create(FileName const& name) = 0;
    virtual bool Delete(FileName const& name) = 0;
    virtual bool Exists(FileName const& name) = 0;
    virtual bool Rename(FileName const& from, FileName const& to) = 0;
};

/// Reads the stream from where it stands to its end into `bytes`; false when there is no stream or nothing to read.
bool ReadRest(IIOStream* stream, QEL::Array<unsigned char>& bytes);
