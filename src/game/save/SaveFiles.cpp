#include "game/save/SaveFiles.h"

#include "core/BuildSettings.h"
#include "core/io/AtomicFile.h"
#include "core/io/FileStream.h"
#include "core/services/QELApp.h"
#include "core/system/QELPlatform.h"
#include "game/data/GameData.h"
#include "game/save/DailyRun.h"
#include "platform/assets/Files.h"
#include "platform/assets/Log.h"

#include <array>
#include <cstring>
#include <ctime>
#include <string>

CriticalSection gLoadCS;
QEL::Array<unsigned char> gFileData;
MemoryStream gMemStream(FileName(), 0x8000, 0, IIOStream::kReadWrite);
// The word progress is serialised here, kept from save to save so that a save allocates only when it has grown.
MemoryStream gPuzzleStream(FileName(), 0x8000, 0, IIOStream::kReadWrite);

namespace {

constexpr char const* kLogTag = "Quillory";
constexpr int kCipherStates = 256;
constexpr int kKeyRounds = 256;

bool StoreRecord(char const* key, QEL::Array<unsigned char> const& bytes) {
    return !bytes.IsEmpty() && QELApp::SavePersistentData(key, bytes);
}

bool FetchRecord(char const* key, QEL::Array<unsigned char>& bytes) {
    return QELApp::LoadPersistentData(key, bytes) && !bytes.IsEmpty();
}

CString<char> UserFile(char const* name) {
    FileName path = GetUserPath();
    path.SetFileName(name);
    return path.GetFullPath();
}

// All the bytes of a file of the writable directory; false when it does not open.
bool ReadWhole(char const* name, QEL::Array<unsigned char>& bytes) {
    bytes.RemoveAll();
    FileStream file;
    IIOStream* in = file.Open(UserFile(name), IIOStream::kRead);
    if (!in)
        return false;
    const int size = in->GetSize();
    if (size > 0) {
        bytes.Push(0, size);
        const auto got = static_cast<int>(in->Read(bytes.Data(), static_cast<unsigned>(size)));
        if (got < size)
            bytes.Remove(got, size - got);
    }
    file.Close(in);
    return true;
}

void Write(char const* name, unsigned char const* data, int size) {
    const CString<char> path = UserFile(name);
    if (!WriteFileAtomically(path.Str(), data, static_cast<size_t>(size)))
        Assets::Log(Assets::LogPriority::Error, kLogTag, "could not write %s; the old file is kept", path.Str());
}

// Keeps the bytes of a damaged file beside it, for a person to look at, and says so.
void KeepDamaged(char const* name, QEL::Array<unsigned char> const& bytes) {
    CString<char> copy = UserFile(name);
    copy += SaveFiles::kDamagedSuffix;
    WriteFileAtomically(copy.Str(), bytes.Data(), static_cast<size_t>(bytes.Count()));
    Assets::Log(Assets::LogPriority::Error, kLogTag, "%s is damaged; what could be read is used, a copy is in %s", name,
                copy.Str());
}

void ClampLoaded(SaveState& state) {
    state.ClampIndices(GameData::GetInstance()->GetPuzzleCount(), GameData::kThemeCount);
}

// The record of the Java side, deciphered and read into gUserStore; false when there is none or it is damaged.
bool LoadRecord() {
    QEL::Array<unsigned char> bytes;
    if (!FetchRecord(SaveFiles::kRecordKey, bytes)) {
        gUserStore = SaveState();
        return false;
    }
    EncryptData(bytes);
    if (LoadGameState(bytes, gUserStore) == ReadResult::Damaged) {
        Assets::Log(Assets::LogPriority::Error, kLogTag, "the stored player record is damaged and is ignored");
        gUserStore = SaveState();
        return false;
    }
    return true;
}

void MergeRecord() {
    UserData merged = gSaveState.GetUserData();
    UserData const& record = gUserStore.GetUserData();
    if (record.coins > merged.coins) {
        merged.coins = record.coins;
        merged.flagsA |= kSaveRepaired;
    }
    if (record.highestLevel > merged.highestLevel) {
        merged.highestLevel = record.highestLevel;
        merged.flagsA |= kSaveRepaired;
    }
    gSaveState.SetUserData(merged);
}

void HandOverFileOnly() {
    gUserStore = gSaveState;
    UserData user = gUserStore.GetUserData();
    user.flagsA &= ~static_cast<uint32_t>(kSaveRepaired);
    gUserStore.SetUserData(user);
    QEL::Array<unsigned char> bytes;
    SaveGameState(bytes, gUserStore);
    EncryptData(bytes);
    StoreRecord(SaveFiles::kFileOnlyKey, bytes);
}

// The cipher's state after its key schedule, which runs many rounds, carrying j and the key position over from one
// round to the next.
std::array<unsigned char, kCipherStates> KeySchedule(std::string_view key) {
    std::array<unsigned char, kCipherStates> s{};
    for (int i = 0; i < kCipherStates; ++i)
        s[i] = static_cast<unsigned char>(i);
    unsigned j = 0;
    size_t k = 0;
    for (int round = 0; round < kKeyRounds; ++round) {
        for (int i = 0; i < kCipherStates; ++i) {
            j = (j + s[i] + static_cast<unsigned char>(key[k])) & 0xFF;
            std::swap(s[i], s[j]);
            k = k + 1 == key.size() ? 0 : k + 1;
        }
    }
    return s;
}

} // namespace

