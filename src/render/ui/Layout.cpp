#include "render/ui/Layout.h"

namespace {

// Most layouts keep a scale of one, which leaves every row as it is: the multiplying is skipped for them.
void ScaleRows(QEL::Transform& m, Vec3 const& scale) {
    if (scale.x != 1 || scale.y != 1 || scale.z != 1)
        m.Scale(scale);
}

} // namespace

QEL::Transform Layout::GetTransform() const {
    QEL::Transform m = transform;
    Vec3 moved = offset;
    transform.TransformPos(moved);
    m.SetTranslation(moved);
    ScaleRows(m, scale);
    return parent ? m * parent->GetTransform() : m;
}

QEL::Transform Layout::GetTransform(QEL::Transform const& base) const {
    QEL::Transform m = base;
    m.SetTranslation(m.GetTranslation() + offset);
    m = m * transform;
    ScaleRows(m, scale);
    return parent ? m * parent->GetTransform() : m;
}

Layout Layout::GetTransformed() const {
    Layout world(GetTransform(), origin, size);
    world.opacity = GetOpacity();
    return world;
}

bool Layout::Contains(Vec3 const& p) const {
    const Vec3 corner = GetPos(Vec2{0, 0}) + Vec3{offset.x, offset.y, 0};
    return corner.x <= p.x && p.x < corner.x + size.x && corner.y <= p.y && p.y < corner.y + size.y;
}
