/*
 * Serves files out of one archive whose directory is read, deciphered and checked up front, while
 * each entry's data waits until it is opened. LoadFilePack fills the directory buffer and builds
 * the entries and the name index over it, so both point into that buffer. Open finds an entry, has
 * Decode read, decipher and inflate it for the first stream, and counts the streams on it; Close
 * counts down and frees the bytes with the last one. The archive position, the cipher and the
 * packed-bytes buffer are shared by all entries, so one decode must end before the next begins.
 */
#include "core/io/FilePackStream.h"

#include "core/crypto/Hash.h"

#include <zlib.h>

#include <cassert>
#include <climits>
#include <cstring>

namespace {

constexpr int kAutoDetectGzip = 15 + 32; // zlib or gzip, found from the stream's own header
constexpr int kInflateChunk = 1 << 16;
// zlib cannot compress better than about 1032 : 1; a recorded size beyond that cannot be true.
constexpr uint64_t kMaxRatio = 1032;
// Lets tiny entries through the ratio check: even a packed size of 0 leaves room for 1024 bytes.
constexpr uint64_t kRatioSlack = 1024;

// Inflates all of `packed`, handing each piece of output to `sink`; false when the stream is damaged or cut.
template <typename Sink>
bool Inflate(unsigned char const* packed, int packedLength, Sink sink) {
    z_stream z{};
    if (inflateInit2(&z, kAutoDetectGzip) != Z_OK)
        return false;
    z.next_in = const_cast<unsigned char*>(packed);
    z.avail_in = static_cast<uInt>(packedLength);
    unsigned char chunk[kInflateChunk];
    int result = Z_OK;
    while (result == Z_OK) {
        z.next_out = chunk;
        z.avail_out = sizeof chunk;
        result = inflate(&z, Z_NO_FLUSH);
        const auto produced = static_cast<int>(sizeof chunk - z.avail_out);
        if ((result == Z_OK || result == Z_STREAM_END) && produced > 0)
            sink(chunk, produced);
        if (result == Z_BUF_ERROR && z.avail_in == 0)
            break; // the input ended before the stream did
    }
    inflateEnd(&z);
    return result == Z_STREAM_END;
}

} // namespace

int UnzipData(unsigned char const* packed, int packedLength, unsigned char* destination, int destinationLength) {
    int total = 0;
    const bool whole = Inflate(packed, packedLength, [&](unsigned char const* piece, int n) {
        const int room = destinationLength - total;
        if (room > 0)
            std::memcpy(destination + total, piece, static_cast<size_t>(n < room ? n : room));
        // Counts what did not fit as well, so a caller can tell a stream that is too long: 150
        // bytes into a destination of 100 copies 100 and returns 150.
        total += n;
    });
    return whole ? total : -1;
}

// Output arrives in pieces, so when the stream turns out damaged the pieces already appended stay
// in `out`.
bool UnzipData(unsigned char const* packed, int packedLength, QEL::Array<unsigned char>& out) {
    return Inflate(packed, packedLength, [&out](unsigned char const* piece, int n) {
        out.EnsureCapacity(out.CalculateNewCapacity(out.Count() + n));
        for (int i = 0; i < n; ++i)
            out.Push(piece[i]);
    });
}

FilePackStream::FilePackStream() : m_index(kIndexBuckets) {}

FilePackStream::FilePackStream(Assets::Manager const& assets) : m_archive(assets), m_index(kIndexBuckets) {}

FilePackStream::~FilePackStream() {
    for (IIOStream* stream : m_open)
        delete stream;
    m_open.RemoveAll();
    UnloadFilePack();
}

void FilePackStream::UnloadFilePack() {
    // Entries and their inflated bytes are kept, so a stream that is still open can go on reading
    // from memory.
    m_archive.Close(nullptr);
}

bool FilePackStream::LoadFilePack(char const* path, unsigned char const* key, int keyLength) {
    assert(m_open.IsEmpty() && "streams of the previous pack are still open");
    m_key.RemoveAll();
    for (int i = 0; i < keyLength; ++i)
        m_key.Push(key[i]);
    m_archive.Close(nullptr);
    // Entries and index hold pointers into the directory buffer, so they are emptied before it is.
    m_entries.Purge();
    m_index.RemoveAll();
    m_directory.RemoveAll();
    if (!m_archive.Open(path, kRead))
        return false;
    // ReadDirectory must come first, as it fills m_header, where the count is read. IndexDirectory
    // can fail halfway with some entries already taken, hence the clearing below.
    if (!ReadDirectory() || !IndexDirectory(static_cast<int>(Pack::Get32(m_header + Pack::kCountAt)))) {
        m_archive.Close(nullptr);
        m_entries.Purge();
        m_index.RemoveAll();
        return false;
    }
    return true;
}

