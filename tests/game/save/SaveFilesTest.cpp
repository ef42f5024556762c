/*
 * Runs the save and load functions on real files in a temporary folder, with a key-value record
 * beside them, and checks what survives damage, refusal and a full disk. The player state goes to
 * both the file and the record, and loading takes the better of the two; puzzle progress has its
 * file alone. A file that cannot be used is moved to a name ending in ".damaged" before a new save
 * takes its place. The tests share the global states, the file calls and the clock, so the fixture
 * sets these up and puts them back around each test.
 */
#include "game/save/SaveFiles.h"

#include "core/io/AtomicFile.h"
#include "game/save/RecordStore.h"
#include "platform/assets/Files.h"
#include "platform/engine/Clock.h"
#include "support/FaultyCalls.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <functional>
#include <string>
#include <vector>

namespace {

// A player state ciphered as the game writes it.
std::string CipheredState(SaveState const& state) {
    QEL::Array<unsigned char> bytes;
    // The state is turned into bytes first and then ciphered in place. The string is built from
    // the range, so zero bytes inside the cipher text do not end it early.
    SaveGameState(bytes, state);
    EncryptData(bytes);
    return std::string(bytes.begin(), bytes.end());
}

// Gives a test an empty folder, an empty record and fresh global states. The record installs
// itself as the Java back end while the fixture lives.
class SaveFilesTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Files::Get().SetWritablePath(m_dir.Path().string() + "/");
        gSaveState.Initialize();
        gUserStore.Initialize();
        gPuzzleState.Initialize();
    }
    void TearDown() override {
        // Tests pass in file calls that are locals of the test body, so the pointer has to be
        // dropped here, before a later test could save through an object that is gone.
        SetFileCalls(nullptr);
        Engine::UseRealClock();
    }

    // Gives a state that differs from a new player's in coins and level alone, so a test can tell
    // which source a loaded value came from.
    static std::string Ciphered(int coins, int level) {
        SaveState state;
        UserData user;
        user.coins = coins;
        user.highestLevel = static_cast<int16_t>(level);
        state.SetUserData(user);
        return CipheredState(state);
    }

    TempDir m_dir;
    RecordStore m_store;
};

TEST_F(SaveFilesTest, SavesRoundTripThroughFileAndRecord) {
    Engine::SetEpochSeconds(1600000000);
    UserData user = gSaveState.GetUserData();
    user.coins = 1234;
    gSaveState.SetUserData(user);
    gSaveState.SetDay(4, DailyData{7, 1, 3});
    SaveGameData();
    EXPECT_EQ(gSaveState.GetUserData().lastSaveTime, 1600000000u);
    const std::string file = m_dir.Read("user.save");
    EXPECT_EQ(file, m_store.records["user"]);
    EXPECT_FALSE(std::filesystem::exists(m_dir.File("user.save.new")));

    // With the memory reset and the record emptied, the file is the one place the values below can
    // come from.
    gSaveState.Initialize();
    m_store.records.clear();
    LoadGameData();
    EXPECT_EQ(gSaveState.GetUserData().coins, 1234);
    EXPECT_EQ(gSaveState.GetDay(4).rounds, 3);
    EXPECT_EQ(gSaveState.GetUserData().flagsA & kSaveRepaired, 0u);
    // The file alone is handed to the Java side under its own key, the repair bit cleared.
    EXPECT_EQ(m_store.records.count("savestate"), 1u);
}

TEST_F(SaveFilesTest, TheRecordNeverLosesCoinsOrLevels) {
    // Each side is ahead in one value, so the result takes 900 coins from the record and level 15
    // from the file. Taking anything from the record sets the repair bit.
    m_store.records["user"] = Ciphered(900, 12);
    m_dir.Write("user.save", Ciphered(800, 15));
    LoadGameData();
    EXPECT_EQ(gSaveState.GetUserData().coins, 900);
    EXPECT_EQ(gSaveState.GetUserData().highestLevel, 15);
    EXPECT_NE(gSaveState.GetUserData().flagsA & kSaveRepaired, 0u);

    // Now the record is behind in both values and the file stands as it is, so the bit stays
    // clear. The 800 coins also show that loading starts from the file: the first load left 900 in
    // memory and did not write them back.
    m_store.records["user"] = Ciphered(100, 2);
    LoadGameData();
    EXPECT_EQ(gSaveState.GetUserData().coins, 800);
    EXPECT_EQ(gSaveState.GetUserData().flagsA & kSaveRepaired, 0u);
}

