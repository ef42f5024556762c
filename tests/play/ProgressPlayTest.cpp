// The player's progress across restarts, by touch alone: the last level finished leaves every level done for good,
// a save made before the levels changed keeps what still holds, and a full disk is told in the game while every
// later save tries again.
#include "app/MainGame.h"
#include "core/io/AtomicFile.h"
#include "game/data/GameData.h"
#include "game/data/GameStrings.h"
#include "game/puzzle/AnagramGame.h"
#include "game/save/PlayerRecord.h"
#include "game/save/PuzzleState.h"
#include "game/save/SaveFiles.h"
#include "game/save/SaveState.h"
#include "game/theme/Screens.h"
#include "shell/menus/LevelMenu.h"
#include "shell/menus/MainMenu.h"
#include "support/FaultyCalls.h"
#include "support/GameSteps.h"
#include "support/Player.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

using GameSteps::CentreOf;

AnagramGame& Game() {
    return *static_cast<AnagramGame*>(UI::pGame);
}

MainMenu& Menu() {
    return *static_cast<MainMenu*>(UI::pMainMenu);
}

void TapPlay(Player& player) {
    player.Tap(CentreOf(Menu().GetMenuButton(0).GetLayout()));
}

TEST(ProgressPlay, TheLastLevelFinishedStaysFinishedAndPlayOpensTheLevelMenu) {
    Player player;
    ASSERT_TRUE(GameSteps::ReachMainMenu(player));
    const int count = GameData::GetInstance()->GetPuzzleCount();
    ASSERT_GT(count, 1);
    // A save that stands just before the last level.
    ChangeUser([count](UserData& user) { user.highestLevel = user.currentLevel = static_cast<int16_t>(count - 1); });
    player.Restart();
    ASSERT_TRUE(GameSteps::ReachMainMenu(player));
    GameSteps::CollectDailyPrize(player);

    TapPlay(player);
    ASSERT_TRUE(player.WaitUntil([] { return Game().IsOpen() && Game().GetGameState() == AnagramGame::Playing; }, 5));
    EXPECT_EQ(GetState().GetUserData().currentLevel, count - 1);
    GameSteps::CollectDailyPrize(player);
    ASSERT_TRUE(GameSteps::SolveBySwiping(player, Game()));
    ASSERT_TRUE(GameSteps::LeaveLevelComplete(player, Game()));
    EXPECT_EQ(GetState().GetUserData().highestLevel, count);

    for (int restart = 1; restart <= 2; ++restart) {
        SCOPED_TRACE(testing::Message() << "restart " << restart);
        player.Restart();
        ASSERT_TRUE(GameSteps::ReachMainMenu(player));
        EXPECT_EQ(GetState().GetUserData().highestLevel, count);
    }
    GameSteps::CollectDailyPrize(player);

    // Every level is done: play opens the level menu on the last level instead of an empty puzzle.
    TapPlay(player);
    auto& levels = *static_cast<LevelMenu*>(UI::pLevelMenu);
    ASSERT_TRUE(player.WaitUntil([&] { return levels.IsOpen(); }, 3));
    EXPECT_FALSE(Game().IsOpen());
    const GameData::PackLevel last = GameData::GetInstance()->GetPackLevel(count - 1);
    player.Wait(1);
    EXPECT_TRUE(levels.GetPack(last.pack).open);
    EXPECT_EQ(GetState().GetUserData().highestLevel, count);
}

TEST(ProgressPlay, AFullDiskIsToldOnceInTheGameAndEveryLaterSaveTriesAgain) {
    int shown = 0; // times the notice came up; outlives the player that watches for it
    bool showing = false;
    Player player;
    ASSERT_TRUE(GameSteps::ReachMainMenu(player));
    constexpr int16_t kLevel = 30; // past the lessons
    ChangeUser([](UserData& user) { user.highestLevel = user.currentLevel = kLevel; });
    player.Restart();
    ASSERT_TRUE(GameSteps::ReachMainMenu(player));
    GameSteps::CollectDailyPrize(player);
    TapPlay(player);
    ASSERT_TRUE(player.WaitUntil([] { return Game().IsOpen() && Game().GetGameState() == AnagramGame::Playing; }, 5));

    Message const& notice = static_cast<MainGame*>(UI::pTop->GetRoot())->SaveNotice();
    player.WatchFrames([&] {
        if (notice.IsOpen() && !showing)
            ++shown;
        showing = notice.IsOpen();
    });
    // The disk is full for the whole level: every word's save fails.
    FaultyCalls full(FaultyCalls::Call::Write, 0, FaultyCalls::Fault::ForGood);
    SetFileCalls(&full);
    ASSERT_TRUE(GameSteps::SolveBySwiping(player, Game()));
    EXPECT_GT(full.Count(FaultyCalls::Call::Write), 3);
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(notice.GetText(), GameStrings::GetInstance()->Get(L"SaveFailed"));

    // Room again: the next save goes through, and nothing was left half-written.
    SetFileCalls(nullptr);
    ASSERT_TRUE(GameSteps::LeaveLevelComplete(player, Game()));
    player.WatchFrames({});
    for (auto const& file : std::filesystem::directory_iterator(player.Host().DataDir()))
        EXPECT_NE(file.path().extension(), ".new") << file.path();
    player.Restart();
    ASSERT_TRUE(GameSteps::ReachMainMenu(player));
    EXPECT_EQ(GetState().GetUserData().highestLevel, kLevel + 1);
}

