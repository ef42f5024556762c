// The end of a level as a player meets it, by touch alone: the prompt that asks for a tap after every level, and a
// chapter's prize, which a close or a kill on its screen must not take away.
#include "game/puzzle/AnagramGame.h"
#include "game/save/PlayerRecord.h"
#include "game/save/SaveState.h"
#include "game/theme/Screens.h"
#include "game/topbar/TopUI.h"
#include "render/ui/UIPlace.h"
#include "support/GameSteps.h"
#include "support/Player.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

constexpr double kScreenSeconds = 8;

AnagramGame& Game() {
    return *static_cast<AnagramGame*>(UI::pGame);
}

UserData const& User() {
    return GetState().GetUserData();
}

// Pixels of the prompt's place that stand out bright from the veil: its white letters.
int BrightPixels(Player& player, Layout const& prompt) {
    const QEL::TRect<float> r = WorldRect(prompt);
    const Engine::Point from = player.ToView({r.x, r.y, 0});
    const Engine::Point to = player.ToView({r.x + r.width, r.y + r.height, 0});
    player.Host().Draw(0);
    int bright = 0;
    for (const uint32_t c :
         player.Host().Gl().ReadPixels(int(from.x), int(from.y), int(to.x - from.x) + 1, int(to.y - from.y) + 1))
        if (((c >> 16) & 0xff) > 200 && ((c >> 8) & 0xff) > 200 && (c & 0xff) > 200)
            ++bright;
    player.Host().Gl().Swap();
    return bright;
}

// Plays on to the first chapter's last level and solves it by swiping, so that its prize comes up; the level is
// given back through `level`.
bool SolveFirstPrizeLevel(Player& player, int* level) {
    *level = GameSteps::LastOfPack(0);
    return GameSteps::ArriveAt(player, *level) && GameSteps::SolveBySwiping(player, Game());
}

} // namespace

TEST(LevelEnd, EveryLevelThatPaysNoPrizeAsksForATapToGoOn) {
    Player player;
    ASSERT_TRUE(GameSteps::ArriveAt(player, 1));
    LevelComplete& complete = Game().GetLevelComplete();
    for (int level = 1; level <= 3; ++level) {
        SCOPED_TRACE(level);
        ASSERT_TRUE(player.WaitUntil([] { return Game().GetGameState() == AnagramGame::Playing; }, kScreenSeconds));
        ASSERT_EQ(User().currentLevel, level);
        ASSERT_TRUE(GameSteps::SolveBySwiping(player, Game()));
        ASSERT_TRUE(
            player.WaitUntil([&] { return complete.IsOpen() && complete.GetContentOpacity() >= 1; }, kScreenSeconds));
        ASSERT_FALSE(complete.GetOutcome().rewardPlay);
        EXPECT_GT(BrightPixels(player, complete.GetPromptLayout()), 50) << "no \"Tap to continue\" under the level";
        ASSERT_TRUE(GameSteps::LeaveLevelComplete(player, Game()));
    }
}

// The prize's reels have stopped and its collect button waits; the game ends there, killed or sent away and closed.
// The next launch has the prize in the balance, and the coin count had not shown it before the collect.
TEST(LevelEnd, AChaptersPrizeOnScreenIsKeptThroughAKillOrAClose) {
    for (const bool killed : {true, false}) {
        SCOPED_TRACE(killed ? "killed" : "closed");
        Player player;
        int level = -1;
        ASSERT_TRUE(SolveFirstPrizeLevel(player, &level));
        LevelComplete& complete = Game().GetLevelComplete();
        UIBit<Button>& collect = complete.GetButton(LevelComplete::Collect);
        ASSERT_TRUE(
            player.WaitUntil([&] { return complete.IsOpen() && complete.HasElement(&collect); }, kScreenSeconds));
        ASSERT_TRUE(complete.GetOutcome().rewardPlay);
        const int prize = complete.GetOutcome().reward;
        ASSERT_GT(prize, 0);
        player.Wait(1);
        const int shown = static_cast<int>(UI::pTop->GetShownValue());
        if (killed)
            player.Kill();
        else
            player.Restart();
        ASSERT_TRUE(GameSteps::ReachMainMenu(player));
        EXPECT_EQ(User().coins, shown + prize);
        EXPECT_EQ(User().highestLevel, level + 1);
    }
}

// The chapter's crown, star and hand, come to rest, stand on its trophy; collected the ordinary way, the prize is
// paid once, and the count rises by it only as its coins land.
TEST(LevelEnd, AChaptersPrizeStandsOnItsTrophyAndIsPaidOnce) {
    Player player;
    int level = -1;
    ASSERT_TRUE(SolveFirstPrizeLevel(player, &level));
    LevelComplete& complete = Game().GetLevelComplete();
    ASSERT_TRUE(player.WaitUntil([&] { return complete.IsOpen(); }, kScreenSeconds));
    const int prize = complete.GetOutcome().reward;
    player.Wait(0.5);
    const int before = static_cast<int>(UI::pTop->GetShownValue());

    Victory& victory = complete.GetVictory();
    ASSERT_TRUE(player.WaitUntil([&] { return complete.HasElement(&victory); }, kScreenSeconds));
    player.Wait(2.5);
    ASSERT_EQ(victory.GetTrinketCount(), 8);
    const QEL::TRect<float> trophy = WorldRect(victory.GetTrinket(0).layout);
    constexpr float kTouch = 8; // standing on it: the pictures meet, give or take their soft edges
    for (int i : {5, 6, 7}) {   // the crown, the star and the hand
        const QEL::TRect<float> r = WorldRect(victory.GetTrinket(i).layout);
        EXPECT_TRUE(r.x - kTouch < trophy.x + trophy.width && trophy.x < r.x + r.width + kTouch &&
                    r.y - kTouch < trophy.y + trophy.height && trophy.y < r.y + r.height + kTouch)
            << "trinket " << i << " at " << r.x << ", " << r.y << " floats off the trophy";
    }
    ASSERT_TRUE(GameSteps::LeaveLevelComplete(player, Game()));
    EXPECT_EQ(User().coins, before + prize);
    ASSERT_TRUE(player.WaitUntil([] { return UI::pTop->CoinsInFlight() == 0; }, kScreenSeconds));
    player.Wait(3);
    EXPECT_EQ(static_cast<int>(UI::pTop->GetShownValue()), before + prize);
}
