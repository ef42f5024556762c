// The level menu as a player far into the game uses it: from the puzzle's pause menu, flicked up through every
// chapter by dragging, and a level of the first chapter played again.
#include "game/data/GameData.h"
#include "game/dialogs/PauseMenu.h"
#include "game/puzzle/AnagramGame.h"
#include "game/save/PlayerRecord.h"
#include "game/theme/Screens.h"
#include "game/topbar/TopUI.h"
#include "shell/menus/LevelMenu.h"
#include "shell/menus/MainMenu.h"
#include "support/GameSteps.h"
#include "support/Player.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

using GameSteps::CentreOf;

constexpr float kFingerStep = 24;   // UI units a frame: a brisk flick
constexpr int kFlickFrames = 18;    // a flick lasts 0.3 s
constexpr double kGlideSeconds = 3; // long enough for a glide to end
constexpr int kMostFlicks = 40;
constexpr float kAtRest = 0.1f; // UI units a frame: friction slows a glide for ever, this is well below a pixel

LevelMenu& Menu() {
    return *static_cast<LevelMenu*>(UI::pLevelMenu);
}

// One flick down the screen, finger lifted while moving; the list's position at every frame until it rests.
std::vector<float> Flick(Player& player) {
    std::vector<float> positions;
    TestHost& host = player.Host();
    Vec3 at{0, -kFingerStep * kFlickFrames / 2, 0};
    Engine::Point view = player.ToView(at);
    host.TouchDown(0, view.x, view.y);
    host.Frame();
    for (int i = 0; i < kFlickFrames; ++i) {
        at.y += kFingerStep;
        view = player.ToView(at);
        host.TouchMove(0, view.x, view.y);
        host.Frame();
        positions.push_back(Menu().GetScroll());
    }
    host.TouchUp(0);
    for (double t = 0; t < kGlideSeconds; t += Player::kFrame) {
        host.Frame();
        positions.push_back(Menu().GetScroll());
    }
    return positions;
}

TEST(LevelMenuPlay, FlickedUpThroughEveryChapterToReplayAnEarlyLevel) {
    Player player;
    ASSERT_TRUE(GameSteps::ReachMainMenu(player));
    GameData& data = *GameData::GetInstance();
    int last = data.GetPuzzleCount() - 1; // the first level of the last chapter is the one to play
    while (last > 0 && data.GetPackLevel(last - 1).pack == data.GetPackLevel(last).pack)
        --last;
    ChangeUser([last](UserData& user) { user.highestLevel = user.currentLevel = static_cast<int16_t>(last); });
    player.Restart();
    ASSERT_TRUE(GameSteps::ReachMainMenu(player));
    GameSteps::CollectDailyPrize(player);

    auto& menu = *static_cast<MainMenu*>(UI::pMainMenu);
    player.Tap(CentreOf(menu.GetMenuButton(0).GetLayout()));
    auto& game = *static_cast<AnagramGame*>(UI::pGame);
    ASSERT_TRUE(player.WaitUntil([&] { return game.IsOpen() && game.GetGameState() == AnagramGame::Playing; }, 5));
    GameSteps::CollectDailyPrize(player);
    player.Wait(1);
    player.Tap(CentreOf(UI::pTop->MenuButton().GetLayout()));
    PauseMenu& pause = game.GetPauseMenu();
    ASSERT_TRUE(player.WaitUntil([&] { return pause.GetState() == PauseMenu::Showing; }, 2));
    player.Wait(0.5);
    player.Tap(CentreOf(pause.GetButton(1).GetLayout()));
    ASSERT_TRUE(player.WaitUntil([] { return Menu().IsOpen(); }, 3));
    player.Wait(1);
    const int chapters = Menu().GetPackCount();
    ASSERT_GT(chapters, 10);
    EXPECT_TRUE(Menu().GetPack(chapters - 1).open);
    EXPECT_FALSE(Menu().GetPack(0).open);
    const float start = Menu().GetScroll();
    ASSERT_GT(start, 1000); // opened at the player's chapter, far down the list

    // Each flick moves the list with the finger, glides on and slows to rest; nothing jumps, nothing flies off.
    Scroller const& scroller = Menu().GetScroller();
    const float overscroll = 0.1f * (scroller.GetMaxPos() - scroller.GetMinPos());
    int flicks = 0;
    for (float before = start; Menu().GetScroll() > 0.5f && flicks < kMostFlicks; ++flicks) {
        const std::vector<float> positions = Flick(player);
        float previous = before;
        float fastest = 0;
        for (std::size_t i = 0; i < positions.size(); ++i) {
            const float step = positions[i] - previous;
            fastest = std::max(fastest, std::fabs(step));
            EXPECT_LE(std::fabs(step), kFingerStep * 1.5f) << "flick " << flicks << " frame " << i;
            EXPECT_GE(positions[i], scroller.GetMinPos() - overscroll) << "flick " << flicks << " frame " << i;
            EXPECT_LE(positions[i], scroller.GetMaxPos() + overscroll) << "flick " << flicks << " frame " << i;
            previous = positions[i];
        }
        EXPECT_GT(fastest, kFingerStep / 2) << "flick " << flicks;
        EXPECT_LT(positions.back(), before) << "flick " << flicks;
        EXPECT_NEAR(positions.back(), positions[positions.size() - 2], kAtRest) << "flick " << flicks << " rests";
        EXPECT_GE(positions.back(), scroller.GetMinPos() - 0.5f);
        before = positions.back();
    }
    EXPECT_LT(flicks, kMostFlicks);
    EXPECT_NEAR(Menu().GetScroll(), 0, 0.5f);
    EXPECT_GT(flicks, 3); // far enough that it took a few

    // The first chapter opens under the finger and its third level, long finished, is played again.
    player.Tap(CentreOf(Menu().GetPack(0).tab.GetLayout()));
    player.Wait(1.5);
    ASSERT_TRUE(Menu().GetPack(0).open);
    constexpr int kReplayed = 2;
    player.Tap(Menu().LevelCentre(kReplayed));
    ASSERT_TRUE(player.WaitUntil([&] { return game.IsOpen() && game.GetGameState() == AnagramGame::Playing; }, 5));
    EXPECT_EQ(GetState().GetUserData().currentLevel, kReplayed);
    ASSERT_TRUE(GameSteps::SolveBySwiping(player, game));
    ASSERT_TRUE(GameSteps::LeaveLevelComplete(player, game));
    EXPECT_EQ(GetState().GetUserData().highestLevel, last); // a replay moves nobody on
}

} // namespace
