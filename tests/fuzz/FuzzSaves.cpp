// The readers of the player's saves: the state file with the Java side's record, the word progress, and the
// store of named profiles.

#include "FuzzTargets.h"
#include "core/crypto/CipherRC4.h"
#include "core/crypto/Hash.h"
#include "core/io/GameSave.h"
#include "core/io/MemoryStream.h"
#include "game/save/RecordStore.h"
#include "game/save/SaveFiles.h"
#include "platform/assets/Files.h"
#include "platform/assets/Log.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>

namespace Fuzz {

namespace {

RecordStore& Store() {
    static RecordStore store;
    return store;
}

// The save files of a run live in the scratch directory; the logs of damaged files would drown the fuzzer's.
void UseScratchDirectory() {
    static bool const once = [] {
        Assets::SetMinimumLogPriority(Assets::LogPriority::Fatal);
        Engine::Files::Get().SetWritablePath(ScratchDirectory());
        return true;
    }();
    (void)once;
}

std::string Ciphered(std::string_view plain) {
    QEL::Array<unsigned char> bytes;
    for (char c : plain)
        bytes.Push(static_cast<unsigned char>(c));
    EncryptData(bytes);
    return std::string(bytes.begin(), bytes.end());
}

[[noreturn]] void Fail(char const* what) {
    std::fprintf(stderr, "%s\n", what);
    std::abort();
}

// The state file and the record are given plain and ciphered here, so that the fuzzer works on what the reader
// sees. Loading must never lower the coins or the highest level of a sound record, and what was loaded must save
// into a stream that reads back sound.
void RunUserSave(uint8_t const* data, size_t size) {
    UseScratchDirectory();
    std::vector<std::string_view> pieces = Split(data, size, 2);
    WriteFile(ScratchDirectory() + SaveFiles::kUserFile, Ciphered(pieces[0]));
    Store().records[SaveFiles::kRecordKey] = Ciphered(pieces[1]);
    Store().ClearCalls();

    SaveState record;
    QEL::Array<unsigned char> recordBytes;
    for (char c : pieces[1])
        recordBytes.Push(static_cast<unsigned char>(c));
    const bool recordSound = !recordBytes.IsEmpty() && LoadGameState(recordBytes, record) == ReadResult::Sound;

    gSaveState.Initialize();
    gUserStore.Initialize();
    LoadGameData();
    UserData const& user = gSaveState.GetUserData();
    if (recordSound && (user.coins < record.GetUserData().coins ||
                        user.highestLevel < std::max<int16_t>(record.GetUserData().highestLevel, 0)))
        Fail("loading lowered the coins or the level of a sound record");

    QEL::Array<unsigned char> saved;
    SaveGameState(saved, gSaveState);
    SaveState reread;
    if (LoadGameState(saved, reread) != ReadResult::Sound)
        Fail("a loaded state saved into a stream that does not read back");
}

Bytes StateBytes(int coins, int level, bool days) {
    SaveState state;
    UserData user;
    user.coins = coins;
    user.highestLevel = static_cast<int16_t>(level);
    state.SetUserData(user);
    if (days) {
        state.SetDay(3, DailyData{1600000000, 4, 2});
        state.SetTimer(kTimerPlay, 12.5);
    }
    QEL::Array<unsigned char> bytes;
    SaveGameState(bytes, state);
    return Bytes(bytes.begin(), bytes.end());
}

std::vector<Bytes> UserSaveSeeds() {
    const Bytes whole = StateBytes(640, 9, true);
    const Bytes cut(whole.begin(), whole.begin() + static_cast<long>(whole.size() / 2));
    return {Join({whole, StateBytes(900, 12, false)}), Join({cut, whole}), Join({StateBytes(700, 0, false), {}}),
            Join({{}, whole})};
}

void RunPuzzleSave(uint8_t const* data, size_t size) {
    UseScratchDirectory();
    WriteFile(ScratchDirectory() + SaveFiles::kPuzzleFile, std::string_view(reinterpret_cast<char const*>(data), size));
    gPuzzleState.Initialize();
    LoadPuzzleData();
    PuzzleData copy;
    for (int level = 0; level < std::min(gPuzzleState.GetPuzzleCount(), 8); ++level)
        gPuzzleState.LoadPuzzle(level, copy);
    MemoryStream out(FileName(), 1 << 12, 0, IIOStream::kReadWrite);
    gPuzzleState.Serialize(out);
    MemoryStream in(out.GetData(), out.GetSize());
    PuzzleState reread;
    if (reread.Deserialize(in) != ReadResult::Sound)
        Fail("loaded word progress saved into a stream that does not read back");
}

std::vector<Bytes> PuzzleSaveSeeds() {
    PuzzleState state;
    PuzzleData level;
    level.words.Push(PuzzleWord(L"sun", WordType::Board));
    level.words.Push(PuzzleWord(L"nus", WordType::Extra));
    level.words[0].state = kFoundThisPlay;
    state.SavePuzzle(3, level);
    state.SaveChallenge(1, level);
    state.AddWordMastery(L"sun");
    MemoryStream out(FileName(), 1 << 12, 0, IIOStream::kReadWrite);
    state.Serialize(out);
    Bytes bytes(out.GetData(), out.GetData() + out.GetSize());
    return {bytes, Bytes(bytes.begin(), bytes.begin() + static_cast<long>(bytes.size() / 2))};
}

constexpr uint32_t kStoreVersion = 3;
constexpr unsigned char kKeyA[GameSave::kKeyLength] = {1,  2,  3,  4,  5,  6,  7,  8,  9,  10,
                                                       11, 12, 13, 14, 15, 16, 17, 18, 19, 20};
constexpr unsigned char kKeyB[GameSave::kKeyLength] = {9, 8, 7, 6, 5, 4, 3, 2, 1, 0, 9, 8, 7, 6, 5, 4, 3, 2, 1, 0};
constexpr size_t kKeyBAt = 36;
constexpr size_t kVersionAt = 4;
constexpr size_t kRecordDigestAt = 4 + GameSave::kNameLength;
// The bytes of the keys that the store takes its drop counts from.
constexpr int kIndexDropByte = 9;
constexpr int kRecordDropByte = 3;
constexpr int kProfileDropByte = 4;

void Digest(void const* data, size_t n, unsigned char* out) {
    SHA1 sha;
    sha.Append(static_cast<unsigned char const*>(data), static_cast<unsigned>(n));
    sha.GenerateKey();
    sha.GetKey(out);
}

void Cipher(void* data, size_t n, unsigned char const* key, int drop) {
    CipherRC4 cipher;
    cipher.Initialize(key, GameSave::kKeyLength, drop);
    cipher.Encrypt(static_cast<unsigned char*>(data), static_cast<unsigned>(n));
}

// Seals a plain index and profile as the store writes them: the header under its own digest, which follows it,
// each whole record under key B, and the profile under its digest, which the first record is given. The header's
// version and key B are made those the store is opened with.
void Seal(std::string& index, std::string& profile) {
    const auto header = static_cast<size_t>(GameSave::kHeaderSize);
    const auto record = static_cast<size_t>(GameSave::kRecordSize);
    if (index.size() < header)
        return;
    std::memcpy(index.data() + kVersionAt, &kStoreVersion, sizeof kStoreVersion);
    std::memcpy(index.data() + kKeyBAt, kKeyB, GameSave::kKeyLength);
    unsigned char profileDigest[GameSave::kKeyLength];
    Digest(profile.data(), profile.size(), profileDigest);
    Cipher(profile.data(), profile.size(), profileDigest, profileDigest[kProfileDropByte]);
    if (index.size() >= header + record)
        std::memcpy(index.data() + header + kRecordDigestAt, profileDigest, GameSave::kKeyLength);
    unsigned char digest[GameSave::kKeyLength];
    Digest(index.data(), header, digest);
    Cipher(index.data(), header, digest, digest[kIndexDropByte]);
    std::string records = index.substr(header);
    index.resize(header);
    index.append(reinterpret_cast<char const*>(digest), GameSave::kKeyLength);
    for (size_t at = 0; at + record <= records.size(); at += record)
        Cipher(records.data() + at, record, kKeyB, kKeyB[kRecordDropByte]);
    index += records;
}

// The store's input: a mode byte, then the index and a profile's bytes. With the mode's low bit set both are given
// plain and sealed here, so that the fuzzer reaches the records and the profile; else they are taken as they are.
// The profile is loaded by the first record's name, then saved again and read back.
void RunProfileStore(uint8_t const* data, size_t size) {
    if (size == 0)
        return;
    std::vector<std::string_view> pieces = Split(data + 1, size - 1, 2);
    std::string index(pieces[0]);
    std::string profile(pieces[1]);
    const bool sealed = (data[0] & 1) != 0;
    if (sealed)
        Seal(index, profile);
    std::string name = "player";
    if (pieces[0].size() >= static_cast<size_t>(GameSave::kHeaderSize + GameSave::kRecordSize)) {
        const std::string_view stored = pieces[0].substr(GameSave::kHeaderSize + 4, GameSave::kNameLength);
        name = std::string(stored.substr(0, stored.find('\0')));
    }
    std::filesystem::remove_all(ScratchDirectory() + "profiles");
    std::filesystem::create_directory(ScratchDirectory() + "profiles");
    const std::string directory = ScratchDirectory() + "profiles/";
    WriteFile(directory + "system.sav", index);
    GameSave* store = GameSave::GetInstance();
    const CString<char> file = store->GetSaveFileName(name.c_str());
    if (!file.IsEmpty())
        WriteFile(directory + file.Str() + ".sav", profile);
    store->Initialize(directory.c_str(), kStoreVersion, kKeyA, kKeyB);
    MemoryStream loaded(FileName("loaded"), 0, 1 << 20, IIOStream::kReadWrite);
    bool damaged = false;
    store->Load(name.c_str(), &loaded, &damaged);
    if (store->Save(name.c_str(), pieces[1].data(), static_cast<int>(pieces[1].size()))) {
        MemoryStream again(FileName("again"), 0, 1 << 20, IIOStream::kReadWrite);
        if (!store->Load(name.c_str(), &again) || again.GetOffset() != static_cast<int>(pieces[1].size()))
            Fail("a profile just saved does not load whole");
    }
    store->Delete(name.c_str());
}

std::vector<Bytes> ProfileStoreSeeds() {
    GameSave::SystemHeader header;
    header.profileCount = 2;
    Bytes index(GameSave::kHeaderSize + 2 * GameSave::kRecordSize);
    std::memcpy(index.data(), &header.size, 4);
    std::memcpy(index.data() + 12, &header.profileCount, 4);
    std::memcpy(index.data() + 16, kKeyA, GameSave::kKeyLength);
    for (int i = 0; i < 2; ++i) {
        unsigned char* record = index.data() + GameSave::kHeaderSize + i * GameSave::kRecordSize;
        const uint32_t recordSize = GameSave::kRecordSize;
        std::memcpy(record, &recordSize, 4);
        std::memcpy(record + 4, i == 0 ? "alice" : "bob", i == 0 ? 5 : 3);
    }
    Bytes sealed = Join({index, ToBytes("the profile's bytes")});
    sealed.insert(sealed.begin(), 1);
    Bytes raw = Join({Bytes(index.begin(), index.begin() + GameSave::kHeaderSize + 20), ToBytes("bytes")});
    raw.insert(raw.begin(), 0);
    return {sealed, raw};
}

} // namespace

void AddSaveTargets(std::vector<Target>& targets) {
    targets.push_back({"user_save", RunUserSave, UserSaveSeeds});
    targets.push_back({"puzzle_save", RunPuzzleSave, PuzzleSaveSeeds});
    targets.push_back({"profile_store", RunProfileStore, ProfileStoreSeeds});
}

} // namespace Fuzz
