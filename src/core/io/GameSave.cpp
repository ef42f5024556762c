/*
 * Keeps named profiles as enciphered files beside an index, "system.sav", that holds a record with
 * each profile's name and digest. That digest is taken over the plain bytes and serves twice: as
 * the key of the profile's cipher and as the check after deciphering, so a profile can be read
 * only through its record. Saving stages the new bytes, writes the index, then swaps the file in;
 * loading reads the index again, checks the profile and, if need be, finishes an interrupted swap.
 * Initialize must come first, since it sets the directory, version and keys that the rest relies
 * on.
 */
#include "core/io/GameSave.h"

#include "core/crypto/CipherRC4.h"
#include "core/crypto/Hash.h"
#include "core/io/AtomicFile.h"
#include "core/io/FileStream.h"
#include "core/io/MemoryStream.h"

#include <cstring>

namespace {

constexpr char kIndexFile[] = "system.sav";
constexpr char kProfileExtension[] = ".sav";
// A profile's new bytes wait under this extension until the index holds their digest.
constexpr char kStagedExtension[] = ".next";
// A profile of this name would land on the index itself: "system" + ".sav" is kIndexFile.
constexpr char kReservedName[] = "system";
// Where the drop counts of the ciphers come from: a byte of the key each is keyed with.
constexpr int kIndexDropByte = 9;
constexpr int kRecordDropByte = 3;
constexpr int kProfileDropByte = 4;
// Four 4-byte numbers and the 20 bytes of keyA come before it: 16 + 20 = 36.
constexpr int kHeaderKeyBOffset = 36;
constexpr int kUnusedTail = 32;

using Bytes = QEL::Array<unsigned char>;

// Lowest byte first whatever the processor: 0x01020304 is stored as 04 03 02 01.
void PutU32(Bytes& out, uint32_t v) {
    for (int shift = 0; shift < 32; shift += 8)
        out.Push(static_cast<unsigned char>(v >> shift));
}

uint32_t GetU32(unsigned char const* in) {
    return uint32_t(in[0]) | uint32_t(in[1]) << 8 | uint32_t(in[2]) << 16 | uint32_t(in[3]) << 24;
}

void PutBytes(Bytes& out, void const* data, int n) {
    auto const* p = static_cast<unsigned char const*>(data);
    for (int i = 0; i < n; ++i)
        out.Push(p[i]);
}

void Digest(unsigned char const* data, int n, unsigned char* out) {
    SHA1 sha;
    sha.Append(data, static_cast<unsigned>(n));
    sha.GenerateKey();
    sha.GetKey(out);
}

// A new cipher each time starts the keystream over, so the same call with the same key and drop
// undoes itself; saving and loading both use it.
void Cipher(unsigned char* data, int n, unsigned char const* key, int drop) {
    CipherRC4 cipher;
    cipher.Initialize(key, GameSave::kKeyLength, drop);
    cipher.Encrypt(data, static_cast<unsigned>(n));
}

void WriteHeader(Bytes& out, GameSave::SystemHeader const& h) {
    PutU32(out, h.size);
    PutU32(out, h.version);
    PutU32(out, h.unused);
    PutU32(out, h.profileCount);
    PutBytes(out, h.keyA, GameSave::kKeyLength);
    PutBytes(out, h.keyB, GameSave::kKeyLength);
    // Brings the header to 16 + 20 + 20 + 32 = 88 bytes. kHeaderSize must agree, as Load looks for
    // the digest right behind it.
    out.Push(0, kUnusedTail);
}

GameSave::SystemHeader ReadHeader(unsigned char const* in) {
    GameSave::SystemHeader h;
    h.size = GetU32(in);
    h.version = GetU32(in + 4);
    h.unused = GetU32(in + 8);
    h.profileCount = GetU32(in + 12);
    std::memcpy(h.keyA, in + 16, GameSave::kKeyLength);
    std::memcpy(h.keyB, in + kHeaderKeyBOffset, GameSave::kKeyLength);
    return h;
}

void WriteRecord(Bytes& out, GameSave::ProfileHeader const& r) {
    PutU32(out, r.size);
    PutBytes(out, r.name, GameSave::kNameLength);
    PutBytes(out, r.digest, GameSave::kKeyLength);
}

GameSave::ProfileHeader ReadRecord(unsigned char const* in) {
    GameSave::ProfileHeader r;
    r.size = GetU32(in);
    std::memcpy(r.name, in + 4, GameSave::kNameLength);
    std::memcpy(r.digest, in + 4 + GameSave::kNameLength, GameSave::kKeyLength);
    return r;
}

// The whole file, or false when it cannot be opened or read.
bool ReadFile(CString<char> const& path, Bytes& out) {
    FileStream file;
    IIOStream* in = file.Open(FileName(path.Str()), IIOStream::kRead);
    if (!in)
        return false;
    const int size = in->GetSize();
    out.RemoveAll();
    out.Push(0, size);
    // An empty file is whole without a read, so no zero-length request is made.
    const bool whole = size == 0 || in->Read(out.Data(), static_cast<unsigned>(size)) == static_cast<unsigned>(size);
    file.Close(in);
    return whole;
}

// Unreadable is kept apart from Mismatch because GameSave::Load deletes a profile only on a
// mismatch, not when its file merely cannot be opened or read.
enum class ProfileRead { Unreadable, Mismatch, Whole };

// The profile's plain bytes, and whether the file at `path` holds what the record vouches for.
ProfileRead ReadProfile(CString<char> const& path, GameSave::ProfileHeader const& record, Bytes& bytes) {
    if (!ReadFile(path, bytes))
        return ProfileRead::Unreadable;
    // Deciphered in place with the digest the record expects; only the bytes that were saved with
    // this record hash back to it.
    Cipher(bytes.Data(), bytes.Count(), record.digest, record.digest[kProfileDropByte]);
    unsigned char digest[GameSave::kKeyLength];
    Digest(bytes.Data(), bytes.Count(), digest);
    return std::memcmp(digest, record.digest, GameSave::kKeyLength) == 0 ? ProfileRead::Whole : ProfileRead::Mismatch;
}

bool ReadStream(IIOStream* stream, Bytes& out) {
    // Rewound so that the whole stream is saved wherever the caller left it; its position is at
    // the end afterwards.
    stream->Seek(0, IIOStream::kSeekStart);
    const int size = stream->GetSize();
    out.RemoveAll();
    out.Push(0, size);
    return size == 0 || stream->Read(out.Data(), static_cast<unsigned>(size)) == static_cast<unsigned>(size);
}

} // namespace

