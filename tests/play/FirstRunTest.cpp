#include "game/data/GameData.h"
#include "game/dialogs/LoadUI.h"
#include "game/puzzle/AnagramGame.h"
#include "game/save/PlayerRecord.h"
#include "game/save/SaveState.h"
#include "game/theme/Screens.h"
#include "game/topbar/TopUI.h"
#include "platform/java/ScriptedAnswers.h"
#include "render/ui/UIPlace.h"
#include "shell/menus/MainMenu.h"
#include "support/GameSteps.h"
#include "support/Player.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::vector<std::string> Events(Java::ScriptedAnswers const& java) {
    std::vector<std::string> names;
    for (auto const& call : java.CallsOf("Analytics_LogEvent"))
        names.push_back(call.args[0].text);
    return names;
}

Vec3 CentreOf(Layout const& layout) {
    const QEL::TRect<float> rect = WorldRect(layout);
    return {rect.x + rect.width / 2, rect.y + rect.height / 2, 0};
}

// A new player on the shipped pack: the loading picture, then the menu, then Play opens the first level.
TEST(FirstRun, LoadsShowsTheMenuAndPlaysTheFirstLevel) {
    Player player;
    ASSERT_NE(UI::pLoad, nullptr);
    EXPECT_EQ(UI::pLoad->GetState(), LoadUI::Waiting);
    EXPECT_FALSE(UI::pMainMenu->IsOpen());
    ASSERT_TRUE(player.WaitUntil([] { return UI::pLoad->GetState() == LoadUI::Done; }, 2));
    EXPECT_TRUE(UI::pMainMenu->IsOpen());
    EXPECT_FALSE(UI::pLoad->IsOpen());
    EXPECT_TRUE(UI::pTop->IsShown());
    ASSERT_GT(GameData::GetInstance()->GetPuzzleCount(), 1);

    auto& menu = *static_cast<MainMenu*>(UI::pMainMenu);
    player.Tap(CentreOf(menu.GetMenuButton(0).GetLayout()));
    ASSERT_TRUE(player.WaitUntil([] { return UI::pGame->IsOpen(); }, 1));
    EXPECT_FALSE(UI::pMainMenu->IsOpen());
    auto& game = *static_cast<AnagramGame*>(UI::pGame);
    EXPECT_EQ(GetState().GetUserData().currentLevel, 0);
    EXPECT_TRUE(game.GetPuzzle().words[0].text == GameData::GetInstance()->GetPuzzle(0).words[0].text);
    EXPECT_TRUE(player.WaitUntil([&] { return game.GetGameState() == AnagramGame::Playing; }, 3));

    const std::vector<std::string> events = Events(player.Host().Java());
    const std::vector<std::string> expected = {"SessionStart", "SessionStart_First", "TitlePlay", "TitlePlayFirst"};
    ASSERT_GE(events.size(), expected.size());
    EXPECT_EQ(std::vector<std::string>(events.begin(), events.begin() + 4), expected);
}

// The daily challenge stays shut for a new player, and says why: no network first, then the level that opens it,
// which is the one that does.
TEST(FirstRun, TheLockedDailyButtonExplainsItself) {
    for (bool network : {false, true}) {
        SCOPED_TRACE(network ? "online" : "offline");
        Player player;
        player.Host().Java().Reply("IsNetworkAvailable", Java::Answer{true, network, 0, {}});
        ASSERT_TRUE(player.WaitUntil([] { return UI::pLoad->GetState() == LoadUI::Done; }, 2));
        auto& daily = static_cast<MainMenu*>(UI::pMainMenu)->GetDailyButton();
        ASSERT_TRUE(daily.IsLocked());
        player.Tap(CentreOf(daily.GetButton().GetLayout()));
        EXPECT_EQ(daily.GetOfflinePopup().IsOpen(), !network);
        EXPECT_EQ(daily.GetLockedPopup().IsOpen(), network);
        EXPECT_TRUE(UI::pMainMenu->IsOpen());
        if (!network)
            continue;
        const std::wstring notice = daily.GetLockedPopup().GetBox().GetTitle().GetText().Str();
        const size_t digit = notice.find_first_of(L"0123456789");
        ASSERT_NE(digit, std::wstring::npos) << "the notice names no level";
        const int level = std::stoi(notice.substr(digit));
        auto& menu = *static_cast<MainMenu*>(UI::pMainMenu);
        for (int solved : {level - 1, level}) {
            ChangeUser([solved](UserData& user) { user.highestLevel = solved; });
            menu.Initialize();
            EXPECT_EQ(menu.GetDailyButton().IsLocked(), solved < level) << solved << " levels solved";
        }
    }
}

} // namespace

namespace {

// The first level played to its end by touch alone: each board word spelled on the wheel, and the game moves on.
TEST(FirstRun, TheFirstLevelIsSolvedBySwipingItsWords) {
    Player player;
    ASSERT_TRUE(GameSteps::ReachMainMenu(player));
    // A player who has had the lessons: the lessons' own tests teach them.
    ChangeUser([](UserData& user) { user.flagsB |= kEveryTutorialDone; });
    auto& menu = *static_cast<MainMenu*>(UI::pMainMenu);
    player.Tap(GameSteps::CentreOf(menu.GetMenuButton(0).GetLayout()));
    auto& game = *static_cast<AnagramGame*>(UI::pGame);
    ASSERT_TRUE(player.WaitUntil([&] { return game.GetGameState() == AnagramGame::Playing; }, 3));
    player.Wait(1);
    PuzzleData const& puzzle = game.GetPuzzle();
    for (int i = 0; i < puzzle.words.Count(); ++i) {
        if (puzzle.words[i].type != WordType::Board)
            continue;
        ASSERT_TRUE(GameSteps::SpellOnWheel(player, game, puzzle.words[i].text));
        EXPECT_TRUE(player.WaitUntil([&] { return game.GetPuzzle().words[i].state != kNotFound; }, 2))
            << "the board did not take the word " << i;
    }
    EXPECT_TRUE(player.WaitUntil([&] { return GetState().GetUserData().highestLevel >= 1; }, 10));
}

} // namespace

namespace {

// A phone takes the GL context away while the game is in the background: the menu comes back as it was.
TEST(FirstRun, TheMenuLooksTheSameAfterTheContextIsLost) {
    Player player;
    ASSERT_TRUE(GameSteps::ReachMainMenu(player));
    player.Wait(1);
    const std::vector<uint32_t> before = GameSteps::MenuColours(player);
    player.Host().Background();
    player.Host().RecreateContext();
    player.Host().Foreground();
    player.Wait(0.5);
    EXPECT_EQ(GameSteps::MenuColours(player), before);
}

} // namespace
