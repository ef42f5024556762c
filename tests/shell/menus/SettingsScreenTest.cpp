#include "game/dialogs/Help.h"
#include "game/save/SaveState.h"
#include "shell/ScreenFixture.h"
#include "shell/kit/ScreenParts.h"
#include "shell/menus/Settings.h"

namespace {

using SettingsScreen = ScreenFixture;

Vec3 Centre(UIBit<Button>& button) {
    return WorldPoint(button.GetLayout(), Anchor::Centre);
}

TEST_F(SettingsScreen, SwitchesAreSavedAtOnceAndOutlastARestart) {
    {
        Settings settings;
        settings.Open(&Root());
        Settle(0.6);
        Shot("settings");
        // A switch acts on the lift of the finger, which the dialog takes.
        EXPECT_EQ(PressAndLift(Centre(settings.GetSoundButton())), 1);
        EXPECT_EQ(GetState().GetUserData().soundOn, 0);
        player->Tap(Centre(settings.GetMusicButton()));
        player->Tap(Centre(settings.GetMusicButton()));
        player->Tap(Centre(settings.GetMusicButton()));
        EXPECT_EQ(GetState().GetUserData().musicOn, 0);
        Settle(0.1);
        Shot("settings_silent");
        // The more-games button asks first.
        player->Tap(Centre(settings.GetMoreGamesButton()));
        EXPECT_TRUE(settings.HasElement(&settings.GetRedirect()));
        Settle(0.5);
        Shot("settings_redirect");
        player->Tap(Centre(settings.GetRedirect().GetCloseButton()));
        Settle(0.5);
        player->Tap(Centre(settings.GetCloseButton()));
        Settle(0.5);
        EXPECT_FALSE(settings.IsOpen());
    }
    player->Restart();
    ASSERT_TRUE(player->WaitUntil([] { return GetState().GetUserData().launchCount >= 2; }));
    EXPECT_EQ(GetState().GetUserData().soundOn, 0);
    EXPECT_EQ(GetState().GetUserData().musicOn, 0);
}

TEST_F(SettingsScreen, TheReviewAlwaysCountsAndNothingBehindReacts) {
    Settings settings;
    settings.Open(&Root());
    Settle(0.6);
    const int visits = GetState().GetStatData().rateMenuVisits;
    player->Tap(Centre(settings.GetReviewButton()));
    EXPECT_EQ(GetState().GetStatData().rateMenuVisits, visits + 1);
    EXPECT_EQ(settings.ProcessMessage(InputMessage{}), 1);
}

// Settings opened over another dialog give the touches back to it on closing, unless it closed meanwhile: a closed
// dialog left holding them would take every touch and the game could not be played on.
TEST_F(SettingsScreen, GiveTheFocusBackOnlyToADialogStillOpen) {
    for (const bool helpClosesFirst : {false, true}) {
        Help help;
        help.SetPanels(0, 4);
        help.Open(&Root());
        Settings settings;
        settings.Open(&Root());
        EXPECT_EQ(Root().GetInputFocus(), &settings);
        if (helpClosesFirst)
            help.Close();
        settings.Close();
        EXPECT_EQ(Root().GetInputFocus(), helpClosesFirst ? nullptr : &help) << helpClosesFirst;
        help.Close();
    }
}

} // namespace
