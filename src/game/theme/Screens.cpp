/*
 * Defines the global screen pointers and switches between the screens they name. OpenMenu opens
 * the new screen, closes the old one, then fits the bar, the background and the banner to the new
 * screen, passing over any of these that is null. ForgetScreens sets the pointers back to null.
 */
#include "game/theme/Screens.h"

#include "game/theme/GameBG.h"
#include "render/ui/UIElement.h"

namespace UI {

LoadUI* pLoad = nullptr;
GameBG* pBG = nullptr;
TopUI* pTop = nullptr;
IScreenBar* pScreenBar = nullptr;
ShopUI* pShop = nullptr;
AdUI* pAdUI = nullptr;
UIElement* pMainMenu = nullptr;
UIElement* pLevelMenu = nullptr;
UIElement* pGame = nullptr;
UIElement* pChallenge = nullptr;
UIElement* pSettings = nullptr;
UIElement* pThemes = nullptr;
UIElement* pDailyPrize = nullptr;
UIElement* pCalendar = nullptr;
UIElement* pPrevMenu = nullptr;

namespace {

constexpr float kFadeSeconds = 0.2f;

// Screens are told apart by address, and one with no picture of its own gets the menu's. OpenMenu
// calls this after ruling out a null screen, so a pointer that is still null cannot match.
int BackgroundOf(UIElement const* screen) {
    if (screen == pGame)
        return GameBG::Puzzle;
    if (screen == pChallenge)
        return GameBG::Challenge;
    if (screen == pCalendar)
        return GameBG::Calendar;
    if (screen == pLevelMenu)
        return GameBG::Chapters;
    return GameBG::Menu;
}

} // namespace

void OpenMenu(UIElement* from, UIElement* to) {
    pPrevMenu = from;
    // The root is looked up before `from` closes, because without a bar it is reached through
    // `from`. With neither there is no root, and `to` is not opened.
    UIElement* root = pScreenBar ? pScreenBar->BarElement()->GetRoot() : (from ? from->GetRoot() : nullptr);
    if (to && root)
        to->Open(root);
    if (from)
        from->Close();
    // Closing without a successor still records the previous menu above, but leaves the
    // background, bar and banner as they were.
    if (!to)
        return;

    const int kind = BackgroundOf(to);
    // The play screens decide about the bar themselves: the puzzle keeps it, the challenge shows it when it starts.
    const bool playScreen = kind == GameBG::Puzzle || kind == GameBG::Challenge || kind == GameBG::Calendar;
    if (pScreenBar && !playScreen)
        pScreenBar->ShowUI(true, false);
    if (pBG)
        pBG->SetBG(kind, kFadeSeconds);
    if (pScreenBar)
        pScreenBar->ShowBanner(to != pCalendar && to != pChallenge);
}

void ForgetScreens() {
    pLoad = nullptr;
    pBG = nullptr;
    pTop = nullptr;
    pScreenBar = nullptr;
    pShop = nullptr;
    pAdUI = nullptr;
    for (UIElement** screen :
         {&pMainMenu, &pLevelMenu, &pGame, &pChallenge, &pSettings, &pThemes, &pDailyPrize, &pCalendar, &pPrevMenu})
        *screen = nullptr;
}

UIElement* GetPrevMenu() {
    return pPrevMenu;
}

} // namespace UI

bool gShowDailyChallenge = false;