FileName GetUserPath() {
    FileName path;
    path.SetDirectory(Engine::Files::Get().WritablePath().c_str());
    return path;
}

void SaveGameState(QEL::Array<unsigned char>& bytes, SaveState const& state) {
    bytes.RemoveAll();
    gMemStream.Seek(0, IIOStream::kSeekStart);
    gMemStream.SetSize(0);
    state.Serialize(gMemStream);
    const int written = gMemStream.GetOffset();
    if (written > 0) {
        bytes.Push(0, written);
        std::memcpy(bytes.Data(), gMemStream.GetData(), static_cast<size_t>(written));
    }
}

ReadResult LoadGameState(QEL::Array<unsigned char> const& bytes, SaveState& state, bool* recordRead) {
    if (recordRead)
        *recordRead = false;
    if (bytes.IsEmpty())
        return ReadResult::Sound;
    state.Initialize();
    MemoryStream in(bytes.Data(), bytes.Count());
    return state.Deserialize(in, recordRead);
}

void EncryptData(QEL::Array<unsigned char>& bytes) {
    EncryptData(bytes, BuildSettings::kSaveKey);
}

void EncryptData(QEL::Array<unsigned char>& bytes, std::string_view key) {
    // The key schedule depends on the key alone and is the costly part of a small save, so the state it leaves is
    // kept for the key used last (which is the build's key but in tests).
    static std::string scheduledKey;
    static std::array<unsigned char, kCipherStates> scheduled{};
    if (scheduledKey.empty() || scheduledKey != key) {
        scheduled = KeySchedule(key);
        scheduledKey = key;
    }
    std::array<unsigned char, kCipherStates> s = scheduled;
    unsigned i = 0;
    unsigned j = 0;
    for (unsigned char& b : bytes) {
        i = (i + 1) & 0xFF;
        j = (j + s[i]) & 0xFF;
        std::swap(s[i], s[j]);
        b ^= s[(s[i] + s[j]) & 0xFF];
    }
}

void SaveGameData() {
    CriticalSection::BlockLock hold(gLoadCS);
    UserData user = gSaveState.GetUserData();
    user.lastSaveTime = static_cast<uint32_t>(QELPlatform::GetEpochTime());
    gSaveState.SetUserData(user);
    gUserStore = gSaveState;
    SaveGameState(gFileData, gSaveState);
    if (gFileData.IsEmpty())
        return;
    EncryptData(gFileData);
    StoreRecord(SaveFiles::kRecordKey, gFileData);
    Write(SaveFiles::kUserFile, gFileData.Data(), gFileData.Count());
}

void LoadGameData() {
    CriticalSection::BlockLock hold(gLoadCS);
    const bool record = LoadRecord();
    if (ReadWhole(SaveFiles::kUserFile, gFileData)) {
        QEL::Array<unsigned char> plain(gFileData);
        EncryptData(plain);
        bool recordRead = false;
        const bool damaged = plain.IsEmpty() || LoadGameState(plain, gSaveState, &recordRead) == ReadResult::Damaged;
        if (damaged) {
            KeepDamaged(SaveFiles::kUserFile, gFileData);
            if (recordRead) {
                UserData user = gSaveState.GetUserData();
                user.flagsA |= kSaveRepaired;
                gSaveState.SetUserData(user);
            }
        }
        if (record)
            MergeRecord();
        else
            HandOverFileOnly();
    } else if (record) {
        UserData user = gUserStore.GetUserData();
        user.flagsA |= kSaveRepaired;
        gSaveState.SetUserData(user);
    }
    ClampLoaded(gSaveState);
}

void SavePuzzleData() {
    CriticalSection::BlockLock hold(gLoadCS);
    gPuzzleStream.Seek(0, IIOStream::kSeekStart);
    gPuzzleStream.SetSize(0);
    gPuzzleState.Serialize(gPuzzleStream);
    Write(SaveFiles::kPuzzleFile, gPuzzleStream.GetData(), gPuzzleStream.GetSize());
}

void LoadPuzzleData() {
    CriticalSection::BlockLock hold(gLoadCS);
    QEL::Array<unsigned char> bytes;
    if (!ReadWhole(SaveFiles::kPuzzleFile, bytes))
        return;
    gPuzzleState.Initialize();
    MemoryStream in(bytes.Data(), bytes.Count());
    if (bytes.IsEmpty() || gPuzzleState.Deserialize(in) == ReadResult::Damaged)
        KeepDamaged(SaveFiles::kPuzzleFile, bytes);
}

void ResetGameData() {
    gSaveState.Initialize();
    UserData user = gSaveState.GetUserData();
    user.launchCount = 1;
    const auto now = static_cast<std::time_t>(QELPlatform::GetEpochTime());
    user.nextMidnight = NextLocalMidnight(now);
    user.installTime = static_cast<uint32_t>(now);
    user.lastSeenTime = static_cast<uint32_t>(now);
    user.runTime = 0;
    SessionStats::runTime = 0;
    gSaveState.SetUserData(user);
    SaveGameData();
    gPuzzleState.Initialize();
    SavePuzzleData();
}