TEST_F(SaveFilesTest, TheRecordAloneRestoresThePlayer) {
    m_store.records["user"] = Ciphered(450, 30);
    LoadGameData();
    EXPECT_EQ(gSaveState.GetUserData().coins, 450);
    EXPECT_EQ(gSaveState.GetUserData().highestLevel, 30);
    EXPECT_NE(gSaveState.GetUserData().flagsA & kSaveRepaired, 0u);
    EXPECT_EQ(gSaveState.GetTimerCount(), 8);
}

TEST_F(SaveFilesTest, ADamagedFileIsKeptAsideAndItsRecordUsed) {
    const std::string whole = Ciphered(640, 9);
    // Cut inside the statistics: the record before them is whole.
    const std::string cut = whole.substr(0, 32 + 16 + 32 + 77 + 40);
    // The cut leaves 32 + 16 + 32 + 77 + 40 = 197 bytes. The player record ends at byte 157, and
    // the last 40 bytes are the beginning of the statistics.
    m_dir.Write("user.save", cut);
    // This record cannot be read, so the 640 coins must come from the part of the file before the
    // cut.
    m_store.records["user"] = "not a ciphered state at all";
    LoadGameData();
    EXPECT_EQ(m_dir.Read("user.save.damaged"), cut);
    EXPECT_EQ(gSaveState.GetUserData().coins, 640);
    EXPECT_NE(gSaveState.GetUserData().flagsA & kSaveRepaired, 0u);
}

TEST_F(SaveFilesTest, PuzzleProgressRoundTripsAndDamageIsKeptAside) {
    PuzzleData level;
    level.words.Push(PuzzleWord(L"sun", WordType::Board));
    level.words[0].state = kFoundThisPlay;
    // Saving level 3 into an empty list makes it 4 long, with levels 0 to 2 present but empty.
    gPuzzleState.SavePuzzle(3, level);
    SavePuzzleData();
    gPuzzleState.Initialize();
    LoadPuzzleData();
    ASSERT_EQ(gPuzzleState.GetPuzzleCount(), 4);
    EXPECT_EQ(gPuzzleState.GetLevel(3).words[0].state, kFoundThisPlay);

    const std::string bytes = m_dir.Read("puzzles.save");
    m_dir.Write("puzzles.save", bytes.substr(0, bytes.size() - 3));
    LoadPuzzleData();
    EXPECT_EQ(m_dir.Read("puzzles.save.damaged").size(), bytes.size() - 3);
    // The cut falls in the last header: the levels before it are whole and kept.
    EXPECT_EQ(gPuzzleState.GetPuzzleCount(), 4);
}

TEST_F(SaveFilesTest, AFailedWriteKeepsTheOldFile) {
    SaveGameData();
    const std::string before = m_dir.Read("user.save");
    // A directory where the temporary file would go makes the write fail.
    std::filesystem::create_directory(m_dir.File("user.save.new"));
    UserData user = gSaveState.GetUserData();
    user.coins = 5;
    gSaveState.SetUserData(user);
    SaveGameData();
    EXPECT_EQ(m_dir.Read("user.save"), before);
}

TEST_F(SaveFilesTest, AResetStartsTheDayCountdownAtLocalMidnight) {
    // Midnight is worked out in local time, so the time zone is fixed, and tzset makes the C
    // library take the new value up. The next midnight is then 30 seconds away: 1614902370 + 30 =
    // 1614902400.
    setenv("TZ", "UTC", 1);
    tzset();
    // 2021-03-04 23:59:30 UTC.
    Engine::SetEpochSeconds(1614902370);
    UserData user = gSaveState.GetUserData();
    user.coins = 99;
    gSaveState.SetUserData(user);
    ResetGameData();
    EXPECT_EQ(gSaveState.GetUserData().nextMidnight, 1614902400u);
    EXPECT_EQ(gSaveState.GetUserData().launchCount, 1u);
    EXPECT_EQ(gSaveState.GetUserData().installTime, 1614902370u);
    EXPECT_EQ(gSaveState.GetUserData().coins, 700);
    EXPECT_FALSE(m_dir.Read("puzzles.save").empty());
}

