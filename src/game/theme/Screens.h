// The game's top-level screens and the one way to go from one to another.
//
//     UI::OpenMenu(UI::pMainMenu, UI::pGame);     // the puzzle opens, the menu closes, the background fades
//     UI::pTop->AddCoins(from, 25, 5, 0);         // the top bar, reached from any screen
//
// Every screen is a member of the main game object, which points these at them when it opens; until then they
// are null. Screens reach each other only through them. The menus' own classes live above this layer, so their
// pointers are plain elements: open them, close them, compare them. Screens of this layer have their types.
//
// `OpenMenu(from, to)` opens `to` under the root, closes `from` (remembered as the previous menu), fades the
// background to the picture that belongs to `to` over 0.2 s, shows the top bar for every screen but the puzzle,
// the challenge and the calendar (those leave it as it is), and allows the banner advert everywhere but on the
// calendar and the challenge. The top bar lives above this folder, so the switch drives it through `IScreenBar`,
// which the bar implements and the main game object points `UI::pScreenBar` at. Main thread only.
#pragma once

class UIElement;
class GameBG;
class TopUI;
class ShopUI;
class AdUI;
class LoadUI;

/// What switching screens needs of the top bar: the element it is, and showing itself and the banner advert.
class IScreenBar {
public:
    virtual ~IScreenBar() = default;
    /// The bar as an element of the tree: screens open under its root, a cover over everything opens on it.
    virtual UIElement* BarElement() = 0;
    virtual void ShowUI(bool show, bool instant) = 0;
    virtual void ShowBanner(bool allowed) = 0;
};

namespace UI {

extern LoadUI* pLoad;
extern GameBG* pBG;
extern TopUI* pTop;
extern IScreenBar* pScreenBar; ///< the same bar as `pTop`, as the switch sees it
extern ShopUI* pShop;
extern AdUI* pAdUI;
extern UIElement* pMainMenu;
extern UIElement* pLevelMenu;
extern UIElement* pGame;
extern UIElement* pChallenge;
extern UIElement* pSettings;
extern UIElement* pThemes;
extern UIElement* pDailyPrize;
extern UIElement* pCalendar;
extern UIElement* pPrevMenu;

/// Points every screen pointer at nothing: the main game object's last act.
void ForgetScreens();

/// Switches the top-level screen; a null `to` only closes `from`.
void OpenMenu(UIElement* from, UIElement* to);
UIElement* GetPrevMenu();

} // namespace UI

/// Set when a finished level offers the daily challenge; the main menu clears it.
extern bool gShowDailyChallenge;
