// FilePackStream: reads the ciphered, compressed resource pack ("media.pack") among the app's assets, and hands
// out one ReadPackStream for each entry opened.
//
//     FilePackStream pack;
//     if (pack.LoadFilePack("media.pack", key.Data(), key.Count())) {
//         if (IIOStream* in = pack.Open("textures/a.png", IIOStream::kRead)) {   // the entry "textures\a.png"
//             ...
//             pack.Close(in);
//         }
//     }
//
// Loading checks the directory's SHA-1 and every record against the file; a pack that fails has no entries, so
// callers fall back to the loose assets. Names are looked up exactly (case counts), with '/' and '\' alike. An
// entry is deciphered and inflated when its first stream opens, shared by every stream open on it, and freed when
// the last one closes; an entry that does not inflate to its recorded size does not open.
//
// Its own stream face is never open: it reads nothing and has size 0.
//
// Ownership: the pack owns the streams it hands out until they are given back with Close, and deletes any left at
// its destruction. The key is copied. Thread: one at a time; separate instances may run on separate threads.
// Failure: LoadFilePack is false; Open gives null.
#pragma once

#include "core/containers/Array.h"
#include "core/containers/HashMap.h"
#include "core/crypto/CipherRC4.h"
#include "core/io/AssetStream.h"
#include "core/io/PackFormat.h"

#include <cstdint>

class FilePackStream : public IIOStreamCreator, public IIOStream {
public:
    struct PackedFile {
        uint32_t nameLength = 0;
        char const* name = nullptr; // in the directory buffer
        uint32_t offset = 0;
        uint32_t size = 0;
        uint32_t packedSize = 0;
        int openCount = 0;
        QEL::Array<unsigned char> data; // the inflated bytes while open
    };

    static constexpr int kIndexBuckets = 4096;

    FilePackStream();
    explicit FilePackStream(Assets::Manager const& assets);
    ~FilePackStream() override;
    FilePackStream(FilePackStream const&) = delete;
    FilePackStream& operator=(FilePackStream const&) = delete;

    /// Opens the pack at `path` among the assets and reads its directory. Streams of an earlier pack must have been
    /// closed.
    bool LoadFilePack(char const* path, unsigned char const* key, int keyLength);
    void UnloadFilePack();
    int GetFileCount() const { return m_entries.Count(); }
    /// The i-th entry's name as stored, or null.
    char const* GetFileName(int i) const { return i >= 0 && i < m_entries.Count() ? m_entries[i].name : nullptr; }

    IIOStream* Open(FileName const& name, StreamAccess access) override;
    bool Close(IIOStream* stream) override;
    IIOStream* Create(FileName const&) override { return nullptr; }
    bool Delete(FileName const&) override { return false; }
    bool Exists(FileName const& name) override { return Find(name) != nullptr; }
    bool Rename(FileName const&, FileName const&) override { return false; }

    FileName const& GetName() const override { return m_name; }
    unsigned Read(void*, unsigned) override { return 0; }
    unsigned Write(void const*, unsigned) override { return 0; }
    int Seek(int, StreamSeek) override { return 0; }
    int GetOffset() const override { return 0; }
    int GetSize() const override { return 0; }
    bool IsReadable() const override { return false; }
    bool IsWritable() const override { return false; }
    bool IsOpen() const override { return false; }

private:
    PackedFile* Find(FileName const& name) const;
    bool ReadDirectory();
    bool IndexDirectory(int count);
    bool Decode(PackedFile& entry);

    FileName m_name;
    QEL::Array<IIOStream*> m_open;
    QEL::Array<unsigned char> m_key;
    AssetStream m_archive;
    QEL::Array<unsigned char> m_packed;
    QEL::Array<unsigned char> m_directory;
    QEL::Array<PackedFile> m_entries;
    HashMap<char const*, PackedFile*> m_index;
    unsigned char m_header[Pack::kHeaderSize] = {};
    CipherRC4 m_cipher;
};

/// A stream over the inflated bytes of one pack entry; made by FilePackStream::Open.
class ReadPackStream : public IIOStream {
public:
    explicit ReadPackStream(FilePackStream::PackedFile* entry);

    FileName const& GetName() const override { return m_name; }
    unsigned Read(void* destination, unsigned n) override;
    unsigned Write(void const*, unsigned) override { return 0; }
    /// Positions are kept within 0..size.
    int Seek(int offset, StreamSeek origin) override;
    int GetOffset() const override { return m_offset; }
    int GetSize() const override { return static_cast<int>(m_entry->size); }
    bool IsReadable() const override { return true; }
    bool IsWritable() const override { return false; }
    bool IsOpen() const override { return true; }
    FilePackStream::PackedFile* Entry() const { return m_entry; }

private:
    FilePackStream::PackedFile* m_entry;
    FileName m_name;
    int m_offset = 0;
};

/// Inflates a zlib or gzip stream into `destination`; returns the inflated length (at most `destinationLength`
/// bytes are copied), or -1 when the data does not inflate.
int UnzipData(unsigned char const* packed, int packedLength, unsigned char* destination, int destinationLength);
/// Appends everything a zlib or gzip stream inflates to; true when it inflated completely.
bool UnzipData(unsigned char const* packed, int packedLength, QEL::Array<unsigned char>& out);
