/*
 * Bounds a layout by an upright rectangle: its four corners go through the world transform, then
 * through a map that keeps UI coordinates or turns them into screen pixels.
 */
#include "render/ui/UIPlace.h"

#include "core/math/Camera.h"

namespace {

template <typename Map>
QEL::TRect<float> Bounds(Layout const& layout, Map map) {
    const QEL::Transform world = layout.GetTransform();
    QEL::TRect<float> rect;
    for (int corner = 0; corner < 4; ++corner) {
        // Bit 0 of corner gives x and bit 1 gives y, so corner 2 is (0, 1).
        Vec3 p = layout.GetLocal(Vec2{static_cast<float>(corner & 1), static_cast<float>(corner >> 1)});
        world.TransformPos(p);
        const Vec3 q = map(p);
        const QEL::TRect<float> point{q.x, q.y, 0, 0};
        if (corner == 0)
            rect = point;
        else
            rect.Union(point);
    }
    return rect;
}

} // namespace

QEL::TRect<float> WorldRect(Layout const& layout) {
    return Bounds(layout, [](Vec3 const& p) { return p; });
}

QEL::TRect<float> ScreenRect(Layout const& layout) {
    return Bounds(layout, [](Vec3 const& p) { return gUICam.WorldToScreen(p); });
}
