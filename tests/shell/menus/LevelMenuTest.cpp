// The level menu through touches: its chapters, a scroll, and a level played again.
#include "shell/menus/LevelMenu.h"

#include "game/data/GameData.h"
#include "game/dialogs/LevelMenuLink.h"
#include "game/save/PlayerRecord.h"
#include "game/theme/Screens.h"
#include "render/ui/ViewArea.h"
#include "shell/ScreenFixture.h"
#include "shell/kit/ScreenParts.h"

namespace {

using LevelMenuScreen = ScreenFixture;

LevelMenu& Menu() {
    return *static_cast<LevelMenu*>(UI::pLevelMenu);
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

} // namespace
