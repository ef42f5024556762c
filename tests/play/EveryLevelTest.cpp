// The whole game played through by touch on the shipped pack: every level, word by word, to the end. It is long, so
// it runs in the release build only.
#include "game/data/GameData.h"
#include "game/puzzle/AnagramGame.h"
#include "game/save/PlayerRecord.h"
#include "game/save/SaveState.h"
#include "game/theme/Screens.h"
#include "shell/menus/MainMenu.h"
#include "support/GameSteps.h"
#include "support/Player.h"

#include <gtest/gtest.h>

namespace {

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif

// The waits between words and levels in long frames; the finger itself moves as in every other test.
constexpr GameSteps::Pace kPace{GameSteps::kBrisk.waitStep, Player::kSwipeStep};

// The levels are played in four runs side by side, each from a record that has just reached its first level, so that
// the whole game takes the time of a quarter of it.
constexpr int kRuns = 4;

class EveryLevel : public ::testing::TestWithParam<int> {};

TEST_P(EveryLevel, EachShippedLevelIsSolvedBySwipingUpToTheEndOfTheGame) {
    if (kSanitized)
        GTEST_SKIP() << "too long under the sanitizers";
    Player player;
    ASSERT_TRUE(GameSteps::ReachMainMenu(player));
    const int count = GameData::GetInstance()->GetPuzzleCount();
    ASSERT_GT(count, kRuns);
    const int first = count * GetParam() / kRuns;
    const int last = count * (GetParam() + 1) / kRuns;
    // A player who has had every lesson, so that no coach popup waits for a press, and has reached `first`.
    ChangeUser([first](UserData& user) {
        user.flagsB |= kEveryTutorialDone;
        user.currentLevel = static_cast<int16_t>(first);
        user.highestLevel = static_cast<int16_t>(first);
        if (first > 0)
            user.flagsA &= ~uint32_t(kDailyPrizeDue); // the daily prize would open over the puzzle
    });
    player.Tap(GameSteps::CentreOf(static_cast<MainMenu*>(UI::pMainMenu)->GetMenuButton(0).GetLayout()));
    auto& game = *static_cast<AnagramGame*>(UI::pGame);
    for (int level = first; level < last; ++level) {
        SCOPED_TRACE(level);
        ASSERT_TRUE(player.WaitUntil([&] { return game.GetGameState() == AnagramGame::Playing; }, 8, kPace.waitStep));
        ASSERT_EQ(GetState().GetUserData().currentLevel, level);
        ASSERT_TRUE(GameSteps::SolveBySwiping(player, game, {}, kPace));
        ASSERT_TRUE(GameSteps::LeaveLevelComplete(player, game, kPace));
        EXPECT_EQ(GetState().GetUserData().highestLevel, level + 1);
    }
    if (last < count)
        return;
    // After the last level the game sends the player to the level menu.
    EXPECT_TRUE(player.WaitUntil([] { return UI::pLevelMenu->IsOpen(); }, 8, kPace.waitStep));
    EXPECT_EQ(GetState().GetUserData().highestLevel, count);
}

INSTANTIATE_TEST_SUITE_P(Quarters, EveryLevel, ::testing::Range(0, kRuns));

} // namespace