// Gives the name's one stored form, or an empty string for a name that is refused. Lowering the
// case comes before the reserved check so that "System" is caught too and becomes "system_". The
// cut comes last and keeps the result within a record's name field; longer names that agree in
// their first kNameLength characters share one profile.
CString<char> GameSave::GetSaveFileName(char const* name) const {
    CString<char> file(name ? name : "");
    // A name must stay a plain file name inside the directory.
    if (file.IsEmpty() || file[0] == '.')
        return {};
    for (int i = 0; i < file.Length(); ++i) {
        if (file[i] == '/' || file[i] == '\\')
            return {};
        if (file[i] >= 'A' && file[i] <= 'Z')
            file[i] = static_cast<char>(file[i] - 'A' + 'a');
    }
    if (file == kReservedName)
        file += '_';
    if (file.Length() > kNameLength)
        file.SetLength(kNameLength);
    return file;
}

// Both keys must have kKeyLength bytes to read; they are copied. Load comes last because it
// compares the index with the version and keys set here. A null directory leaves paths relative to
// the working directory.
void GameSave::Initialize(char const* directory, uint32_t version, unsigned char const* keyA,
                          unsigned char const* keyB) {
    m_directory = directory ? directory : "";
    if (!m_directory.IsEmpty() && m_directory[m_directory.Length() - 1] != '/')
        m_directory += '/';
    m_version = version;
    std::memcpy(m_keyA, keyA, kKeyLength);
    std::memcpy(m_keyB, keyB, kKeyLength);
    Load();
}

