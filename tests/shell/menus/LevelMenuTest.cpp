// The level menu through touches: its chapters, a scroll, and a level played again.
#include "shell/menus/LevelMenu.h"

#include "game/data/GameData.h"
#include "game/dialogs/LevelMenuLink.h"
#include "game/save/PlayerRecord.h"
#include "game/theme/Screens.h"
#include "render/ui/ViewArea.h"
#include "shell/ScreenFixture.h"
#include "shell/kit/ScreenParts.h"
#include "support/DrawTest.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace {

using LevelMenuScreen = ScreenFixture;

LevelMenu& Menu() {
    return *static_cast<LevelMenu*>(UI::pLevelMenu);
}

// The opacity that the first chapter's tab is drawn with.
float TabOpacity() {
    return Menu().GetPack(0).tab.GetLayout().GetOpacity();
}

// Each level tab of the chapter is drawn exactly when its top stands more than 18 below its chapter tab's top.
void ExpectTuckedUnderTheirChapter(int pack, char const* when) {
    const float chapterTop = WorldPoint(Menu().GetPack(pack).tab.GetLayout(), Anchor::Top).y;
    for (int i = 0; i < Menu().GetLevelCount(); ++i) {
        LevelMenu::Level const& l = Menu().GetLevel(i);
        if (l.pack != pack || (l.hidden & LevelMenu::kOutsideView))
            continue;
        const bool under = WorldPoint(l.tab.GetLayout(), Anchor::Top).y <= chapterTop + 18;
        EXPECT_EQ((l.hidden & LevelMenu::kTucked) != 0, under)
            << when << ", level " << i << " at open fraction " << Menu().GetPack(pack).openFraction;
    }
}

TEST_F(LevelMenuScreen, ALevelFarDownIsReplayedAfterScrolling) {
    GameData& data = *GameData::GetInstance();
    // Five chapters done and the sixth begun.
    int fifth = 0;
    while (fifth < data.GetPuzzleCount() && data.GetPackLevel(fifth).pack < 4)
        ++fifth;
    int last = fifth;
    while (last + 1 < data.GetPuzzleCount() && data.GetPackLevel(last + 1).pack == 4)
        ++last;
    ChangeUser([last](UserData& user) { user.highestLevel = static_cast<int16_t>(last + 1); });
    OpenLevelMenu(UI::pMainMenu, 0, 0);
    ASSERT_TRUE(player->WaitUntil([] { return Menu().IsOpen(); }));
    Settle(1);
    Shot("level_menu");
    EXPECT_EQ(Menu().GetScroll(), 0); // the first level of the game is not scrolled to
    EXPECT_TRUE(Menu().GetPack(0).open);
    EXPECT_FALSE(Menu().GetPack(1).open);
    EXPECT_TRUE(Menu().GetPack(6).locked);

    // Open the fifth chapter too: the list scrolls it up, and a drag brings its last level into view.
    player->Tap(WorldPoint(Menu().GetPack(4).tab.GetLayout(), Anchor::Centre));
    Settle(1.5);
    EXPECT_TRUE(Menu().GetPack(4).open);
    EXPECT_GT(Menu().GetScroll(), 0);
    // It comes to rest near the top of the view, although the first chapter is open above it.
    const float tab = WorldPoint(Menu().GetPack(4).tab.GetLayout(), Anchor::Centre).y;
    EXPECT_GT(tab, gMinPos.y);
    EXPECT_LT(tab, -100);
    for (int i = 0; i < 8 && Menu().LevelCentre(last).y > gMaxPos.y - 150; ++i) {
        player->Swipe({{0, 200, 0}, {0, 150, 0}, {0, 100, 0}});
        Settle(1.5);
    }
    ASSERT_LT(Menu().LevelCentre(last).y, gMaxPos.y - 100);
    ASSERT_GT(Menu().LevelCentre(last).y, gMinPos.y + 150);
    EXPECT_GT(Menu().GetScroll(), 0);
    Shot("level_menu_scrolled");
    player->Tap(Menu().LevelCentre(last));
    ASSERT_TRUE(player->WaitUntil([] { return UI::pGame->IsOpen(); }, 3));
    EXPECT_EQ(GetState().GetUserData().currentLevel, last);
    EXPECT_FALSE(Menu().IsOpen());
}

