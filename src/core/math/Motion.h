// A transform animated over time: position, angle and scale each move along a Path, eased by a Parametric curve,
// during a time window of their own.
//
//     Motion m;                                          // reset: identity at any time
//     m.SetPos({0, 0, 0}, {100, 0, 0}, easeOut, {0, 0.4f});
//     m.SetScale({0, 0, 1}, {1, 1, 1}, spring, {0.1f, 0.6f});
//     m.Start(0.2f);                                     // a delay of 0.2 s before time 0
//     ...
//     m.AddTime(dt);
//     QEL::Transform t = m.Interpolate();
//
// Angles are radians about X, then Y, then Z. Before its window a channel shows its path's start, after it the end.
// A motion owns its curves and paths; copies are deep. Main thread only; nothing fails.
#pragma once

#include "core/math/Parametric.h"
#include "core/math/Path.h"
#include "core/math/Transform.h"

/// A pair {start, end}; Range<float> is a time window in seconds.
template <typename T>
struct Range {
    T start{};
    T end{};
};

class Motion {
public:
    Motion() { Reset(); }

    /// Position and angle at the origin, scale 1, linear curves, windows 0..1, time 0.
    void Reset();

    void SetPos(const Vec3& start, const Vec3& end, const Parametric& curve, const Range<float>& window);
    void SetAngle(const Vec3& start, const Vec3& end, const Parametric& curve, const Range<float>& window);
    void SetScale(const Vec3& start, const Vec3& end, const Parametric& curve, const Range<float>& window);
    void SetPos(const Path& path, const Parametric& curve, const Range<float>& window);
    void SetAngle(const Path& path, const Parametric& curve, const Range<float>& window);
    void SetScale(const Path& path, const Parametric& curve, const Range<float>& window);
    void SetPosFunc(const Parametric& curve) { m_pos.curve = curve; }
    void SetAngleFunc(const Parametric& curve) { m_angle.curve = curve; }
    void SetScaleFunc(const Parametric& curve) { m_scale.curve = curve; }
    void SetPosTime(const Range<float>& window) { m_pos.window = window; }
    void SetAngleTime(const Range<float>& window) { m_angle.window = window; }
    void SetScaleTime(const Range<float>& window) { m_scale.window = window; }

    /// Sets the clock to -delay.
    void Start(float delay) { m_time = -delay; }
    void SetTime(float t) { m_time = t; }
    void AddTime(float dt) { m_time += dt; }
    float GetTime() const { return m_time; }

    /// The transform at the current time.
    QEL::Transform Interpolate() const;

private:
    struct Channel {
        Parametric curve;
        Path path;
        Range<float> window;

        void Set(const Vec3& start, const Vec3& end, const Parametric& c, const Range<float>& w);
        void Reset(const Vec3& at);
        Vec3 At(float time) const;
    };

    Channel m_pos, m_angle, m_scale;
    float m_time = 0;
};
