// The dialogs' sounds, heard the way a player hears them: every dialog is opened and used through touches, and the
// sound events that reach the sound engine and what comes out of its mixer are checked at each step.
#include "core/sound/SoundIds.h"
#include "game/dialogs/Help.h"
#include "game/dialogs/PauseMenu.h"
#include "game/puzzle/AnagramGame.h"
#include "game/save/SaveFiles.h"
#include "game/save/SaveState.h"
#include "game/theme/Screens.h"
#include "game/theme/ThemeUI.h"
#include "game/topbar/ShopUI.h"
#include "game/topbar/TopUI.h"
#include "shell/menus/DailyPrize.h"
#include "shell/menus/MainMenu.h"
#include "shell/menus/Settings.h"
#include "support/GameSteps.h"
#include "support/Player.h"

#include <gtest/gtest.h>

#include <functional>
#include <iomanip>
#include <sstream>
#include <string>
#include <vector>

namespace {

const TestHost::Settings kHearing = GameSteps::Hearing();

using GameSteps::CentreOf;
using GameSteps::kAudible;
using GameSteps::kSilent;
using GameSteps::Loudness;

// A player far enough for the daily prize and past every lesson.
constexpr int kSeasonedLevel = 30;
constexpr double kOpenSeconds = 0.6; // a dialog's opening, with room to spare

MainMenu& Menu() {
    return *static_cast<MainMenu*>(UI::pMainMenu);
}
Settings& SettingsScreen() {
    return *static_cast<Settings*>(UI::pSettings);
}
AnagramGame& Game() {
    return *static_cast<AnagramGame*>(UI::pGame);
}

std::string Names(std::vector<uint32_t> const& ids) {
    std::ostringstream s;
    for (uint32_t id : ids)
        s << " 0x" << std::hex << std::setw(8) << std::setfill('0') << id;
    return s.str();
}

enum class Heard { Something, Silence, Unchecked };

struct Step {
    char const* what;
    std::function<void(Player&)> act;
    std::vector<uint32_t> sounds; // exactly these, in this order
    Heard heard = Heard::Something;
};

// Lets what sounded before die away, acts, and checks what the engine was asked to play and what it played.
void RunSteps(Player& player, std::vector<Step> const& steps) {
    for (Step const& step : steps) {
        SCOPED_TRACE(step.what);
        Loudness(2.0);
        player.Host().ClearSounds();
        step.act(player);
        EXPECT_EQ(Names(player.Host().Sounds()), Names(step.sounds));
        if (step.heard == Heard::Something) {
            EXPECT_GT(Loudness(0.5), kAudible);
        } else if (step.heard == Heard::Silence) {
            EXPECT_LT(Loudness(0.5, 0.05), kSilent); // past a mute's short fade
        }
    }
}

void TapAndSettle(Player& player, Layout const& layout, double seconds = kOpenSeconds) {
    player.Tap(CentreOf(layout));
    player.Wait(seconds);
}

TEST(DialogSounds, EachDialogPlaysItsSoundsOnOpeningAndOnItsButtons) {
    Player player(kHearing);
    ASSERT_TRUE(GameSteps::ReachMainMenu(player));
    player.Wait(0.5);
    // Music off first: what the mixer gives from then on is the effects alone.
    RunSteps(
        player,
        {
            {"the menu's settings button opens the settings",
             [](Player& p) { TapAndSettle(p, Menu().GetMenuButton(1).GetLayout()); },
             {Sfx::ButtonClick, Sfx::DialogOpen}},
            {"music off",
             [](Player& p) { TapAndSettle(p, SettingsScreen().GetMusicButton().GetLayout()); },
             {Sfx::ButtonClick, Sfx::MusicOff}},
            {"sound off: not even its own click is heard",
             [](Player& p) { TapAndSettle(p, SettingsScreen().GetSoundButton().GetLayout()); },
             {Sfx::ButtonClick, Sfx::SoundOff},
             Heard::Silence},
            {"a button while sound is off: its click is posted and not heard",
             [](Player& p) { TapAndSettle(p, SettingsScreen().GetReviewButton().GetLayout()); },
             {Sfx::ButtonClick},
             Heard::Silence},
            // The click of the tap that turns sound on comes in with the sound.
            {"sound on",
             [](Player& p) { TapAndSettle(p, SettingsScreen().GetSoundButton().GetLayout()); },
             {Sfx::ButtonClick, Sfx::SoundOn},
             Heard::Unchecked},
            {"more games asks first, in a popup",
             [](Player& p) { TapAndSettle(p, SettingsScreen().GetMoreGamesButton().GetLayout()); },
             {Sfx::ButtonClick, Sfx::DialogOpen}},
            {"the popup's close button",
             [](Player& p) { TapAndSettle(p, SettingsScreen().GetRedirect().GetCloseButton().GetLayout()); },
             {Sfx::ButtonClick}},
            {"the settings' close button",
             [](Player& p) { TapAndSettle(p, SettingsScreen().GetCloseButton().GetLayout()); },
             {Sfx::ButtonClick}},
            {"the menu's shop button opens the shop",
             [](Player& p) { TapAndSettle(p, Menu().GetMenuButton(2).GetLayout()); },
             {Sfx::ButtonClick, Sfx::ShopOpen}},
            {"the shop's close button",
             [](Player& p) { TapAndSettle(p, UI::pShop->GetCloseButton().GetLayout()); },
             {Sfx::ButtonClick}},
            // The test host answers that there is no network.
            {"the daily button opens the popup that says the challenge needs the network",
             [](Player& p) { TapAndSettle(p, Menu().GetDailyButton().GetButton().GetLayout()); },
             {Sfx::ButtonClick, Sfx::DialogOpen}},
            {"the popup's close button",
             [](Player& p) { TapAndSettle(p, Menu().GetDailyButton().GetOfflinePopup().GetCloseButton().GetLayout()); },
             {Sfx::ButtonClick}},
        });

    // A seasoned player on a new day: the daily prize opens by itself over the menu.
    UserData user = GetState().GetUserData();
    user.highestLevel = user.currentLevel = kSeasonedLevel;
    user.flagsA |= kDailyPrizeDue;
    GetState().SetUserData(user);
    SaveGameData();
    RunSteps(player,
             {
                 {"a restart: the saved music switch, the loading screen, the menu's music and the daily prize",
                  [](Player& p) {
                      p.Restart();
                      ASSERT_TRUE(GameSteps::ReachMainMenu(p));
                      ASSERT_TRUE(p.WaitUntil([] { return UI::pDailyPrize->IsOpen(); }, 2));
                      p.Wait(kOpenSeconds);
                  },
                  {Sfx::MusicOff, Sfx::LoadingDone, Sfx::MenuMusic, Sfx::ShopOpen}},
                 {"the prize is collected",
                  [](Player& p) {
                      auto& prize = *static_cast<DailyPrize*>(UI::pDailyPrize);
                      ASSERT_TRUE(p.WaitUntil([&] { return prize.GetScreenState() == DailyPrize::kOpen; }, 4));
                      TapAndSettle(p, prize.GetButton().GetLayout(), 3);
                  },
                  // Today is the first day of a run: five coins fly, and each lands.
                  {Sfx::ButtonClick, Sfx::CoinsThrown, Sfx::CoinLands, Sfx::CoinLands, Sfx::CoinLands, Sfx::CoinLands,
                   Sfx::CoinLands}},
                 {"play: the puzzle's music goes on from the menu's",
                  [](Player& p) {
                      p.Tap(CentreOf(Menu().GetMenuButton(0).GetLayout()));
                      ASSERT_TRUE(p.WaitUntil([] { return UI::pGame->IsOpen(); }, 3));
                      p.Wait(1);
                  },
                  {Sfx::ButtonClick, Sfx::PlayMusic}},
                 {"the top bar's menu button opens the pause menu",
                  [](Player& p) { TapAndSettle(p, UI::pTop->MenuButton().GetLayout()); },
                  {Sfx::ButtonClick, Sfx::DialogOpen}},
                 {"its themes button opens the themes",
                  [](Player& p) { TapAndSettle(p, Game().GetPauseMenu().GetButton(3).GetLayout()); },
                  {Sfx::ButtonClick, Sfx::DialogOpen}},
                 {"the themes' close button",
                  [](Player& p) { TapAndSettle(p, static_cast<ThemeUI*>(UI::pThemes)->GetCloseButton().GetLayout()); },
                  {Sfx::ButtonClick}},
                 {"the top bar's help button opens the help",
                  [](Player& p) { TapAndSettle(p, UI::pTop->HelpButton().GetLayout()); },
                  {Sfx::ButtonClick, Sfx::DialogOpen}},
                 {"the help's close button",
                  [](Player& p) { TapAndSettle(p, Game().GetHelp().GetCloseButton().GetLayout()); },
                  {Sfx::ButtonClick}},
             });
}

} // namespace
