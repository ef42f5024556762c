// The visible UI area: the corners of the UI camera's view at the depth of the UI, y growing downwards.
//
// The main game object sets them when it opens (from gUICam's view minimum and maximum); screens read them to
// size full-view pieces such as the veil. Main thread.
#pragma once

#include "core/math/Camera.h"
#include "core/math/Vector.h"

extern Vec3 gMinPos; // top-left corner
extern Vec3 gMaxPos; // bottom-right corner

inline Vec2 ViewSize() {
    return Vec2{gMaxPos.x - gMinPos.x, gMaxPos.y - gMinPos.y};
}

// The centre of the view at the depth of the UI: where dialogs and full-view pieces are centred.
inline Vec3 ViewCentre() {
    return gUICam.GetPos() + Vec3{0, 0, gUICam.GetViewDepth()};
}
