#include "game/theme/Screens.h"

namespace UI {

LoadUI* pLoad = nullptr;
GameBG* pBG = nullptr;
TopUI* pTop = nullptr;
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

} // namespace UI
