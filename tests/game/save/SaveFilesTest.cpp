#include "game/save/SaveFiles.h"

#include "game/save/RecordStore.h"
#include "platform/assets/Files.h"
#include "platform/engine/Clock.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <string>

namespace {

class SaveFilesTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Files::Get().SetWritablePath(m_dir.Path().string() + "/");
        gSaveState.Initialize();
        gUserStore.Initialize();
        gPuzzleState.Initialize();
    }
    void TearDown() override { Engine::UseRealClock(); }

    // A player state ciphered as the game writes it.
    static std::string Ciphered(int coins, int level) {
        SaveState state;
        UserData user;
        user.coins = coins;
        user.highestLevel = static_cast<int16_t>(level);
        state.SetUserData(user);
        QEL::Array<unsigned char> bytes;
        SaveGameState(bytes, state);
        EncryptData(bytes);
        return std::string(bytes.begin(), bytes.end());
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
    m_store.records["user"] = Ciphered(900, 12);
    m_dir.Write("user.save", Ciphered(800, 15));
    LoadGameData();
    EXPECT_EQ(gSaveState.GetUserData().coins, 900);
    EXPECT_EQ(gSaveState.GetUserData().highestLevel, 15);
    EXPECT_NE(gSaveState.GetUserData().flagsA & kSaveRepaired, 0u);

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
    m_dir.Write("user.save", cut);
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

} // namespace
