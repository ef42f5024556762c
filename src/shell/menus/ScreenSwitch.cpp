/*
 * Opens the new screen under the old one's root before closing the old; a null does nothing.
 */
#include "shell/menus/ScreenSwitch.h"

#include "game/theme/Screens.h"
#include "render/ui/UIElement.h"

void SwitchScreen(UIElement* from, UIElement* to) {
    if (!from || !to)
        return;
    UIElement* root = from->GetRoot();
    UI::pPrevMenu = from;
    to->Open(root);
    from->Close();
}
