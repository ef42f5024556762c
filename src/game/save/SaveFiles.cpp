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
#include "platform/java/NativeAnswers.h"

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
// The desktop's record file holds the player state twice (under "user" and "savestate"), as hex text.
static_assert(2 * (2 * SaveState::kLargestStream + 16) <= Java::NativeAnswers::kLargestRecord);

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

// The two save files, each with what this run knows of it on the disk.
struct SaveFile {
    char const* name;
    bool held = false;    // there, unusable, and not moved aside: never written over this run
    bool failing = false; // its last write failed
};
SaveFile gUserFile{SaveFiles::kUserFile};
SaveFile gPuzzleFile{SaveFiles::kPuzzleFile};
bool gNoticeDue = false;
constexpr char const* kDamagedButRead = "is damaged, and what could be read of it is used";

// Moves a file that cannot be used out of the way as "<name>.damaged", for a person to look at, and says so in one
// line. Should even that fail, the file is left alone and never written over while the game runs.
void KeepDamaged(SaveFile& file, char const* why) {
    const CString<char> path = UserFile(file.name);
    CString<char> aside = path;
    aside += SaveFiles::kDamagedSuffix;
    if (ReplaceFile(path.Str(), aside.Str())) {
        Assets::Log(Assets::LogPriority::Error, kLogTag, "%s %s; it is kept as %s", file.name, why, aside.Str());
        return;
    }
    file.held = true;
    Assets::Log(Assets::LogPriority::Error, kLogTag, "%s %s and cannot be moved aside; the game will not save over it",
                file.name, why);
}

enum class Found { Absent, Whole, Lost };

// Reads a save file whole, never more than a real one can hold. A file that is there but cannot be read, or is
// larger than any save, is kept as damaged without reading a byte of it, and gives no bytes (Lost).
Found ReadSave(SaveFile& file, size_t limit, QEL::Array<unsigned char>& bytes) {
    file.held = false;
    switch (ReadFileBounded(UserFile(file.name).Str(), limit, bytes)) {
    case FileRead::Whole: return Found::Whole;
    case FileRead::Absent: return Found::Absent;
    case FileRead::Unreadable: KeepDamaged(file, "cannot be read"); return Found::Lost;
    case FileRead::TooLarge: KeepDamaged(file, "is larger than any save and was not read"); return Found::Lost;
    }
    return Found::Lost;
}

// Writes a save file in place of the old one. The first failure after a good write is logged and tells the player
// (TakeFailureNotice); the next write tries again all the same.
void Write(SaveFile& file, unsigned char const* data, int size) {
    const CString<char> path = UserFile(file.name);
    const bool written = !file.held && WriteFileAtomically(path.Str(), data, static_cast<size_t>(size));
    if (!written && !file.failing) {
        Assets::Log(Assets::LogPriority::Error, kLogTag, "could not write %s; the old file is kept", path.Str());
        gNoticeDue = true;
    }
    file.failing = !written;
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
    if (static_cast<size_t>(bytes.Count()) > SaveState::kLargestStream ||
        LoadGameState(bytes, gUserStore) == ReadResult::Damaged) {
        Assets::Log(Assets::LogPriority::Error, kLogTag, "the stored player record is damaged and is ignored");
        gUserStore = SaveState();
        return false;
    }
    return true;
}

// Raises the coins and the highest level of `into` to those of `other` where they are higher, marking the repair.
void RaiseFrom(UserData& into, UserData const& other) {
    if (other.coins > into.coins) {
        into.coins = other.coins;
        into.flagsA |= kSaveRepaired;
    }
    if (other.highestLevel > into.highestLevel) {
        into.highestLevel = other.highestLevel;
        into.flagsA |= kSaveRepaired;
    }
}

// Makes `user` the player's record, marked as repaired so that the game tells the player what it restored.
void SetRepaired(UserData user) {
    user.flagsA |= kSaveRepaired;
    gSaveState.SetUserData(user);
}

void MergeRecord() {
    UserData merged = gSaveState.GetUserData();
    RaiseFrom(merged, gUserStore.GetUserData());
    gSaveState.SetUserData(merged);
}