TEST_F(LevelMenuScreen, ChaptersOpenAndCloseLikeAnAccordion) {
    ChangeUser([](UserData& user) { user.highestLevel = 60; });
    OpenLevelMenu(UI::pMainMenu, 0, 0);
    ASSERT_TRUE(player->WaitUntil([] { return Menu().IsOpen(); }));
    Settle(1);
    const float second = WorldPoint(Menu().GetPack(1).tab.GetLayout(), Anchor::Centre).y;
    player->Tap(WorldPoint(Menu().GetPack(0).tab.GetLayout(), Anchor::Centre) + Vec3{0, 0, 0});
    Settle(0.3);
    EXPECT_FALSE(Menu().GetPack(0).open);
    EXPECT_LT(Menu().GetPack(0).openFraction, 0.05f); // closing takes about a quarter second
    EXPECT_LT(WorldPoint(Menu().GetPack(1).tab.GetLayout(), Anchor::Centre).y, second - 100);
    // The home button goes back to the main menu.
    player->Tap(WorldPoint(Menu().GetHomeButton().GetLayout(), Anchor::Centre));
    ASSERT_TRUE(player->WaitUntil([] { return UI::pMainMenu->IsOpen(); }, 2));
}

TEST_F(LevelMenuScreen, FadesInAndOutWithItsSlides) {
    OpenLevelMenu(UI::pMainMenu, 0, 0);
    ASSERT_TRUE(player->WaitUntil([] { return Menu().IsOpen(); }));
    player->Wait(0.1);
    EXPECT_GT(TabOpacity(), 0);
    EXPECT_LT(TabOpacity(), 0.9f);
    Settle(1);
    EXPECT_FLOAT_EQ(TabOpacity(), 1);

    player->Tap(WorldPoint(Menu().GetHomeButton().GetLayout(), Anchor::Centre));
    float faded = 1;
    while (Menu().IsOpen() && Menu().GetSlide() == LevelMenu::kSlidingOut) {
        faded = std::min(faded, TabOpacity());
        player->Wait(Player::kFrame);
    }
    EXPECT_LT(faded, 0.9f);
    ASSERT_TRUE(player->WaitUntil([] { return UI::pMainMenu->IsOpen(); }, 2));
}

TEST_F(LevelMenuScreen, LevelTabsHideOnlyWhileTuckedUnderTheirChapter) {
    ChangeUser([](UserData& user) { user.highestLevel = 30; });
    OpenLevelMenu(UI::pMainMenu, 0, 0);
    ASSERT_TRUE(player->WaitUntil([] { return Menu().IsOpen(); }));
    Settle(1);
    const Vec3 chapter = WorldPoint(Menu().GetPack(0).tab.GetLayout(), Anchor::Centre);
    for (char const* when : {"closing", "opening"}) {
        player->Tap(chapter);
        for (int frame = 0; frame < 40; ++frame) {
            ExpectTuckedUnderTheirChapter(0, when);
            player->Wait(Player::kFrame);
        }
    }
    Settle(1);
    EXPECT_TRUE(Menu().GetPack(0).open);
}

// The list scrolls away under the header's band: whatever tab passes under it, a row across the band below the
// ribbon, the home button and the coin box shows the band's one colour from edge to edge.
TEST_F(LevelMenuScreen, TheListScrollsUnderAnOpaqueHeaderBand) {
    ChangeUser([](UserData& user) { user.highestLevel = 30; });
    OpenLevelMenu(UI::pMainMenu, 0, 0);
    ASSERT_TRUE(player->WaitUntil([] { return Menu().IsOpen(); }));
    Settle(1);
    const float row = gMinPos.y + 72;
    Menu().SetScrollPos(150);
    Settle(0.5);
    bool covered = false;
    for (int i = 0; i < Menu().GetLevelCount(); ++i) {
        Layout const& tab = Menu().GetLevel(i).tab.GetLayout();
        covered = covered || (Menu().GetLevel(i).hidden == 0 && WorldPoint(tab, Anchor::Top).y < row &&
                              WorldPoint(tab, Anchor::Bottom).y > row);
    }
    ASSERT_TRUE(covered) << "no level tab passes under the band";
    Shot("level_menu_under_header");

    std::vector<std::uint32_t> pixels;
    const int y = static_cast<int>(player->ToView({0, row, 0}).y);
    player->WatchFrames([&] { pixels = player->Host().Gl().ReadPixels(0, y, player->Host().Gl().Width(), 1); });
    player->Wait(Player::kFrame);
    player->WatchFrames({});
    ASSERT_FALSE(pixels.empty());
    const long wrong = std::count_if(pixels.begin(), pixels.end(),
                                     [](std::uint32_t p) { return !static_cast<bool>(Near(p, 0xfff7ecd2)); });
    EXPECT_EQ(wrong, 0) << "of " << pixels.size() << " pixels across the band";

    // A tap on the band plays no level hidden under it.
    player->Tap({0, row, 0});
    Settle(0.5);
    EXPECT_TRUE(Menu().IsOpen());
    EXPECT_FALSE(UI::pGame->IsOpen());
}

} // namespace
