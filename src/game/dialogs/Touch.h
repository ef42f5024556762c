// Whether a touch message lands on a piece of a screen, wherever the piece's layout and its parents put it.
//
//     if (msg.type == InputMessage::TouchPressed && !Touches(m_dialog, msg)) return 1;   // outside: ignored
//
// Main thread.
#pragma once

#include "render/ui/InputMessage.h"
#include "render/ui/Layout.h"

/// The message's point, through the UI camera, lies inside the layout as placed in the world.
bool Touches(Layout const& layout, InputMessage const& msg);
