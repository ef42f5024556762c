/*
 * Runs the game in a test player to check how screens follow one another: loading into the main
 * menu, the background's fades, and what the top bar, background and banner do when menus change.
 * The tests act through the shared UI pointers, let time pass with Wait or WaitUntil, and then
 * read the screens' state.
 */
#include "game/theme/Screens.h"

#include "core/resources/Resources.h"
#include "game/dialogs/LoadUI.h"
#include "game/save/PlayerRecord.h"
#include "game/theme/GameBG.h"
#include "game/theme/Theme.h"
#include "game/topbar/TopUI.h"
#include "render/model/ImageMakers.h"
#include "support/GameSteps.h"

#include <gtest/gtest.h>

namespace {

TEST(Loading, OpensTheMenuInTheStepThatLoadsThenFadesAndFreesItsPicture) {
    TestHost::Settings settings;
    TempDir data;
    settings.dataDir = data.Path().string();
    {
        // The first host only stores theme 3. It has to be gone before the player starts on the
        // same data directory and loads that choice.
        TestHost host(settings);
        ChangeUser([](UserData& user) { user.theme = 3; });
    }
    Player player(settings);
    LoadUI& load = *UI::pLoad;
    ASSERT_NE(GetAnimResource("bg_loading").texture, nullptr);
    ASSERT_TRUE(player.WaitUntil([&] { return load.GetState() != LoadUI::Waiting; }, 1));
    // One step did it all: the art is in, the saved theme loaded, the menu open under the fading picture.
    EXPECT_EQ(load.GetState(), LoadUI::Fading);
    EXPECT_EQ(Theme::currThemeIndex, 3);
    EXPECT_TRUE(UI::pMainMenu->IsOpen());
    EXPECT_TRUE(UI::pBG->IsOpen());
    EXPECT_LT(load.GetFade(), 0.2f);
    EXPECT_EQ(GetAnimResource("coin_stacks").frames, 8);
    EXPECT_NE(Singleton<Resources>::GetInstance()->Get("avatar_reflect"), nullptr);
    ASSERT_TRUE(player.WaitUntil([&] { return load.GetState() == LoadUI::Done; }, 0.6));
    EXPECT_FALSE(load.IsOpen());
    EXPECT_EQ(Singleton<Resources>::GetInstance()->Get("bg_loading"), nullptr);
}

TEST(Background, FadesToANewKindOnceAndSwitchesAtOnceToTheSameOne) {
    Player player;
    ASSERT_TRUE(GameSteps::ReachMainMenu(player));
    GameBG& bg = *UI::pBG;
    EXPECT_EQ(bg.GetKind(), GameBG::Menu);
    // With a time of 0 the kind changes within the call, before any step runs.
    bg.SetBG(GameBG::Calendar, 0);
    EXPECT_EQ(bg.GetKind(), GameBG::Calendar);
    bg.SetBG(GameBG::Menu, 0.2f);
    player.Wait(0.1);
    EXPECT_EQ(bg.GetNextKind(), GameBG::Menu);
    const float halfway = bg.GetFadeOpacity();
    EXPECT_GT(halfway, 0.2f);
    bg.SetBG(GameBG::Menu, 0.2f); // asked again: the fade runs on
    EXPECT_EQ(bg.GetFadeOpacity(), halfway);
    // 0.1 and 0.15 make 0.25, past the fade's 0.2. Had the second request restarted the fade, it
    // would run until 0.3 and the kind would still be Calendar here.
    player.Wait(0.15);
    EXPECT_EQ(bg.GetKind(), GameBG::Menu);
    EXPECT_EQ(bg.GetNextKind(), GameBG::None);
}

TEST(Switching, EachScreenBringsItsBackgroundBarAndBanner) {
    Player player;
    ASSERT_TRUE(GameSteps::ReachMainMenu(player));
    UI::pTop->ShowUI(false, true);
    UI::OpenMenu(UI::pMainMenu, UI::pCalendar);
    EXPECT_EQ(UI::GetPrevMenu(), UI::pMainMenu);
    EXPECT_TRUE(UI::pCalendar->IsOpen());
    EXPECT_FALSE(UI::pMainMenu->IsOpen());
    EXPECT_EQ(UI::pBG->GetNextKind(), GameBG::Calendar);
    EXPECT_FALSE(UI::pTop->IsShown()); // left as it was
    // Cleared after the calendar opens, so a HideBanner call found below was made during the wait.
    player.Host().Java().ClearCalls();
    player.Wait(1.1);
    EXPECT_FALSE(player.Host().Java().CallsOf("HideBanner").empty());

    UI::OpenMenu(UI::pCalendar, UI::pMainMenu);
    EXPECT_TRUE(UI::pTop->IsShown());
    EXPECT_EQ(UI::pBG->GetNextKind(), GameBG::Menu);
}

} // namespace
