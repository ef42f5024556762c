// A camera that turns world points into screen pixels and back.
//
//     QEL::Camera cam(576, 1024, 1.0f, 1400);   // screen size, pixels per world unit, distance to the screen
//     cam.SetPos({0, 0, -1400});
//     Vec3 s = cam.WorldToScreen({0, 0, 0});    // (288, 512, ...)
//     Vec3 w = cam.ScreenToWorld(0, 0);         // (-288, -512, 0)
//
// The view transform is kept equal to the inverse of the world transform. The projection maps the visible
// rectangle at the screen's depth (view minimum to view maximum, world units) onto the screen, with world y growing
// downwards. Screen conversions divide by the view depth rather than by each point's distance, so they are exact for
// points at the screen's depth, which is where the UI lives. Plain value type, main thread only.
#pragma once

#include "core/math/Transform.h"
#include "core/math/Vector.h"

namespace QEL {

/// Flags of Camera::CalcOcclusion: where a box lies outside the view. 0 means at least partly visible.
enum Occlusion : int {
    OccludedLeft = 1,
    OccludedRight = 2,
    OccludedAbove = 4,
    OccludedBelow = 8,
    OccludedBehind = 16, // no corner lies in front of the camera
};

class Camera {
public:
    Camera() = default;
    Camera(float width, float height, float scale, float depth) { Initialize(width, height, scale, depth); }
    Camera(const Camera&) = default;
    Camera& operator=(const Camera&) = default;
    virtual ~Camera() = default;

    /// Sets the screen size, the pixels per world unit and the distance to the screen; resets the placement.
    void Initialize(float width, float height, float scale, float depth);

    void SetPos(const Vec3& p);
    void SetTransform(const Transform& t);
    void SetViewTransform(const Transform& t);
    void SetProjTransform(const Transform& t) { m_projection = t; }

    Vec3 GetPos() const { return m_world.GetTranslation(); }
    const Transform& GetTransform() const { return m_world; }
    const Transform& GetViewTransform() const { return m_view; }
    const Transform& GetProjTransform() const { return m_projection; }
    float GetViewDepth() const { return m_depth; }
    float GetViewScale() const { return m_scale; }
    float GetWidth() const { return m_width; }
    float GetHeight() const { return m_height; }
    const Vec3& GetViewMin() const { return m_viewMin; }
    const Vec3& GetViewMax() const { return m_viewMax; }

    /// Screen pixels (x, y) and the projected depth of a world point.
    Vec3 WorldToScreen(const Vec3& p) const;
    /// The world point at the screen's depth under the pixel (x, y). The third argument does not enter the result.
    Vec3 ScreenToWorld(float x, float y, float unused = 0) const;

    /// Whether a unit box scaled by `size`, with `origin` given as a fraction of the size, drawn with `transform`
    /// can be seen: a combination of Occlusion flags. The 2D form places the box at the screen's depth.
    int CalcOcclusion(const Transform& transform, const Vec2& origin, const Vec2& size) const;
    int CalcOcclusion(const Transform& transform, const Vec3& origin, const Vec3& size) const;

private:
    int OcclusionOf(const Transform& transform, const Vec3* corners, int count) const;

    Transform m_world;
    Transform m_view;
    Transform m_projection;
    float m_depth = 0;
    float m_scale = 0;
    float m_width = 0;
    float m_height = 0;
    Vec3 m_viewMin;
    Vec3 m_viewMax;
};

} // namespace QEL

/// Distance from the UI camera to the screen, in world units.
extern float gViewDepth;
/// The camera the UI is drawn and touched through; the scene director sets it up on entering the scene.
extern QEL::Camera gUICam;
/// A second camera offered to 3D scenes; nothing sets it up.
extern QEL::Camera gGameCam;