CString<char> GameSave::PathOf(char const* fileName) const {
    CString<char> path(m_directory);
    path += fileName;
    return path;
}

void GameSave::ResetHeader() {
    m_header = SystemHeader{};
    m_header.version = m_version;
    std::memcpy(m_header.keyA, m_keyA, kKeyLength);
    std::memcpy(m_header.keyB, m_keyB, kKeyLength);
    m_profiles.RemoveAll();
}

void GameSave::Load() {
    // Done first, so each early return below leaves a fresh header and no profiles.
    ResetHeader();
    Bytes file;
    if (!ReadFile(PathOf(kIndexFile), file) || file.Count() < kHeaderSize + kKeyLength)
        return;
    unsigned char* header = file.Data();
    unsigned char const* stored = header + kHeaderSize;
    // The digest is stored in plain form behind the header because it is the key needed to
    // decipher it; the deciphered header must then hash back to it.
    Cipher(header, kHeaderSize, stored, stored[kIndexDropByte]);
    unsigned char digest[kKeyLength];
    Digest(header, kHeaderSize, digest);
    const SystemHeader read = ReadHeader(header);
    const int records = file.Count() - kHeaderSize - kKeyLength;
    // The count must describe exactly the records that follow, or the index is not ours to trust.
    if (std::memcmp(digest, stored, kKeyLength) != 0 || std::memcmp(read.keyB, m_keyB, kKeyLength) != 0 ||
        read.version != m_version || records % kRecordSize != 0 || read.profileCount != uint32_t(records / kRecordSize))
        return;
    m_header = read;
    for (uint32_t i = 0; i < read.profileCount; ++i) {
        unsigned char* record = header + kHeaderSize + kKeyLength + i * kRecordSize;
        // Key and drop must stay the same as in Save, which enciphers each record by itself.
        Cipher(record, kRecordSize, read.keyB, read.keyB[kRecordDropByte]);
        m_profiles.Push(ReadRecord(record));
    }
}

bool GameSave::Save() {
    m_header.profileCount = static_cast<uint32_t>(m_profiles.Count());
    Bytes file;
    WriteHeader(file, m_header);
    unsigned char digest[kKeyLength];
    // Taken before the header is enciphered, since Load compares it with the plain form, and
    // appended only after, so that it stays readable.
    Digest(file.Data(), kHeaderSize, digest);
    Cipher(file.Data(), kHeaderSize, digest, digest[kIndexDropByte]);
    PutBytes(file, digest, kKeyLength);
    for (ProfileHeader const& profile : m_profiles) {
        // Kept as an offset, because appending the record may move the array; the pointer is
        // formed once the record is in.
        const int at = file.Count();
        WriteRecord(file, profile);
        Cipher(file.Data() + at, kRecordSize, m_header.keyB, m_header.keyB[kRecordDropByte]);
    }
    return WriteFileAtomically(PathOf(kIndexFile).Str(), file.Data(), static_cast<size_t>(file.Count()));
}

// Compares at most kNameLength characters, as a name that fills its field has no closing zero.
// Expects the form GetSaveFileName gives.
int GameSave::FindProfile(CString<char> const& fileName) const {
    for (int i = 0; i < m_profiles.Count(); ++i)
        if (std::strncmp(m_profiles[i].name, fileName.Str(), kNameLength) == 0)
            return i;
    return -1;
}

