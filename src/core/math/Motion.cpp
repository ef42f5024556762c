/*
 * Evaluates three independent channels at one shared clock and combines them into a transform. In
 * each channel the time becomes a fraction of the window, the curve eases that fraction, and the
 * path turns it into a vector.
 */
#include "core/math/Motion.h"

#include <algorithm>
#include <cmath>

void Motion::Channel::Set(const Vec3& start, const Vec3& end, const Parametric& c, const Range<float>& w) {
    path.Clear();
    path.AddNode(start);
    path.AddNode(end);
    curve = c;
    window = w;
}

// A path of one node gives the same value for every fraction, so the channel holds still at any
// time.
void Motion::Channel::Reset(const Vec3& at) {
    curve.InitLinear();
    path.Clear();
    path.AddNode(at);
    window = {0, 1};
}

Vec3 Motion::Channel::At(float time) const {
    float u = (time - window.start) / (window.end - window.start);
    // An empty window (start = end) is a jump at its start: at the start itself 0 / 0 is taken as the end.
    if (std::isnan(u))
        u = 1;
    // Only the curve's input is clamped. Its output may pass 1, and the path then extrapolates, so
    // a spring's overshoot shows.
    return path.Interpolate(curve.Interpolate(std::clamp(u, 0.0f, 1.0f)));
}

void Motion::Reset() {
    m_pos.Reset({0, 0, 0});
    m_angle.Reset({0, 0, 0});
    m_scale.Reset({1, 1, 1});
    m_time = 0;
}

void Motion::SetPos(const Vec3& start, const Vec3& end, const Parametric& curve, const Range<float>& window) {
    m_pos.Set(start, end, curve, window);
}

void Motion::SetAngle(const Vec3& start, const Vec3& end, const Parametric& curve, const Range<float>& window) {
    m_angle.Set(start, end, curve, window);
}

void Motion::SetScale(const Vec3& start, const Vec3& end, const Parametric& curve, const Range<float>& window) {
    m_scale.Set(start, end, curve, window);
}

void Motion::SetPos(const Path& path, const Parametric& curve, const Range<float>& window) {
    // The braces fill Channel in the order of its fields, curve first, which differs from the
    // parameter order.
    m_pos = {curve, path, window};
}

void Motion::SetAngle(const Path& path, const Parametric& curve, const Range<float>& window) {
    m_angle = {curve, path, window};
}

void Motion::SetScale(const Path& path, const Parametric& curve, const Range<float>& window) {
    m_scale = {curve, path, window};
}

QEL::Transform Motion::Interpolate() const {
    const Vec3 position = m_pos.At(m_time);
    const Vec3 angle = m_angle.At(m_time);
    const Vec3 scale = m_scale.At(m_time);
    QEL::Transform t;
    t.RotateX(angle.x);
    t.RotateY(angle.y);
    t.RotateZ(angle.z);
    t.Scale(scale);
    t.SetTranslation(position);
    return t;
}
