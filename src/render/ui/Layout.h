// Placement of every piece of a screen: a local transform with an anchor, a size, an offset, a scale and an opacity,
// relative to an optional parent layout.
//
//     Layout box(QEL::Transform(), Anchor::Centre, {480, 320});
//     Layout title;
//     title.parent = &box;
//     title.size = {400, 40};
//     title.origin = Anchor::Top;
//     title.SetPos(box.GetLocal(Anchor::Top) + Vec3{0, 26, 0}, Anchor::Top);   // or Place(), UIPlace.h
//     QEL::Transform world = title.GetTransform();                             // carried through the box
//
// Layouts chain: moving, scaling or fading a parent moves, scales or fades everything placed under it. Positions
// (`GetPos`, `SetPos`, `Contains`) are local, in the parent's frame; `GetTransform` and `GetOpacity` are world.
//
// Ownership: the parent is borrowed and must outlive the layout (screens hold both as members). Thread: main thread.
#pragma once

#include "core/math/Transform.h"
#include "core/math/Vector.h"

// Anchor points as fractions of a rectangle; y grows downwards.
namespace Anchor {
inline constexpr Vec2 TopLeft{0, 0};
inline constexpr Vec2 Top{0.5f, 0};
inline constexpr Vec2 TopRight{1, 0};
inline constexpr Vec2 Left{0, 0.5f};
inline constexpr Vec2 Centre{0.5f, 0.5f};
inline constexpr Vec2 Right{1, 0.5f};
inline constexpr Vec2 BottomLeft{0, 1};
inline constexpr Vec2 Bottom{0.5f, 1};
inline constexpr Vec2 BottomRight{1, 1};
} // namespace Anchor

class Layout {
public:
    Layout() = default;
    Layout(QEL::Transform const& placement, Vec2 const& anchor, Vec2 const& extent)
        : transform(placement), origin(anchor), size(extent) {}

    // Where an anchor point lies relative to the origin point.
    Vec3 GetLocal(Vec2 const& anchor) const {
        return Vec3{size.x * (anchor.x - origin.x), size.y * (anchor.y - origin.y), 0};
    }
    // An anchor point in the parent's frame (rotation, scale, offset and parent not applied).
    Vec3 GetPos(Vec2 const& anchor) const { return transform.GetTranslation() + GetLocal(anchor); }
    // Moves the layout so that its anchor point lands on pos.
    void SetPos(Vec3 const& pos, Vec2 const& anchor) { transform.SetTranslation(pos - GetLocal(anchor)); }

    // World placement: the offset along the own axes, the scale, then the parents.
    QEL::Transform GetTransform() const;
    // A base placement carried through this layout and its parents.
    QEL::Transform GetTransform(QEL::Transform const& base) const;
    // Own opacity times that of every parent.
    float GetOpacity() const { return parent ? opacity * parent->GetOpacity() : opacity; }
    // A parent-less layout with the same world placement and opacity.
    Layout GetTransformed() const;
    // Near edges inside, far edges outside; local coordinates, z ignored.
    bool Contains(Vec3 const& p) const;

    Layout* parent = nullptr;
    QEL::Transform transform;
    Vec3 offset;
    Vec2 origin;
    Vec2 size;
    Vec3 scale{1, 1, 1};
    float opacity = 1;
};
