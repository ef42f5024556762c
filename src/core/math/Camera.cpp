/*
 * Converts between world space and screen pixels, and tells on which sides a box falls outside the
 * view. Initialize sets the extents, depth and projection that the conversions and tests read, so
 * it must come first; it also resets both transforms. The setters keep the world and view
 * transforms as each other's inverse. Occlusion tests do not use the projection matrix.
 */
#include "core/math/Camera.h"

#include "core/math/Rect.h"

float gViewDepth = 1400;
QEL::Camera gUICam;
QEL::Camera gGameCam;

namespace QEL {

namespace {
// The projection's clipping planes, as multiples of the view depth.
constexpr float kNearFactor = 0.2f;
constexpr float kFarFactor = 10;
} // namespace

void Camera::Initialize(float width, float height, float scale, float depth) {
    m_width = width;
    m_height = height;
    m_scale = scale;
    m_depth = depth;
    // The extents of the view in the plane at depth, centred on 0: width 800 at scale 2 gives -200
    // to 200. No argument may be zero, as each ends up in a divisor.
    m_viewMin = {-0.5f * width / scale, -0.5f * height / scale, 0};
    m_viewMax = {0.5f * width / scale, 0.5f * height / scale, 0};
    m_world.Identity();
    m_view.Identity();

    const float nearZ = depth * kNearFactor;
    const float farZ = depth * kFarFactor;
    const Vec3& lo = m_viewMin;
    const Vec3& hi = m_viewMax;
    float* p = m_projection.m;
    for (int i = 0; i < 16; ++i)
        p[i] = 0;
    p[0] = 2 * depth / (hi.x - lo.x);
    // The divisor is negative, which flips y; WorldToScreen flips it again, so a larger view y
    // gives a larger screen y.
    p[5] = 2 * depth / (lo.y - hi.y);
    p[8] = (lo.x + hi.x) / (hi.x - lo.x);
    p[9] = (hi.y + lo.y) / (lo.y - hi.y);
    p[10] = (farZ + nearZ) / (farZ - nearZ);
    p[11] = 1;
    p[14] = -2 * farZ * nearZ / (farZ - nearZ);
}

void Camera::SetPos(const Vec3& p) {
    m_world.SetTranslation(p);
    m_view = m_world.GetInverse();
}

void Camera::SetTransform(const Transform& t) {
    m_world = t;
    m_view = t.GetInverse();
}

void Camera::SetViewTransform(const Transform& t) {
    m_view = t;
    m_world = t.GetInverse();
}

Vec3 Camera::WorldToScreen(const Vec3& p) const {
    Vec3 q = p;
    m_view.TransformPos(q);
    m_projection.TransformPos(q);
    return {m_width * 0.5f * (q.x / m_depth + 1), m_height * 0.5f * (1 - q.y / m_depth), q.z};
}

Vec3 Camera::ScreenToWorld(float x, float y, float /*unused*/) const {
    Vec3 n{2 * x / m_width - 1, 1 - 2 * y / m_height, -1};
    Transform unproject = m_projection;
    unproject.InvertMatrix();
    unproject.TransformPos(n);
    n.x *= m_depth;
    n.y *= m_depth;
    // Fixes the point in the plane at m_depth before it leaves view space; the third argument has
    // no effect.
    n.z = m_depth;
    m_view.GetInverse().TransformPos(n);
    return n;
}

int Camera::CalcOcclusion(const Transform& transform, const Vec2& origin, const Vec2& size) const {
    Vec3 corners[4];
    // The bits of j pick the corner, and origin is a fraction of size: 0.5 of 100 gives -50 and
    // 50.
    for (int j = 0; j < 4; ++j)
        corners[j] = {(float(j & 1) - origin.x) * size.x, (float(j >> 1) - origin.y) * size.y, m_depth};
    return OcclusionOf(transform, corners, 4);
}

int Camera::CalcOcclusion(const Transform& transform, const Vec3& origin, const Vec3& size) const {
    Vec3 corners[8];
    for (int j = 0; j < 8; ++j)
        corners[j] = {(float(j & 1) - origin.x) * size.x, (float((j >> 1) & 1) - origin.y) * size.y,
                      (float(j >> 2) - origin.z) * size.z};
    return OcclusionOf(transform, corners, 8);
}

int Camera::OcclusionOf(const Transform& transform, const Vec3* corners, int count) const {
    Transform toView = transform;
    m_view.TransformTransform(toView);
    TRect<float> bounds;
    bool any = false;
    for (int j = 0; j < count; ++j) {
        Vec3 c = corners[j];
        toView.TransformPos(c);
        // Corners level with the eye or behind it are left out, since dividing by their z would
        // fail or mirror them.
        if (c.z <= 0)
            continue;
        // Brings the corner to the plane of m_viewMin and m_viewMax: x 300 at z 2800 with depth
        // 1400 becomes 150.
        const TRect<float> point{c.x * m_depth / c.z, c.y * m_depth / c.z, 0, 0};
        if (any) {
            bounds.Union(point);
        } else {
            bounds = point;
            any = true;
        }
    }
    if (!any)
        return OccludedBehind;
    // The comparisons are strict, so a box that just touches an edge is not flagged; flags of two
    // sides can combine.
    int flags = 0;
    if (bounds.x + bounds.width < m_viewMin.x)
        flags |= OccludedLeft;
    if (bounds.x > m_viewMax.x)
        flags |= OccludedRight;
    if (bounds.y + bounds.height < m_viewMin.y)
        flags |= OccludedAbove;
    if (bounds.y > m_viewMax.y)
        flags |= OccludedBelow;
    return flags;
}

} // namespace QEL
