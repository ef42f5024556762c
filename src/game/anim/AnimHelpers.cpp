#include "game/anim/AnimHelpers.h"

#include <cmath>

float gShakeR = 3;
float gShakeDuration = 1;
float gShakeTime = 10; // long past: no shake at start-up

namespace {
// Angular rates of the shake's two axes, 23 pi and 29 pi per second.
constexpr float kShakeRateX = 72.25663f;
constexpr float kShakeRateY = 91.106186f;
} // namespace

float ParamAnim::Progress(float t) const {
    float u = 0;
    if (t <= start)
        u = 0;
    else if (t - start >= end - start)
        u = 1;
    else
        u = (t - start) / (end - start);
    return curve.Interpolate(u);
}

void ShakeScreen(float amplitude, float duration, float delay) {
    gShakeTime = -delay;
    gShakeDuration = duration;
    gShakeR = amplitude;
}

Vec3 GetShakeOffset() {
    if (!(gShakeTime > 0 && gShakeTime < gShakeDuration))
        return {};
    const float a = (1 - gShakeTime / gShakeDuration) * gShakeR;
    return {a * std::sin(kShakeRateX * gShakeTime), a * std::cos(kShakeRateY * gShakeTime), 0};
}
