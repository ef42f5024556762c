/*
 * Builds a pack in two stages: Add compresses and enciphers a blob at once and keeps the result,
 * then Write lays out the directory and sends header, directory and data to the stream. Stored
 * sizes are final after Add, so Write can work out the offsets before any data goes out. Directory
 * records and data blocks follow the same order, which the running offset relies on.
 */
#include "core/io/PackWriter.h"

#include "core/crypto/CipherRC4.h"
#include "core/crypto/Hash.h"
#include "core/io/PackFormat.h"

#include <zlib.h>

#include <climits>
#include <cstring>

PackWriter::PackWriter(unsigned char const* key, int keyLength) {
    for (int i = 0; i < keyLength; ++i)
        m_key.Push(key[i]);
}

bool PackWriter::Add(char const* name, void const* data, int size) {
    if (!name || !*name || size < 0)
        return false;
    Entry entry;
    entry.name = name;
    for (int i = 0; i < entry.name.Length(); ++i)
        if (entry.name[i] == '/')
            entry.name[i] = '\\';
    entry.size = size;
    // The worst-case length: the array is filled to it so that compress2 has room, and is cut to
    // the real length afterwards.
    uLongf stored = compressBound(static_cast<uLong>(size));
    if (stored > static_cast<uLongf>(INT_MAX))
        return false;
    entry.stored.EnsureCapacity(static_cast<int>(stored));
    entry.stored.Push(0, static_cast<int>(stored));
    if (compress2(entry.stored.Data(), &stored, static_cast<Bytef const*>(data), static_cast<uLong>(size),
                  Z_BEST_COMPRESSION) != Z_OK)
        return false;
    entry.stored.Remove(static_cast<int>(stored), entry.stored.Count() - static_cast<int>(stored));
    CipherRC4 cipher;
    // The drop depends on the compressed size, so this must follow compress2: 5000 stored bytes
    // give 255 + 904 = 1159. A fresh cipher for each entry lets a reader decipher one without the
    // others.
    cipher.Initialize(m_key.Data(), m_key.Count(), Pack::EntryDrop(static_cast<uint32_t>(stored)));
    cipher.Encrypt(entry.stored.Data(), static_cast<unsigned>(stored));
    m_entries.Push(std::move(entry));
    return true;
}

bool PackWriter::Write(IIOStream* out) const {
    QEL::Array<unsigned char> directory;
    int directorySize = 0;
    for (Entry const& e : m_entries)
        directorySize += e.name.Length() + 1 + Pack::kRecordFixedBytes;
    // Offsets count from the start of the header. A single entry "a.png" takes 6 + 16 = 22
    // directory bytes, so its data begins at 76 + 22 = 98.
    uint32_t offset = static_cast<uint32_t>(Pack::kHeaderSize + directorySize);
    directory.EnsureCapacity(directorySize);
    for (Entry const& e : m_entries) {
        unsigned char number[4];
        auto push32 = [&](uint32_t v) {
            Pack::Put32(number, v);
            for (unsigned char b : number)
                directory.Push(b);
        };
        push32(static_cast<uint32_t>(e.name.Length() + 1));
        // The <= takes in the terminating zero, which the stored name length counts too.
        for (int i = 0; i <= e.name.Length(); ++i)
            directory.Push(static_cast<unsigned char>(e.name.Str()[i]));
        push32(offset);
        push32(static_cast<uint32_t>(e.size));
        push32(static_cast<uint32_t>(e.stored.Count()));
        offset += static_cast<uint32_t>(e.stored.Count());
    }

    unsigned char header[Pack::kHeaderSize] = {};
    std::memcpy(header, Pack::kMark, sizeof Pack::kMark);
    Pack::Put32(header + Pack::kCountAt, static_cast<uint32_t>(m_entries.Count()));
    Pack::Put32(header + Pack::kDirectorySizeAt, static_cast<uint32_t>(directorySize));
    SHA1 sha;
    // The digest covers the plain directory, so it must be taken before the cipher runs over the
    // same array.
    sha.Append(directory.Data(), static_cast<unsigned>(directorySize));
    sha.GenerateKey();
    sha.GetKey(header + Pack::kDigestAt);

    CipherRC4 cipher;
    cipher.Initialize(m_key.Data(), m_key.Count(), Pack::kDirectoryDrop);
    cipher.Encrypt(directory.Data(), static_cast<unsigned>(directorySize));

    bool complete = out->Write(header, Pack::kHeaderSize) == static_cast<unsigned>(Pack::kHeaderSize);
    complete = complete && out->Write(directory.Data(), static_cast<unsigned>(directorySize)) ==
                               static_cast<unsigned>(directorySize);
    for (Entry const& e : m_entries)
        complete = complete && out->Write(e.stored.Data(), static_cast<unsigned>(e.stored.Count())) ==
                                   static_cast<unsigned>(e.stored.Count());
    return complete;
}
