#include "game/dialogs/LoadUI.h"
#include "game/theme/Screens.h"
#include "support/Player.h"

#include <gtest/gtest.h>

namespace {

TEST(FirstRun, LoadsThenShowsTheMainMenu) {
    TestHost::Settings big;
    big.width = 576;
    big.height = 1024;
    Player player(big);
    ASSERT_NE(UI::pLoad, nullptr);
    EXPECT_EQ(UI::pLoad->GetState(), LoadUI::Waiting);
    player.Picture("/tmp/shot_loading.png");
    ASSERT_TRUE(player.WaitUntil([] { return UI::pLoad->GetState() == LoadUI::Done; }, 3));
    EXPECT_TRUE(UI::pMainMenu->IsOpen());
    player.Wait(1);
    player.Picture("/tmp/shot_menu.png");
}

} // namespace
