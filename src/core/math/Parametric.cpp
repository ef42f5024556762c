#include "core/math/Parametric.h"

#include <cmath>

namespace {

// A sampled approach ends once it is this close to 1 (and, for a spring, this slow).
constexpr float kSettledValue = 0.0001f;
constexpr float kSettledSpeed = 0.001f;
// Curve_bezierX stops refining once its x is this close, or after this many passes.
constexpr float kBezierTolerance = 0.001f;
constexpr int kBezierPasses = 1000;

float Bezier(float t, float c1, float c2) {
    const float s = 1 - t;
    return 3 * s * s * t * c1 + 3 * s * t * t * c2 + t * t * t;
}

} // namespace

void Parametric::InitLinear() {
    m_samples.RemoveAll();
    m_samples.Push(0.0f);
    m_samples.Push(1.0f);
}

void Parametric::InitData(const QEL::Array<float>& samples) {
    m_samples = samples;
}

void Parametric::InitFunc(const std::function<float(float)>& fn, float step) {
    m_samples.RemoveAll();
    if (!(step > 0)) {
        // No step walks from 0 to 1: keep the function's two ends.
        m_samples.Push(fn(0));
        m_samples.Push(fn(1));
        return;
    }
    for (float t = 0; t <= 1 && m_samples.Count() < kMaxSamples; t += step)
        m_samples.Push(fn(t));
}

void Parametric::InitDiffSpeed(float speed, float step) {
    m_samples.RemoveAll();
    float v = 0;
    while (std::fabs(1 - v) > kSettledValue && std::isfinite(v) && m_samples.Count() < kMaxSamples - 1) {
        m_samples.Push(v);
        v = v + (1 - v) * speed * step;
    }
    Finish();
}

void Parametric::InitDiffAccel(float stiffness, float velocity, float damping, float step) {
    m_samples.RemoveAll();
    float v = 0;
    float w = velocity;
    while ((std::fabs(1 - v) > kSettledValue || std::fabs(w) > kSettledSpeed) && std::isfinite(v) && std::isfinite(w) &&
           m_samples.Count() < kMaxSamples - 1) {
        m_samples.Push(v);
        const float acc = (1 - v) * stiffness - w * damping;
        v = v + acc * step * step * 0.5f + w * step;
        w = w + acc * step;
    }
    Finish();
}

// Ends an approach at 1. A run that blew up leaves non-finite samples, which no caller can use: it becomes linear.
void Parametric::Finish() {
    for (float sample : m_samples)
        if (!std::isfinite(sample)) {
            InitLinear();
            return;
        }
    m_samples.Push(1.0f);
}

float Parametric::Interpolate(float x) const {
    const int n = m_samples.Count();
    if (n < 2)
        return x;
    const float a = float(n - 1);
    const float cell = std::trunc(x * a);
    if (!(cell >= 0))
        return x; // below the first segment's reach, or not a number
    const int i = cell >= float(n - 1) ? n - 2 : int(cell);
    const float lo = float(i) / a;
    const float hi = float(i + 1) / a;
    const float u = (x - lo) / (hi - lo);
    return (1 - u) * m_samples[i] + u * m_samples[i + 1];
}

float Curve_bezierX(float x, const Vec2& p1, const Vec2& p2) {
    float t = x;
    for (int pass = 0; pass < kBezierPasses; ++pass) {
        const float g = Bezier(t, p1.x, p2.x);
        t = t + (x - g) * 0.5f;
        if (std::fabs(g - x) <= kBezierTolerance)
            break;
    }
    return Bezier(t, p1.y, p2.y);
}

float Curve_invPow(float x, float p) {
    const float b = std::pow(2.0f, p);
    float s = 1 / b;
    for (int i = 0; i < 5; ++i)
        s = (s + 1) / b;
    const float c = std::pow(x + 1, p);
    return 1 - ((s + 1) / c - s);
}
