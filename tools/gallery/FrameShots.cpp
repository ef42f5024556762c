// The frame of the game: loading, the main menu and its notices, the top bar, the coin shop, the ads overlay, and
// the notice that a save failed.
#include "Gallery.h"
#include "core/services/Ads.h"
#include "game/save/PlayerRecord.h"
#include "game/theme/NotifyPopup.h"
#include "game/theme/Screens.h"
#include "game/topbar/AdUI.h"
#include "game/topbar/TopUI.h"
#include "platform/java/JavaCall.h"
#include "platform/java/ScriptedAnswers.h"
#include "shell/menus/MainMenu.h"

#include <filesystem>

namespace {

MainMenu& Menu() {
    return *static_cast<MainMenu*>(UI::pMainMenu);
}

// The menu built again after the record changed, as when the player comes back to it.
void ReopenMenu(Player& player, void (*change)(UserData&)) {
    Gallery::ToMainMenu(player);
    ChangeUser(change);
    Menu().Initialize();
}

// The daily button tapped by a new player, online and offline.
void TapDaily(Player& player, bool online) {
    Gallery::ToMainMenu(player);
    player.Host().Java().Reply("IsNetworkAvailable", Java::Answer{true, online, 0, {}});
    player.Tap(Gallery::CentreOf(Menu().GetDailyButton().GetButton()));
}

} // namespace

GALLERY_SHOT(
    "loading", [](Player&) {}, 0);
GALLERY_SHOT("main_menu", Gallery::ToMainMenu);
GALLERY_SHOT("main_menu_daily_open", [](Player& p) { ReopenMenu(p, [](UserData& u) { u.highestLevel = 20; }); });
GALLERY_SHOT("main_menu_repaired", [](Player& p) { ReopenMenu(p, [](UserData& u) { u.flagsA |= kSaveRepaired; }); });
GALLERY_SHOT("puzzle_save_failed", [](Player& p) {
    Gallery::ToPuzzle(p);
    // Folders where the new saves would go: the next save cannot be written, as on a full disk.
    for (char const* name : {"user.save.new", "puzzles.save.new"})
        std::filesystem::create_directory(std::filesystem::path(p.Host().DataDir()) / name);
    ChangeUser([](UserData& u) { u.coins += 1; });
});
GALLERY_SHOT("main_menu_daily_locked", [](Player& p) { TapDaily(p, true); });
GALLERY_SHOT("main_menu_daily_offline", [](Player& p) { TapDaily(p, false); });
GALLERY_SHOT("coin_shop", [](Player& p) {
    Gallery::ToMainMenu(p);
    p.Tap(Gallery::CentreOf(Menu().GetMenuButton(2)));
});
GALLERY_SHOT(
    "coins_flying",
    [](Player& p) {
        Gallery::ToMainMenu(p);
        ChangeUser([](UserData& u) { u.coins += 100; });
        UI::pTop->AddCoins({0, 192, 0}, 100, 8, 0);
    },
    0.7);
GALLERY_SHOT("ads_wait", [](Player& p) {
    Gallery::ToMainMenu(p);
    p.Host().Java().Reply("GetAdState", Java::Answer{true, false, tovAds::Showing, {}}); // and it stays on
    UI::pAdUI->ShowAd("gallery", AdUI::FreeHint_MainLevel, 0, {0, 0, 0});
    UI::pAdUI->Open(UI::pTop);
    UI::pAdUI->ShowLoading(true);
});
GALLERY_SHOT("puzzle_first_level", Gallery::ToPuzzle, 2);
GALLERY_SHOT("notify_request", [](Player& p) {
    Gallery::ToMainMenu(p);
    static NotifyPopup request;
    request.Open(UI::pTop);
});