// Reads, deciphers and checks the directory.
bool FilePackStream::ReadDirectory() {
    const auto fileSize = static_cast<int64_t>(m_archive.GetSize());
    if (m_archive.Read(m_header, Pack::kHeaderSize) != static_cast<unsigned>(Pack::kHeaderSize))
        return false;
    const uint32_t directorySize = Pack::Get32(m_header + Pack::kDirectorySizeAt);
    // Bounds the size by the file before memory is taken for it.
    if (directorySize > fileSize - Pack::kHeaderSize)
        return false;
    m_directory.EnsureCapacity(static_cast<int>(directorySize));
    m_directory.Push(0, static_cast<int>(directorySize));
    if (m_archive.Read(m_directory.Data(), directorySize) != directorySize)
        return false;
    m_cipher.Initialize(m_key.Data(), m_key.Count(), Pack::kDirectoryDrop);
    // RC4 XORs a keystream onto the data, so Encrypt deciphers too. The digest below is that of
    // the plain directory, so a wrong key fails the comparison just as damage does.
    m_cipher.Encrypt(m_directory.Data(), directorySize);
    SHA1 sha;
    sha.Append(m_directory.Data(), directorySize);
    sha.GenerateKey();
    unsigned char digest[Pack::kDigestLength];
    sha.GetKey(digest);
    return std::memcmp(digest, m_header + Pack::kDigestAt, Pack::kDigestLength) == 0;
}

// Walks the records, checking each against the directory and the file before taking it.
bool FilePackStream::IndexDirectory(int count) {
    const int directorySize = m_directory.Count();
    const auto fileSize = static_cast<uint64_t>(m_archive.GetSize());
    // Multiplied in 64 bits, so that a huge count cannot wrap round and pass.
    if (count < 0 || static_cast<int64_t>(count) * Pack::kRecordFixedBytes > directorySize)
        return false;
    // The index and each open stream keep PackedFile pointers, so the array must have its full
    // room before the first Push.
    m_entries.EnsureCapacity(count); // entries never move once indexed
    int at = 0;
    for (int i = 0; i < count; ++i) {
        if (directorySize - at < Pack::kRecordFixedBytes)
            return false;
        const uint32_t nameLength = Pack::Get32(m_directory.Data() + at);
        // The length includes the name's closing zero: "a.png" is stored as 6. Less than 1 would
        // leave no byte for that zero.
        if (nameLength < 1 || nameLength > static_cast<uint32_t>(directorySize - at - Pack::kRecordFixedBytes))
            return false;
        unsigned char const* name = m_directory.Data() + at + 4;
        // The name is used in place as a C string, so the zero must be inside the record.
        if (name[nameLength - 1] != 0)
            return false;
        unsigned char const* numbers = name + nameLength;
        PackedFile& entry = m_entries.Push();
        entry.nameLength = nameLength;
        entry.name = reinterpret_cast<char const*>(name);
        entry.offset = Pack::Get32(numbers);
        entry.size = Pack::Get32(numbers + 4);
        entry.packedSize = Pack::Get32(numbers + 8);
        // The sum is made in 64 bits so that it cannot wrap. INT_MAX matters because sizes are
        // cast to int later. For the ratio, 100 packed bytes may claim at most 100 * 1032 + 1024 =
        // 104224.
        if (static_cast<uint64_t>(entry.offset) + entry.packedSize > fileSize || entry.size > INT_MAX ||
            entry.size > entry.packedSize * kMaxRatio + kRatioSlack)
            return false;
        m_index.Insert(entry.name, &entry);
        at += static_cast<int>(nameLength) + Pack::kRecordFixedBytes;
    }
    return true;
}

