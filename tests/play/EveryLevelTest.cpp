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

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif

// The waits between words and levels in long frames; the finger itself moves as in every other test.
constexpr GameSteps::Pace kPace{GameSteps::kBrisk.waitStep, Player::kSwipeStep};

TEST(EveryLevel, EachShippedLevelIsSolvedBySwipingUpToTheEndOfTheGame) {
    if (kSanitized)
        GTEST_SKIP() << "too long under the sanitizers";
    Player player;
    ASSERT_TRUE(GameSteps::ReachMainMenu(player));
    // A player who has had every lesson, so that no coach popup waits for a press.
    ChangeUser([](UserData& user) {
        user.flagsB |= kBasicTutorialDone | kHintTutorialDone | kCoinTileTutorialDone | kShuffleTutorialDone |
                       kExtraWordTutorialDone | kAskTutorialDone | kShopTutorialDone;
    });
    player.Tap(GameSteps::CentreOf(static_cast<MainMenu*>(UI::pMainMenu)->GetMenuButton(0).GetLayout()));
    auto& game = *static_cast<AnagramGame*>(UI::pGame);
    const int count = GameData::GetInstance()->GetPuzzleCount();
    ASSERT_GT(count, 1);
    for (int level = 0; level < count; ++level) {
        SCOPED_TRACE(level);
        ASSERT_TRUE(player.WaitUntil([&] { return game.GetGameState() == AnagramGame::Playing; }, 8, kPace.waitStep));
        ASSERT_EQ(GetState().GetUserData().currentLevel, level);
        ASSERT_TRUE(GameSteps::SolveBySwiping(player, game, {}, kPace));
        ASSERT_TRUE(GameSteps::LeaveLevelComplete(player, game, kPace));
        EXPECT_EQ(GetState().GetUserData().highestLevel, level + 1);
    }
    // After the last level the game sends the player to the level menu.
    EXPECT_TRUE(player.WaitUntil([] { return UI::pLevelMenu->IsOpen(); }, 8, kPace.waitStep));
    EXPECT_EQ(GetState().GetUserData().highestLevel, count);
}

} // namespace
