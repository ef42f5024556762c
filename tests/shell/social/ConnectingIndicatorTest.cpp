/*
 * Checks that the main menu's connecting sign fades in and spins once enabled, switches itself off
 * after ten seconds and then fades out.
 */
#include "shell/social/ConnectingIndicator.h"

#include "game/theme/Screens.h"
#include "shell/ScreenFixture.h"
#include "shell/menus/MainMenu.h"

namespace {

using ConnectingIndicator = ScreenFixture;

TEST_F(ConnectingIndicator, GivesUpTenSecondsAfterItWasEnabled) {
    GameCenter& connecting = static_cast<MainMenu*>(UI::pMainMenu)->GetConnecting();
    ASSERT_FALSE(connecting.IsEnabled());
    connecting.Enable(true);
    Settle(0.3);
    EXPECT_FLOAT_EQ(connecting.GetFade(), 1);
    EXPECT_TRUE(connecting.IsSpinning());
    Shot("main_menu_connecting");
    Settle(4.7);
    const float clock = connecting.GetClock();
    connecting.Enable(true); // still running: the clock goes on
    EXPECT_FLOAT_EQ(connecting.GetClock(), clock);
    Settle(4.9);
    EXPECT_TRUE(connecting.IsEnabled());
    // So far 0.3 + 4.7 + 4.9 = 9.9 seconds have passed, and this step makes 10.2. Had the second
    // Enable restarted the clock, it would stand at 5.2 and the sign would still be on.
    Settle(0.3);
    EXPECT_FALSE(connecting.IsEnabled());
    EXPECT_FALSE(connecting.IsSpinning());
    Settle(0.25);
    EXPECT_FLOAT_EQ(connecting.GetFade(), 0);
}

} // namespace
