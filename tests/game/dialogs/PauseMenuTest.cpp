#include "game/dialogs/PauseMenu.h"

#include "game/dialogs/Help.h"

#include <gtest/gtest.h>

namespace {

// The pause menu gives the touches back to the dialog it found holding them, but only while that dialog is still
// up: one that closed meanwhile would take every touch unseen and the game could not be played on.
TEST(PauseMenu, GivesTheFocusBackOnlyToADialogStillOpen) {
    for (const bool helpClosesFirst : {false, true}) {
        UIElement root;
        Help help;
        help.SetPanels(0, 4);
        help.Open(&root);
        PauseMenu pause;
        pause.Open(&root);
        EXPECT_EQ(root.GetInputFocus(), &pause);
        if (helpClosesFirst)
            help.Close();
        pause.Close();
        EXPECT_EQ(root.GetInputFocus(), helpClosesFirst ? nullptr : &help) << helpClosesFirst;
    }
}

} // namespace