// A player well into the game, with everything a record holds set to something a new player lacks.
SaveState Veteran() {
    SaveState state;
    UserData user;
    user.installTime = 1500000000;
    user.launchCount = 77;
    user.seed = 0xC0FFEE;
    user.flagsB = 0x4FE0012;
    user.nextMidnight = 1700003600;
    user.coins = 2500;
    user.highestLevel = 40;
    user.theme = 2;
    state.SetUserData(user);
    StatData stats;
    stats.consecutiveDays = 6;
    stats.bestConsecutiveDays = 11;
    state.SetStatData(stats);
    state.SetTimer(kTimerPlay, 5400);
    // A list reaches as far as its highest day, so this one gets 3001 entries.
    state.SetDay(3000, DailyData{1700000000, 3000, 5});
    return state;
}

TEST_F(SaveFilesTest, ADamagedFileBesideAWholeRecordTakesAllOfTheRecord) {
    const SaveState veteran = Veteran();
    const std::string whole = CipheredState(veteran);
    std::string flippedMark = whole;
    // Byte 32 is the first one after the start block. Flipping a bit in the cipher text spoils the
    // mark and leaves the file's length as it was.
    flippedMark[32] = static_cast<char>(flippedMark[32] ^ 0x04); // block 0's mark, under the cipher
    struct Case {
        char const* what;
        std::string bytes;
    };
    // The second case keeps 48 + 32 + 20 = 100 bytes, which ends 20 bytes into the player record,
    // so unlike a cut in the statistics it leaves no whole player in the file.
    const Case cases[] = {
        {"its start mark flipped", flippedMark},
        {"cut inside the record", whole.substr(0, 48 + 32 + 20)},
        {"zero-filled", std::string(whole.size(), '\0')},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.what);
        // Record, file and memory are all set again in each round, so no value can be left over
        // from the case before.
        m_store.records["user"] = whole;
        m_dir.Write("user.save", c.bytes);
        gSaveState.Initialize();
        LoadGameData();
        UserData const& user = gSaveState.GetUserData();
        UserData const& kept = veteran.GetUserData();
        EXPECT_EQ(user.installTime, kept.installTime);
        EXPECT_EQ(user.launchCount, kept.launchCount);
        EXPECT_EQ(user.seed, kept.seed);
        EXPECT_EQ(user.flagsB, kept.flagsB);
        EXPECT_EQ(user.nextMidnight, kept.nextMidnight);
        EXPECT_EQ(user.coins, kept.coins);
        EXPECT_EQ(user.theme, kept.theme);
        EXPECT_EQ(gSaveState.GetStatData().consecutiveDays, 6);
        EXPECT_EQ(gSaveState.GetStatData().bestConsecutiveDays, 11);
        EXPECT_EQ(gSaveState.GetTime(kTimerPlay), 5400);
        EXPECT_EQ(gSaveState.GetDay(3000).rounds, 5);
        // The player is told the save was mended, and the damaged file is there to look at.
        EXPECT_NE(user.flagsA & kSaveRepaired, 0u);
        // The name is the same in each round, so a later damaged file has to replace the one set
        // aside earlier.
        EXPECT_EQ(m_dir.Read("user.save.damaged"), c.bytes);
    }
}

constexpr wchar_t const* kTwelveWords[] = {L"ant", L"bee", L"cat",  L"dog", L"eel",  L"fox",
                                           L"gnu", L"hen", L"ibis", L"jay", L"kiwi", L"lark"};

// Level `level` of a save of twelve levels: its first level + 1 words.
PuzzleData OneOfTwelve(int level) {
    PuzzleData puzzle;
    // Level 0 has "ant" alone and level 11 has all twelve, so no two levels have the same number
    // of words and a mix-up between entries would show.
    for (int w = 0; w <= level; ++w)
        puzzle.words.Push(PuzzleWord(kTwelveWords[w], WordType::Board));
    return puzzle;
}

