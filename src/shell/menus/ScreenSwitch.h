// Going from one top-level screen of the shell to another.
//
//     SwitchScreen(this, UI::pChallenge);     // the challenge opens under the root, this screen closes
//
// Main thread.
#pragma once

class UIElement;

/// Opens `to` under the root of `from` and closes `from`, which is remembered as the previous screen.
void SwitchScreen(UIElement* from, UIElement* to);