// FileName turns separators into '/', while the pack's names use '\', so the lookup works on a
// converted copy.
FilePackStream::PackedFile* FilePackStream::Find(FileName const& name) const {
    CString<char> key(name.GetFullPath());
    for (int i = 0; i < key.Length(); ++i)
        if (key[i] == '/')
            key[i] = '\\';
    const uint32_t at = m_index.Find(key.Str());
    return at == HashMap<char const*, PackedFile*>::kAbsent ? nullptr : m_index.Get(at);
}

// Reads, deciphers and inflates an entry's data; false when it does not give the recorded size.
bool FilePackStream::Decode(PackedFile& entry) {
    if (m_archive.Seek(static_cast<int>(entry.offset), kSeekStart) != static_cast<int>(entry.offset))
        return false;
    const auto packedSize = static_cast<int>(entry.packedSize);
    // The buffer is kept from entry to entry and only grows, so it may be longer than this entry;
    // what follows must go by packedSize, not by its count.
    if (m_packed.Count() < packedSize) {
        m_packed.Purge();
        m_packed.EnsureCapacity(packedSize);
        m_packed.Push(0, packedSize);
    }
    if (m_archive.Read(m_packed.Data(), entry.packedSize) != entry.packedSize)
        return false;
    // Keyed afresh for each entry, which lets entries be decoded in any order.
    m_cipher.Initialize(m_key.Data(), m_key.Count(), Pack::EntryDrop(entry.packedSize));
    m_cipher.Encrypt(m_packed.Data(), entry.packedSize);
    entry.data.RemoveAll();
    entry.data.EnsureCapacity(static_cast<int>(entry.size));
    entry.data.Push(0, static_cast<int>(entry.size));
    const int inflated = UnzipData(m_packed.Data(), packedSize, entry.data.Data(), entry.data.Count());
    // Catches damaged data (-1) as well as output shorter or longer than recorded, since UnzipData
    // counts bytes past the end of the buffer too.
    if (inflated != static_cast<int>(entry.size)) {
        entry.data.Purge();
        return false;
    }
    return true;
}

IIOStream* FilePackStream::Open(FileName const& name, StreamAccess /*access*/) {
    PackedFile* entry = Find(name);
    if (!entry)
        return nullptr;
    // Later streams share the bytes of the first. The count goes up only after a successful
    // decode, so an entry that failed is tried again at the next Open.
    if (entry->openCount == 0 && !Decode(*entry))
        return nullptr;
    auto* stream = new ReadPackStream(entry);
    m_open.Push(stream);
    ++entry->openCount;
    return stream;
}

bool FilePackStream::Close(IIOStream* stream) {
    // Looked up by address before anything is read through it, so null or another creator's stream
    // is refused.
    const int at = m_open.IndexOf(stream);
    if (at < 0)
        return false;
    // Only pack streams are ever in the list.
    FilePackStream::PackedFile* entry = static_cast<ReadPackStream*>(stream)->Entry();
    if (--entry->openCount == 0)
        entry->data.Purge();
    m_open.Remove(at);
    delete stream;
    return true;
}

ReadPackStream::ReadPackStream(FilePackStream::PackedFile* entry) : m_entry(entry) {
    CString<char> name(entry->name);
    for (int i = 0; i < name.Length(); ++i)
        if (name[i] == '\\')
            name[i] = '/';
    m_name = FileName(name);
}

unsigned ReadPackStream::Read(void* destination, unsigned n) {
    const int size = GetSize();
    if (m_offset >= size)
        return 0;
    const auto available = static_cast<unsigned>(size - m_offset);
    // With 2 bytes left, a request for 5 copies 2 and the next one returns 0.
    if (n > available)
        n = available;
    std::memcpy(destination, m_entry->data.Data() + m_offset, n);
    m_offset += static_cast<int>(n);
    return n;
}

int ReadPackStream::Seek(int offset, StreamSeek origin) {
    int64_t target = 0;
    switch (origin) {
    case kSeekStart: target = offset; break;
    case kSeekCurrent: target = static_cast<int64_t>(m_offset) + offset; break;
    // The offset counts back from the end: 4 in a stream of 100 gives 96. The 64-bit target keeps
    // the sum from overflowing before it is clamped.
    case kSeekEnd: target = static_cast<int64_t>(GetSize()) - offset; break;
    default: return m_offset;
    }
    const int size = GetSize();
    m_offset = target < 0 ? 0 : (target > size ? size : static_cast<int>(target));
    return m_offset;
}