// Saves twelve levels, each with every word found before; gives where the entry of each begins in the file.
std::vector<size_t> SaveTwelveLevels() {
    std::vector<size_t> entryAt;
    size_t at = 32 + 16 + 32; // the start block and the header of the levels
    for (int level = 0; level < 12; ++level) {
        PuzzleData puzzle = OneOfTwelve(level);
        for (PuzzleWord& word : puzzle.words)
            word.state = kFoundBefore;
        gPuzzleState.SavePuzzle(level, puzzle);
        // The offset is noted before the entry's size is added: 7 bytes, then 4 + 4 * length for
        // each word. Level 0 with "ant" takes 7 + 16 = 23 bytes, so level 1 starts at 80 + 23 =
        // 103. A change to the file layout has to be made here too.
        entryAt.push_back(at);
        at += 7;
        for (PuzzleWord const& word : puzzle.words)
            at += 4 + 4 * static_cast<size_t>(word.text.Length());
    }
    // The file is written once, after the last level, so the offsets describe the finished file.
    SavePuzzleData();
    return entryAt;
}

TEST_F(SaveFilesTest, DamageInTheLevelsKeepsEveryEntryBeforeIt) {
    const std::vector<size_t> entryAt = SaveTwelveLevels();
    const std::string saved = m_dir.Read(SaveFiles::kPuzzleFile);
    constexpr int kDamaged = 7; // the level whose entry the damage falls in
    const size_t entry = entryAt[kDamaged];
    // Levels 0 to 6 take 497 bytes, so the entry of level 7 starts at 80 + 497 = 577 and its first
    // word at 584. The word count fills the 4 bytes before that, from entry + 3.
    const size_t firstWord = entry + 7;
    // Overwrites as many bytes as it is given, so the file keeps its size and later entries stay
    // in place. A literal passed in must hold no zero byte, since the string would end there.
    auto with = [&](size_t at, std::string const& bytes) {
        return std::string(saved).replace(at, bytes.size(), bytes);
    };
    std::string flipped = saved;
    // The word is "ant", so its length of 3 turns into 3 ^ 0x40 = 67.
    flipped[firstWord + 3] = static_cast<char>(flipped[firstWord + 3] ^ 0x40); // the first word's length
    struct Case {
        char const* what;
        std::string bytes;
    };
    const Case cases[] = {
        {"a bad word count", with(entry + 3, "\xff\xff\xff\x0f")},
        {"a word length of 255", with(firstWord + 3, "\xff")},
        {"a flipped bit", flipped},
        {"a cut of 10 bytes", saved.substr(0, firstWord + 2) + saved.substr(firstWord + 12)},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.what);
        m_dir.Write(SaveFiles::kPuzzleFile, c.bytes);
        LoadPuzzleData();
        // Levels 0 to 6 remain, 7 in all. The damaged entry and those after it are dropped,
        // because each entry's start depends on the sizes of the ones before.
        EXPECT_EQ(gPuzzleState.GetPuzzleCount(), kDamaged);
        for (int level = 0; level < kDamaged && level < gPuzzleState.GetPuzzleCount(); ++level) {
            PuzzleData puzzle = OneOfTwelve(level);
            gPuzzleState.LoadPuzzle(level, puzzle);
            for (PuzzleWord const& word : puzzle.words)
                EXPECT_EQ(word.state, kFoundBefore) << "level " << level;
        }
        EXPECT_EQ(m_dir.Read("puzzles.save.damaged"), c.bytes);
    }
}

// Makes `name` a file of `size` bytes that holds no data on the disk.
void Sparse(TempDir const& dir, std::string const& name, off_t size) {
    // The file has to exist before truncate can stretch it; the stretch reads as zeros. ASSERT_EQ
    // leaves just this helper when it fails, and the calling test goes on.
    dir.Write(name, "");
    ASSERT_EQ(::truncate(dir.File(name).c_str(), size), 0);
}