// The file could not be used but the record is whole: the record is the same player state, so all of it is taken,
// with the coins and the level of whatever record the file still gave when those are higher.
void TakeRecord(bool fileRecordRead) {
    const UserData fromFile = gSaveState.GetUserData();
    gSaveState = gUserStore;
    UserData user = gSaveState.GetUserData();
    if (fileRecordRead)
        RaiseFrom(user, fromFile);
    SetRepaired(user);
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
    Write(gUserFile, gFileData.Data(), gFileData.Count());
    // Any save tries again what failed before: the word progress as last serialised.
    if (gPuzzleFile.failing)
        Write(gPuzzleFile, gPuzzleStream.GetData(), gPuzzleStream.GetSize());
}

void LoadGameData() {
    CriticalSection::BlockLock hold(gLoadCS);
    const bool record = LoadRecord();
    const Found file = ReadSave(gUserFile, SaveState::kLargestStream, gFileData);
    if (file == Found::Absent) {
        if (record)
            SetRepaired(gUserStore.GetUserData());
        ClampLoaded(gSaveState);
        return;
    }
    bool whole = false;
    bool recordRead = false;
    if (file == Found::Whole && !gFileData.IsEmpty()) {
        QEL::Array<unsigned char> plain(gFileData);
        EncryptData(plain);
        whole = LoadGameState(plain, gSaveState, &recordRead) == ReadResult::Sound;
    } else {
        gSaveState.Initialize();
    }
    if (!whole && file == Found::Whole)
        KeepDamaged(gUserFile, kDamagedButRead);
    if (whole && record) {
        MergeRecord();
    } else if (record) {
        TakeRecord(recordRead);
    } else {
        if (!whole && recordRead)
            SetRepaired(gSaveState.GetUserData());
        HandOverFileOnly();
    }
    ClampLoaded(gSaveState);
}

void ClampGameData() {
    CriticalSection::BlockLock hold(gLoadCS);
    ClampLoaded(gSaveState);
}

void SavePuzzleData() {
    CriticalSection::BlockLock hold(gLoadCS);
    gPuzzleStream.Seek(0, IIOStream::kSeekStart);
    gPuzzleStream.SetSize(0);
    gPuzzleState.Serialize(gPuzzleStream);
    Write(gPuzzleFile, gPuzzleStream.GetData(), gPuzzleStream.GetSize());
    // And the player state as last ciphered, when its file could not be written then.
    if (gUserFile.failing && !gFileData.IsEmpty())
        Write(gUserFile, gFileData.Data(), gFileData.Count());
}

void LoadPuzzleData() {
    CriticalSection::BlockLock hold(gLoadCS);
    QEL::Array<unsigned char> bytes;
    const Found file = ReadSave(gPuzzleFile, SaveFiles::LargestPuzzleSave(), bytes);
    if (file == Found::Absent)
        return;
    gPuzzleState.Initialize();
    if (file == Found::Lost)
        return;
    MemoryStream in(bytes.Data(), bytes.Count());
    if (bytes.IsEmpty() || gPuzzleState.Deserialize(in) == ReadResult::Damaged)
        KeepDamaged(gPuzzleFile, kDamagedButRead);
    // A save made before the levels changed may know words a level no longer holds: they go, quietly.
    GameData const& data = *GameData::GetInstance();
    for (int level = 0; level < data.GetPuzzleCount() && level < gPuzzleState.GetPuzzleCount(); ++level)
        gPuzzleState.DropWordsNotIn(level, data.GetPuzzle(level));
}

size_t SaveFiles::LargestPuzzleSave() {
    // A save made on other levels may hold other words, so each level counts twice; an empty game (before its
    // content is read) still takes a save of a fair size.
    constexpr size_t kSmallest = size_t{1} << 20;
    GameData const& data = *GameData::GetInstance();
    size_t levels = 0;
    for (int i = 0; i < data.GetPuzzleCount(); ++i)
        levels += PuzzleState::LargestLevelBytes(data.GetPuzzle(i));
    const size_t largest = PuzzleState::LargestFrameBytes() + 2 * levels;
    return largest > kSmallest ? largest : kSmallest;
}

bool SaveFiles::TakeFailureNotice() {
    CriticalSection::BlockLock hold(gLoadCS);
    const bool due = gNoticeDue;
    gNoticeDue = false;
    return due;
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
