// Easing curves as data: a Parametric maps 0..1 to a value through equally spaced samples read back by linear
// interpolation.
//
//     Parametric spring;
//     spring.InitDiffAccel(200, 0, 14, 1.0f / 60);   // a damped spring from 0 to 1, sampled once
//     float s = spring.Interpolate(t);                // each frame: one lookup
//
//     Parametric ease;
//     ease.InitFunc([](float x) { return Curve_bezierX(x, {0.25f, 0.1f}, {0.25f, 1}); }, 0.01f);
//
// A curve owns its samples; copies are deep. Sampling always ends: a request that would run on without end (a step
// that is not positive, a spring that never settles) stops at kMaxSamples samples, and a curve whose sampling gave
// no finite values is linear. Interpolation does not clamp: values outside 0..1 extrapolate the end segments.
// Main thread only; nothing fails.
#pragma once

#include "core/containers/Array.h"
#include "core/math/Vector.h"

#include <functional>

class Parametric {
public:
    /// The most samples any Init* call produces.
    static constexpr int kMaxSamples = 1 << 16;

    Parametric() { InitLinear(); }
    Parametric(const Parametric&) = default;
    Parametric& operator=(const Parametric&) = default;
    virtual ~Parametric() = default;

    /// The samples {0, 1}: Interpolate(x) = x.
    void InitLinear();
    /// The samples become a copy of `samples`.
    void InitData(const QEL::Array<float>& samples);
    /// Samples fn(t) for t = 0, step, 2 step, ... while t <= 1 (t accumulated by float addition).
    void InitFunc(const std::function<float(float)>& fn, float step);
    /// An exponential approach to 1: each sample covers the fraction speed x step of what is left.
    void InitDiffSpeed(float speed, float step);
    /// A damped spring from 0 to 1 starting with `velocity`; it may overshoot before it settles.
    void InitDiffAccel(float stiffness, float velocity, float damping, float step);

    /// The value at x, linear between samples. A curve of fewer than two samples returns x.
    virtual float Interpolate(float x) const;

    const QEL::Array<float>& GetSamples() const { return m_samples; }

private:
    void Finish();

    QEL::Array<float> m_samples;
};

/// Cubic Bezier easing through (0, 0), p1, p2, (1, 1): the curve's y where its x equals `x`.
float Curve_bezierX(float x, const Vec2& p1, const Vec2& p2);
/// An ease-out curve with exponent p: 0 at x = 0, 1 - 2^(-7p) at x = 1.
float Curve_invPow(float x, float p);