TEST_F(SaveFilesTest, AFileThatIsThereButCannotBeUsedIsKeptAsideNeverWrittenOver) {
    SaveGameData();
    SavePuzzleData();
    const std::string user = m_dir.Read(SaveFiles::kUserFile);
    const std::string puzzles = m_dir.Read(SaveFiles::kPuzzleFile);
    std::string unmarked = user;
    unmarked[32] = static_cast<char>(unmarked[32] ^ 0x04);
    constexpr off_t kGiB = off_t{1} << 30;
    struct Case {
        char const* what;
        std::string name;
        std::function<void()> make;
    };
    // Declared before the cases because their functions hold it by reference and fill in the
    // unreadable names when they run.
    FaultyCalls calls;
    const Case cases[] = {
        {"user.save without read permission", SaveFiles::kUserFile, [&] { calls.unreadable = {SaveFiles::kUserFile}; }},
        {"puzzles.save without read permission", SaveFiles::kPuzzleFile,
         [&] { calls.unreadable = {SaveFiles::kPuzzleFile}; }},
        {"a folder in place of puzzles.save", SaveFiles::kPuzzleFile,
         [&] {
             std::filesystem::remove(m_dir.File(SaveFiles::kPuzzleFile));
             std::filesystem::create_directory(m_dir.File(SaveFiles::kPuzzleFile));
         }},
        {"a zero-filled puzzles.save", SaveFiles::kPuzzleFile,
         [&] { m_dir.Write(SaveFiles::kPuzzleFile, std::string(puzzles.size(), '\0')); }},
        {"a sparse puzzles.save", SaveFiles::kPuzzleFile, [&] { Sparse(m_dir, SaveFiles::kPuzzleFile, kGiB); }},
        {"a sparse user.save of 1 GiB", SaveFiles::kUserFile, [&] { Sparse(m_dir, SaveFiles::kUserFile, kGiB); }},
        {"a pipe in place of user.save", SaveFiles::kUserFile,
         [&] {
             std::filesystem::remove(m_dir.File(SaveFiles::kUserFile));
             ASSERT_EQ(::mkfifo(m_dir.File(SaveFiles::kUserFile).c_str(), 0644), 0);
         }},
        {"a user.save whose start mark is flipped", SaveFiles::kUserFile,
         [&] { m_dir.Write(SaveFiles::kUserFile, unmarked); }},
    };
    SetFileCalls(&calls);
    for (Case const& c : cases) {
        SCOPED_TRACE(c.what);
        // Both files are good again before one is spoiled. A folder or pipe from an earlier round
        // no longer stands in the way, since the saves at that round's end put a regular file
        // there.
        m_dir.Write(SaveFiles::kUserFile, user);
        m_dir.Write(SaveFiles::kPuzzleFile, puzzles);
        std::filesystem::remove_all(m_dir.File(c.name + ".damaged"));
        calls.unreadable.clear();
        c.make();
        struct stat before {};
        // Stat looks at the entry without opening it, so it also works for the pipe and the
        // folder. The inode number is kept for the comparison after loading.
        ASSERT_EQ(::stat(m_dir.File(c.name).c_str(), &before), 0);
        // The contents are read for small regular files alone: a pipe without a writer would block
        // the test, a folder has no bytes to read, and the sparse file would bring 1 GiB into
        // memory.
        const bool small = S_ISREG(before.st_mode) && before.st_size < kGiB;
        const std::string bytes = small ? m_dir.Read(c.name) : "";

        testing::internal::CaptureStderr();
        // The steady clock is separate from the game's settable one. The limit of half a second
        // below catches a load that waits on the pipe or reads the sparse file through.
        const auto start = std::chrono::steady_clock::now();
        LoadGameData();
        LoadPuzzleData();
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        const std::string said = testing::internal::GetCapturedStderr();
        // The file could be read again from here on, but it must already be out of the way, as the
        // two saves put new files under both names.
        calls.unreadable.clear();
        SaveGameData();
        SavePuzzleData();

        // What stood there is kept whole, moved aside rather than copied, and said in one line.
        struct stat aside {};
        ASSERT_EQ(::stat(m_dir.File(c.name + ".damaged").c_str(), &aside), 0);
        // A rename keeps the inode, while a copy would get a new one.
        EXPECT_EQ(aside.st_ino, before.st_ino);
        if (small) {
            EXPECT_EQ(m_dir.Read(c.name + ".damaged"), bytes);
        }
        EXPECT_NE(said.find(c.name), std::string::npos) << said;
        EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
        EXPECT_LT(seconds, 0.5);
        // The game goes on with a save of its own in the file's place.
        EXPECT_TRUE(std::filesystem::is_regular_file(m_dir.File(c.name)));
        EXPECT_GT(std::filesystem::file_size(m_dir.File(c.name)), 0u);
        // A new player's save is small, so this fails if the 1 GiB file is still in place.
        EXPECT_LT(std::filesystem::file_size(m_dir.File(c.name)), 4096u);
    }
}

