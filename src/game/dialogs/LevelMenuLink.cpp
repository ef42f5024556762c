#include "game/dialogs/LevelMenuLink.h"

#include "game/theme/Screens.h"

namespace UI {
ILevelMenu* pLevelMenuSetup = nullptr;
} // namespace UI

void OpenLevelMenu(UIElement* from, int pack, int index) {
    if (UI::pLevelMenuSetup)
        UI::pLevelMenuSetup->Initalize(pack, index);
    // A game without its level menu goes to the title screen rather than to an empty view.
    UI::OpenMenu(from, UI::pLevelMenu ? UI::pLevelMenu : UI::pMainMenu);
}
