// GameSave: named player profiles kept in a directory, each in a file of its own, with an index "system.sav"
// that holds a SHA-1 digest of every profile, so that a damaged or edited file is found out and dropped.
//
//     GameSave* store = GameSave::GetInstance();
//     store->Initialize(directory, version, keyA, keyB);   // reads the index
//     store->Save("Alice", bytes, n);                      // writes "alice.sav" and the index
//     MemoryStream data(FileName("alice"), 0, 1 << 20, IIOStream::kReadWrite);
//     bool damaged = false;
//     if (!store->Load("Alice", &data, &damaged) && damaged) ...   // the profile is gone
//
// Every file is enciphered with CipherRC4 under a digest: the index header under its own digest, which follows
// it in the clear; the profile records under key B; a profile under the digest of its plain bytes. The index
// counts its records, and an index whose header does not check out, was made with another key B or version, or
// whose count does not match its length, counts as no profiles at all.
//
// Files are replaced whole (written beside the old one and renamed into place). A profile's new bytes are staged
// ("<name>.sav.next") until the index holds their digest, so a failure or a crash while saving leaves the old
// profile or the new one, never one that its index disowns. A profile name is lower-cased and may not lead out of
// the directory: names with a path separator, or that begin with a dot, are refused.
//
// Ownership: the singleton owns its records. Thread: main thread. Failure: false results, never a crash.
#pragma once

#include "core/containers/Array.h"
#include "core/containers/Singleton.h"
#include "core/text/CString.h"

#include <cstdint>

class IIOStream;

class GameSave : public Singleton<GameSave> {
public:
    static constexpr int kKeyLength = 20;
    static constexpr int kNameLength = 64;
    static constexpr int kHeaderSize = 88;
    static constexpr int kRecordSize = 88;

    struct SystemHeader {
        uint32_t size = kHeaderSize;
        uint32_t version = 0;
        uint32_t unused = 0;
        uint32_t profileCount = 0;
        unsigned char keyA[kKeyLength] = {};
        unsigned char keyB[kKeyLength] = {};
    };

    struct ProfileHeader {
        uint32_t size = kRecordSize;
        char name[kNameLength] = {}; // zero-padded, not always terminated
        unsigned char digest[kKeyLength] = {};
    };

    /// The file name of a profile (without ".sav"): lower-cased, "system_" for "system", at most 64 characters;
    /// empty when the name may not be used.
    CString<char> GetSaveFileName(char const* name) const;

    void Initialize(char const* directory, uint32_t version, unsigned char const* keyA, unsigned char const* keyB);
    /// Reads the index again; a missing or bad one leaves no profiles.
    void Load();
    /// Writes the index; false when it could not be written.
    bool Save();

    bool Save(char const* name, IIOStream* stream);
    bool Save(char const* name, void const* bytes, int n);
    /// Writes the profile's bytes into `stream` from its start. A profile whose file does not match its digest is
    /// deleted with its record, and `damaged` (when given) is set.
    bool Load(char const* name, IIOStream* stream, bool* damaged = nullptr);
    /// Deletes the profile's file; its record stays in the index.
    bool Delete(char const* name);

    int GetProfileCount() const { return m_profiles.Count(); }
    SystemHeader const& GetHeader() const { return m_header; }

private:
    friend class Singleton<GameSave>;
    GameSave() = default;

    CString<char> PathOf(char const* fileName) const;
    CString<char> ProfilePath(CString<char> const& fileName) const;
    int FindProfile(CString<char> const& fileName) const;
    void ResetHeader();
    bool WriteProfile(CString<char> const& fileName, QEL::Array<unsigned char>& bytes);

    unsigned char m_keyA[kKeyLength] = {};
    unsigned char m_keyB[kKeyLength] = {};
    uint32_t m_version = 0;
    CString<char> m_directory;
    SystemHeader m_header;
    QEL::Array<ProfileHeader> m_profiles;
};
