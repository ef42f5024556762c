// The settings' sound and music switches, measured in the mixer: what they silence stays silent after a restart,
// and comes back when switched on again.
#include "core/sound/SoundIds.h"
#include "game/save/SaveState.h"
#include "game/theme/Screens.h"
#include "game/topbar/ShopUI.h"
#include "shell/menus/MainMenu.h"
#include "shell/menus/Settings.h"
#include "support/GameSteps.h"
#include "support/Player.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

const TestHost::Settings kHearing = GameSteps::Hearing();

using GameSteps::CentreOf;
using GameSteps::kAudible;
using GameSteps::kSilent;

constexpr double kMusicFadeIn = 2.5; // the menu music's fade, with room to spare

MainMenu& Menu() {
    return *static_cast<MainMenu*>(UI::pMainMenu);
}
Settings& SettingsScreen() {
    return *static_cast<Settings*>(UI::pSettings);
}

// The loudness of the last `tail` of `seconds` of the mixer's output.
double Hear(double seconds, double tail) {
    return GameSteps::Loudness(seconds, seconds - tail);
}

bool Posted(Player& player, uint32_t id) {
    auto const& s = player.Host().Sounds();
    return std::find(s.begin(), s.end(), id) != s.end();
}

void Tap(Player& player, Layout const& layout) {
    player.Tap(CentreOf(layout));
    player.Wait(0.6);
}

void OpenSettings(Player& player) {
    Tap(player, Menu().GetMenuButton(1).GetLayout());
    ASSERT_TRUE(SettingsScreen().IsOpen());
}

void CloseSettings(Player& player) {
    Tap(player, SettingsScreen().GetCloseButton().GetLayout());
    ASSERT_FALSE(SettingsScreen().IsOpen());
}

TEST(SoundSettings, MusicAndSoundOffAreSilentInTheMixerAfterARestartUntilSwitchedOnAgain) {
    Player player(kHearing);
    ASSERT_TRUE(GameSteps::ReachMainMenu(player));
    EXPECT_GT(Hear(kMusicFadeIn + 1, 1), kAudible) << "the menu music";

    // Music off: the menu falls silent, and a button is still heard.
    OpenSettings(player);
    Tap(player, SettingsScreen().GetMusicButton().GetLayout());
    CloseSettings(player);
    EXPECT_LT(Hear(2, 1), kSilent) << "music off";
    Tap(player, Menu().GetMenuButton(2).GetLayout()); // the shop
    EXPECT_GT(Hear(0.5, 0.5), kAudible) << "a click and the shop's sound with music off";
    Tap(player, UI::pShop->GetCloseButton().GetLayout());
    Hear(2, 1);

    // Sound off too: the effects of a whole screen change are posted and not heard.
    OpenSettings(player);
    Tap(player, SettingsScreen().GetSoundButton().GetLayout());
    CloseSettings(player);
    Hear(2, 1);
    player.Host().ClearSounds();
    Tap(player, Menu().GetMenuButton(2).GetLayout());
    EXPECT_TRUE(Posted(player, Sfx::ShopOpen));
    EXPECT_LT(Hear(1, 1), kSilent) << "sound off";
    Tap(player, UI::pShop->GetCloseButton().GetLayout());

    // Both stay off across a restart: the menu's music and the loading screen's sound are posted, and not heard.
    player.Restart();
    ASSERT_TRUE(GameSteps::ReachMainMenu(player));
    EXPECT_EQ(GetState().GetUserData().soundOn, 0);
    EXPECT_EQ(GetState().GetUserData().musicOn, 0);
    EXPECT_TRUE(Posted(player, Sfx::LoadingDone));
    EXPECT_TRUE(Posted(player, Sfx::MenuMusic));
    // Nothing rendered while the game started, so the switches' short fade meets the first sounds: skip it.
    EXPECT_LT(Hear(kMusicFadeIn + 1, kMusicFadeIn), kSilent) << "after the restart";
    player.Host().ClearSounds();
    Tap(player, Menu().GetMenuButton(2).GetLayout());
    EXPECT_TRUE(Posted(player, Sfx::ShopOpen));
    EXPECT_LT(Hear(1, 1), kSilent) << "sound off after the restart";
    Tap(player, UI::pShop->GetCloseButton().GetLayout());

    // Sound on: a button is heard again, over no music.
    OpenSettings(player);
    Tap(player, SettingsScreen().GetSoundButton().GetLayout());
    Hear(2, 1);
    CloseSettings(player);
    EXPECT_GT(Hear(0.5, 0.5), kAudible) << "the close button's click";
    EXPECT_LT(Hear(2, 1), kSilent) << "the music is still off";

    // Music on: the menu's music comes back.
    OpenSettings(player);
    Tap(player, SettingsScreen().GetMusicButton().GetLayout());
    CloseSettings(player);
    EXPECT_GT(Hear(kMusicFadeIn + 1, 1), kAudible) << "music on";
}

} // namespace
