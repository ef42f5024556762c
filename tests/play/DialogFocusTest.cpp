// A dialog that comes up on its own (an answer from the phone, a notice) over a puzzle whose lesson or next level
// is just starting keeps the touches until the player closes it, and the puzzle goes on afterwards.
#include "game/puzzle/AnagramGame.h"
#include "game/save/PlayerRecord.h"
#include "game/save/SaveState.h"
#include "game/theme/Screens.h"
#include "game/topbar/TopUI.h"
#include "shell/menus/MainMenu.h"
#include "shell/menus/Settings.h"
#include "support/GameSteps.h"
#include "support/Player.h"

#include <gtest/gtest.h>

namespace {

constexpr int kHintLessonLevel = 2; // the first chapter's third level teaches hints
constexpr uint32_t kLessonsBeforeHints = kBasicTutorialDone;
constexpr double kLessonWait = 1;   // past the delay before a lesson's popup
constexpr double kScreenWait = 10;  // a screen change, wipe and all
constexpr double kDialogWait = 0.6; // a dialog springs open or shut

AnagramGame& Game() {
    return *static_cast<AnagramGame*>(UI::pGame);
}
Settings& SettingsDialog() {
    return *static_cast<Settings*>(UI::pSettings);
}

void PlayLevel(Player& player, int level, uint32_t lessonsDone) {
    ASSERT_TRUE(GameSteps::ReachMainMenu(player));
    ChangeUser([&](UserData& user) {
        user.flagsB |= lessonsDone;
        user.highestLevel = user.currentLevel = level;
    });
    player.Tap(GameSteps::CentreOf(static_cast<MainMenu*>(UI::pMainMenu)->GetMenuButton(0).GetLayout()));
    ASSERT_TRUE(player.WaitUntil([] { return Game().GetGameState() == AnagramGame::Playing; }, kScreenWait));
}

// The dialog holds the touches; its close button shuts it.
void CloseByTouch(Player& player) {
    ASSERT_TRUE(SettingsDialog().IsOpen());
    EXPECT_EQ(Game().GetRoot()->GetInputFocus(), &SettingsDialog());
    player.Tap(GameSteps::CentreOf(SettingsDialog().GetCloseButton().GetLayout()));
    player.Wait(kDialogWait);
    EXPECT_FALSE(SettingsDialog().IsOpen()) << "the dialog did not take the tap on its close button";
}

TEST(DialogFocus, ADialogOpenAsALessonBeginsKeepsTheTouchesAndTheLessonComesAfter) {
    Player player;
    ASSERT_NO_FATAL_FAILURE(PlayLevel(player, kHintLessonLevel, kLessonsBeforeHints));
    ASSERT_NE(Game().GetTutorialPending(), 0u) << "no lesson is due on this level";
    UI::pSettings->Open(UI::pTop);
    player.Wait(kLessonWait);
    ASSERT_NE(Game().GetTutorialShown(), 0u) << "the lesson did not begin";
    CloseByTouch(player);
    EXPECT_EQ(Game().GetRoot()->GetInputFocus(), &Game().GetTutorial()) << "the lesson's popup has the touches";
}

TEST(DialogFocus, ADialogOpenWhileTheWipeHidesTheNextLevelKeepsTheTouchesAndThePuzzleIsPlayableAfter) {
    Player player;
    ASSERT_NO_FATAL_FAILURE(PlayLevel(player, 0, kEveryTutorialDone));
    ASSERT_TRUE(GameSteps::SolveBySwiping(player, Game()));
    LevelComplete& complete = Game().GetLevelComplete();
    ASSERT_TRUE(player.WaitUntil(
        [&] {
            return complete.IsOpen() && complete.GetState() == LevelComplete::Content &&
                   complete.GetContentOpacity() >= 1;
        },
        kScreenWait));
    ASSERT_FALSE(complete.GetOutcome().rewardPlay) << "the first level has no prize to collect";
    player.Tap({0, 0, 0});
    ASSERT_TRUE(player.WaitUntil([&] { return !complete.IsOpen(); }, kScreenWait));
    player.Wait(Player::kFrame * 2); // the wipe starts
    UI::pSettings->Open(UI::pTop);
    ASSERT_TRUE(player.WaitUntil([] { return Game().GetGameState() == AnagramGame::Playing; }, kScreenWait));
    player.Wait(kScreenWait / 2); // the wipe has gone
    CloseByTouch(player);
    EXPECT_TRUE(Game().IsGameFocus()) << "the next level takes swipes";
}

} // namespace