TEST_F(SaveFilesTest, AFileThatCannotEvenMoveAsideIsLeftAlone) {
    SaveGameData();
    const std::string user = m_dir.Read(SaveFiles::kUserFile);
    // A file that cannot be read, in a place where nothing can be renamed.
    FaultyCalls calls(FaultyCalls::Call::Rename, 0, FaultyCalls::Fault::ForGood);
    // Loading can neither read the file nor move it aside, as every rename fails from the first
    // one on.
    calls.unreadable = {SaveFiles::kUserFile};
    SetFileCalls(&calls);
    LoadGameData();
    calls.unreadable.clear();
    // Readable or not, the file was not loaded, so the state in memory knows nothing of it. The
    // saves must leave it alone and also clear up their temporary file.
    for (int save = 0; save < 3; ++save)
        SaveGameData();
    EXPECT_EQ(m_dir.Read(SaveFiles::kUserFile), user);
    EXPECT_FALSE(std::filesystem::exists(m_dir.File("user.save.damaged")));
    EXPECT_FALSE(std::filesystem::exists(m_dir.File("user.save.new")));
    EXPECT_TRUE(SaveFiles::TakeFailureNotice());
}

TEST_F(SaveFilesTest, AFailedSaveIsToldOnceUntilASaveGoesThroughAndEverySaveTriesAgain) {
    FaultyCalls full(FaultyCalls::Call::Write, 0, FaultyCalls::Fault::ForGood);
    // The second run shows that a save that goes through arms the notice again, so a new failure
    // is told anew.
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(testing::Message() << "run " << run);
        SetFileCalls(&full);
        // The counter runs on through both runs, so each run measures from its own start.
        const int writes = full.Count(FaultyCalls::Call::Write);
        PuzzleData puzzle;
        puzzle.words.Push(PuzzleWord(L"sun", WordType::Board));
        puzzle.words[0].state = kFoundThisPlay;
        gPuzzleState.SavePuzzle(run, puzzle);
        SavePuzzleData();
        for (int save = 0; save < 3; ++save)
            SaveGameData();
        // One puzzle save and three state saves must each reach the disk, at least 4 new writes,
        // even though the first has already failed.
        EXPECT_GE(full.Count(FaultyCalls::Call::Write), writes + 4);
        EXPECT_TRUE(SaveFiles::TakeFailureNotice());
        // Taking the notice clears it, so four failed saves give the player one message.
        EXPECT_FALSE(SaveFiles::TakeFailureNotice());
        EXPECT_FALSE(std::filesystem::exists(m_dir.File("user.save.new")));
        EXPECT_FALSE(std::filesystem::exists(m_dir.File("puzzles.save.new")));
        // Room on the disk again: the next save, of either file, writes both and says nothing.
        SetFileCalls(nullptr);
        // This call also writes the puzzle progress that failed before. Without that, the reload
        // below would miss this run's level: the file must hold 1 level after run 0 and 2 after
        // run 1.
        SaveGameData();
        EXPECT_FALSE(SaveFiles::TakeFailureNotice());
        EXPECT_FALSE(m_dir.Read(SaveFiles::kUserFile).empty());
        gPuzzleState.Initialize();
        LoadPuzzleData();
        EXPECT_EQ(gPuzzleState.GetPuzzleCount(), run + 1);
    }
}

} // namespace
