/*
 * Drives the title screen inside a running game and checks what its buttons do to the event log,
 * the save and the other screens. The fixture brings the game to the main menu; a test then edits
 * the user data, sets the menu going by a direct call, a button marked as pressed or a real tap,
 * and reads back the events or the state. Screens are reached through the UI globals, so a test
 * that swaps one has to put it back.
 */
#include "shell/menus/MainMenu.h"

#include "game/data/GameData.h"
#include "game/dialogs/LevelMenuLink.h"
#include "game/save/PlayerRecord.h"
#include "game/theme/Screens.h"
#include "support/GameSteps.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace {

class TitleScreen : public testing::Test {
protected:
    void SetUp() override {
        // A fatal failure in SetUp makes GoogleTest skip the test body, so no test runs with a
        // null menu.
        ASSERT_TRUE(GameSteps::ReachMainMenu(player));
        menu = static_cast<MainMenu*>(UI::pMainMenu);
    }
    int Count(char const* name) {
        const auto events = GameSteps::Events(player);
        // Whole names are compared, so "TitlePlayFirst" does not add to the count of "TitlePlay".
        return static_cast<int>(std::count(events.begin(), events.end(), std::string(name)));
    }
    Player player;
    MainMenu* menu = nullptr;
};

TEST_F(TitleScreen, PlayIsLoggedEveryTimeAndAsAFirstOnce) {
    for (int i = 0; i < 2; ++i) {
        menu->Play();
        ASSERT_TRUE(UI::pGame->IsOpen());
        UI::OpenMenu(UI::pGame, UI::pMainMenu);
    }
    EXPECT_EQ(Count("TitlePlay"), 2);
    EXPECT_EQ(Count("TitlePlayFirst"), 1);
    EXPECT_TRUE(IsSeen(kFirstPlayDone));
}

// Stands in for the level menu: remembers where it was asked to open.
struct FakeLevelMenu : ILevelMenu {
    void Initalize(int atPack, int atIndex) override {
        pack = atPack;
        index = atIndex;
    }
    int pack = -1;
    int index = -1;
};

TEST_F(TitleScreen, WithEveryLevelDonePlayOpensTheLevelMenuAtTheLast) {
    FakeLevelMenu levels;
    ILevelMenu* const real = UI::pLevelMenuSetup;
    UI::pLevelMenuSetup = &levels;
    GameData const* data = GameData::GetInstance();
    const int count = data->GetPuzzleCount();
    // Levels are numbered from 0, so a highestLevel equal to the count lies one past the last:
    // with 3 levels the last is 2, and 3 means all are done.
    ChangeUser([&](UserData& user) { user.highestLevel = static_cast<int16_t>(count); });
    menu->Play();
    const GameData::PackLevel last = data->GetPackLevel(count - 1);
    EXPECT_EQ(levels.pack, last.pack);
    EXPECT_EQ(levels.index, last.index);
    EXPECT_FALSE(UI::pGame->IsOpen());
    EXPECT_EQ(Count("TitlePlay"), 0);
    UI::pLevelMenuSetup = real;
}

TEST_F(TitleScreen, ARepairedSaveIsToldOnceAndTheBitIsSavedCleared) {
    ChangeUser([](UserData& user) { user.flagsA |= kSaveRepaired; });
    menu->Initialize();
    EXPECT_TRUE(menu->GetRepairPopup().IsOpen());
    // Wipes the state in memory, so the flag read after loading can only come from the file.
    GetState().SetUserData(UserData());
    LoadGameData(); // what the file holds
    EXPECT_FALSE(GetState().GetUserData().flagsA & kSaveRepaired);
    menu->GetRepairPopup().Close();
    menu->Initialize();
    EXPECT_FALSE(menu->GetRepairPopup().IsOpen());
}

TEST_F(TitleScreen, TheHiddenResetButtonShowsItselfFirstThenStartsAfresh) {
    ChangeUser([](UserData& user) { user.coins = 12345; });
    Button& reset = menu->GetResetButton();
    reset.SetButtonPressed(MainMenu::ResetButton);
    EXPECT_EQ(menu->ProcessMessage(InputMessage{}), 1);
    EXPECT_EQ(reset.GetOpacity(), 1);
    EXPECT_EQ(GetState().GetUserData().coins, 12345);
    reset.SetButtonPressed(MainMenu::ResetButton);
    menu->ProcessMessage(InputMessage{});
    EXPECT_EQ(GetState().GetUserData().coins, UserData::kStartCoins);
}

// The menu shows no buttons for more games, leaderboards or friends, but it handles them when one is added.
TEST_F(TitleScreen, TheButtonsItDoesNotShowStillWork) {
    // Adds a button of the given kind, marks it as pressed and hands the menu an empty message, so
    // the outcome depends on the pressed mark alone. Returns what ProcessMessage answered.
    auto release = [&](MainMenu::Kind kind, char const* image) {
        Button& button = menu->AddMenuButton(kind, image, {0, -300, 0});
        button.SetButtonPressed(kind);
        return menu->ProcessMessage(InputMessage{});
    };
    EXPECT_EQ(release(MainMenu::MoreGamesButton, "btn_shop"), 1);
    const auto urls = player.Host().Java().CallsOf("OpenURL");
    ASSERT_EQ(urls.size(), 2u); // the store refused, so the web page was tried
    EXPECT_EQ(Count("MoreGamesTapped"), 1);
    EXPECT_EQ(release(MainMenu::LeaderboardsButton, "btn_shop"), 1);
    EXPECT_EQ(Count("LeaderBoardsTapped"), 1);
    release(MainMenu::FriendsButton, "btn_shop");
    EXPECT_TRUE(menu->GetFriends().IsOpen());
}

TEST_F(TitleScreen, TheDailyButtonOpensPastTheFirstChapters) {
    // The network answer and the level are in place before Initialize runs again, as the daily
    // button is checked right after it.
    player.Host().Java().Reply("IsNetworkAvailable", Java::Answer{true, true, 0, {}});
    ChangeUser([](UserData& user) { user.highestLevel = 15; });
    menu->Initialize();
    MainMenu::DailyButton& daily = menu->GetDailyButton();
    EXPECT_FALSE(daily.IsLocked());
    EXPECT_TRUE(daily.IsPulsing());
    player.Tap(GameSteps::CentreOf(daily.GetButton().GetLayout()));
    EXPECT_TRUE(UI::pCalendar->IsOpen());
    EXPECT_FALSE(UI::pMainMenu->IsOpen());
}

} // namespace