TEST(ProgressPlay, ASaveMadeBeforeTheLevelsChangedStaysSound) {
    Player player;
    ASSERT_TRUE(GameSteps::ReachMainMenu(player));
    GameData const& data = *GameData::GetInstance();
    constexpr int16_t kHighest = 12; // levels below it are finished, it is in play
    constexpr wchar_t const* kGone[] = {L"qxzj", L"zqvw"};
    auto firstBoardWord = [&](int level) {
        PuzzleData const& puzzle = data.GetPuzzle(level);
        int i = 0;
        while (puzzle.words[i].type != WordType::Board)
            ++i;
        return i;
    };
    // The save of an older game: beside a word each level still holds, words that no level holds now.
    for (int level = 0; level <= kHighest; ++level) {
        PuzzleData old = data.GetPuzzle(level);
        const int8_t state = level < kHighest ? kFoundBefore : kFoundThisPlay;
        old.words[firstBoardWord(level)].state = state;
        old.words.Push(PuzzleWord(kGone[0], WordType::Board));
        old.words.Last().state = state;
        old.words.Push(PuzzleWord(kGone[1], WordType::Extra));
        old.words.Last().state = kFoundBefore;
        GetPuzzleState().SavePuzzle(level, old);
    }
    SavePuzzleData();
    ChangeUser([](UserData& user) {
        user.highestLevel = user.currentLevel = kHighest;
        user.coins = 1234;
    });

    testing::internal::CaptureStderr();
    player.Restart();
    const bool reached = GameSteps::ReachMainMenu(player);
    const std::string said = testing::internal::GetCapturedStderr();
    ASSERT_TRUE(reached);
    EXPECT_EQ(said.find(".save"), std::string::npos) << said;
    UserData const& user = GetState().GetUserData();
    EXPECT_EQ(user.coins, 1234);
    EXPECT_EQ(user.highestLevel, kHighest);
    EXPECT_EQ(user.flagsA & kSaveRepaired, 0u);
    for (int level = 0; level <= kHighest; ++level) {
        PuzzleState::PuzzleSave const& entry = GetPuzzleState().GetLevel(level);
        for (PuzzleState::WordSave const& word : entry.words)
            for (wchar_t const* gone : kGone)
                EXPECT_NE(word.text, CString<wchar_t>(gone)) << "level " << level;
        PuzzleData now = data.GetPuzzle(level);
        GetPuzzleState().LoadPuzzle(level, now);
        EXPECT_NE(now.words[firstBoardWord(level)].state, kNotFound) << "level " << level;
    }

    // The level in play opens with its word still found.
    TapPlay(player);
    ASSERT_TRUE(player.WaitUntil([] { return Game().IsOpen() && Game().GetGameState() == AnagramGame::Playing; }, 5));
    EXPECT_EQ(GetState().GetUserData().currentLevel, kHighest);
    EXPECT_EQ(Game().GetPuzzle().words[firstBoardWord(kHighest)].state, kFoundThisPlay);

    // A player who had finished a game of more levels than there are now has every level done, launch after
    // launch, and is not told of a repair.
    const int count = data.GetPuzzleCount();
    GetPuzzleState().SavePuzzle(count + 5, data.GetPuzzle(0));
    SavePuzzleData();
    ChangeUser([count](UserData& u) { u.highestLevel = static_cast<int16_t>(count); });
    for (int restart = 0; restart < 2; ++restart) {
        player.Restart();
        ASSERT_TRUE(GameSteps::ReachMainMenu(player));
        EXPECT_EQ(GetState().GetUserData().highestLevel, count);
        EXPECT_EQ(GetState().GetUserData().flagsA & kSaveRepaired, 0u);
    }
}

} // namespace