// The new bytes are staged beside the profile, the index is written with their digest, and only then do they
// replace the profile; a failure or a crash at any step leaves a profile that its index vouches for (Load finishes
// a replacement that the index already holds).
bool GameSave::WriteProfile(CString<char> const& fileName, Bytes& bytes) {
    ProfileHeader record;
    // Fits only because GetSaveFileName has cut the name to kNameLength.
    std::memcpy(record.name, fileName.Str(), static_cast<size_t>(fileName.Length()));
    // The digest must come before the cipher, which works in place: from here on the caller's
    // array no longer holds the plain bytes.
    Digest(bytes.Data(), bytes.Count(), record.digest);
    Cipher(bytes.Data(), bytes.Count(), record.digest, record.digest[kProfileDropByte]);
    const CString<char> path = ProfilePath(fileName);
    CString<char> staged = path;
    staged += kStagedExtension;
    if (!WriteFileAtomically(staged.Str(), bytes.Data(), static_cast<size_t>(bytes.Count())))
        return false;
    const int at = FindProfile(fileName);
    // Kept so that the list in memory can go back to what the index on disk still says if writing
    // it fails.
    const ProfileHeader previous = at >= 0 ? m_profiles[at] : ProfileHeader{};
    if (at >= 0)
        m_profiles[at] = record;
    else
        m_profiles.Push(record);
    if (!Save()) {
        if (at >= 0)
            m_profiles[at] = previous;
        else
            m_profiles.Remove(m_profiles.Count() - 1);
        FileStream().Delete(FileName(staged.Str()));
        return false;
    }
    // When this fails the staged file stays on purpose: the index already vouches for it, and the
    // next Load of the profile puts it in place.
    return ReplaceFile(staged.Str(), path.Str());
}

CString<char> GameSave::ProfilePath(CString<char> const& fileName) const {
    CString<char> path = PathOf(fileName.Str());
    path += kProfileExtension;
    return path;
}

// Works from the list in memory without reading the index again, unlike Load and Delete. A refused
// name, a null stream or a short read ends it before anything is written.
bool GameSave::Save(char const* name, IIOStream* stream) {
    const CString<char> fileName = GetSaveFileName(name);
    Bytes bytes;
    if (fileName.IsEmpty() || !stream || !ReadStream(stream, bytes))
        return false;
    return WriteProfile(fileName, bytes);
}

bool GameSave::Save(char const* name, void const* bytes, int n) {
    MemoryStream memory(bytes, n);
    return Save(name, &memory);
}

bool GameSave::Load(char const* name, IIOStream* stream, bool* damaged) {
    // Replaces the list in memory with what the disk holds, so the lookup below goes by the index
    // as last written.
    Load();
    if (damaged)
        *damaged = false;
    const CString<char> fileName = GetSaveFileName(name);
    const int at = fileName.IsEmpty() ? -1 : FindProfile(fileName);
    if (at < 0 || !stream)
        return false;
    const CString<char> path = ProfilePath(fileName);
    CString<char> staged = path;
    staged += kStagedExtension;
    // A reference into the list, so it must not be used once the entry is removed below.
    ProfileHeader const& record = m_profiles[at];
    Bytes bytes;
    const ProfileRead read = ReadProfile(path, record, bytes);
    if (read != ProfileRead::Whole) {
        // A save that stopped after writing the index left the bytes it vouches for staged: finish it.
        if (ReadProfile(staged, record, bytes) != ProfileRead::Whole) {
            // The file may only be out of reach for now, so nothing is deleted and no damage is
            // reported.
            if (read == ProfileRead::Unreadable)
                return false;
            if (damaged)
                *damaged = true;
            // Neither copy matches the record, so the record and both files go and the index is
            // written without them; a later Load then finds no such profile.
            m_profiles.Remove(at);
            FileStream().Delete(FileName(path.Str()));
            FileStream().Delete(FileName(staged.Str()));
            Save();
            return false;
        }
        // The result can be ignored: the bytes are already in memory, and a swap that fails is
        // tried again at the next Load.
        ReplaceFile(staged.Str(), path.Str());
    }
    stream->Seek(0, IIOStream::kSeekStart);
    return stream->Write(bytes.Data(), static_cast<unsigned>(bytes.Count())) == static_cast<unsigned>(bytes.Count());
}

bool GameSave::Delete(char const* name) {
    Load();
    const CString<char> fileName = GetSaveFileName(name);
    if (fileName.IsEmpty())
        return false;
    const CString<char> path = ProfilePath(fileName);
    CString<char> staged = path;
    staged += kStagedExtension;
    // The staged copy goes first, because one that the index vouches for would bring the profile
    // back at the next Load.
    FileStream().Delete(FileName(staged.Str()));
    // The record stays in the index; a later Load of the name finds no file and gives false
    // without reporting damage.
    return FileStream().Delete(FileName(path.Str()));
}
