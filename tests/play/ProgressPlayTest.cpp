// The player's progress across restarts, by touch alone: the last level finished leaves every level done for good,
// and a full disk is told in the game while every later save tries again.
#include "app/MainGame.h"
#include "core/io/AtomicFile.h"
#include "game/data/GameData.h"
#include "game/data/GameStrings.h"
#include "game/puzzle/AnagramGame.h"
#include "game/save/PlayerRecord.h"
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
    int shown = 0;
    bool showing = false;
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

} // namespace
