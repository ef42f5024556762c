/*
 * Tests touches in world space, so that the layout's parents count as well.
 */
#include "game/dialogs/Touch.h"

#include "core/math/Camera.h"

bool Touches(Layout const& layout, InputMessage const& msg) {
    const Vec3 world = gUICam.ScreenToWorld(static_cast<float>(msg.x), static_cast<float>(msg.y));
    return layout.GetTransformed().Contains(world);
}
