// Small animation helpers of the puzzle screen, its dialogs and the game scene: a key track between two values, the
// screen shake and the multi-pass shuffle.
//
//     ParamAnim rise(0.0f, 40.0f, 0.2f, 0.6f);     // from 0 at 0.2 s to 40 at 0.6 s
//     rise.curve.InitDiffAccel(300, 0, 12, 1.0f / 60);
//     float y = rise.Interpolate<float>(time);
//
//     ShakeScreen(3, 1, 0);                         // 3 units, fading over one second, now
//     Vec3 offset = GetShakeOffset();                // added to the camera while the shake runs
//
//     ShuffleArray(gRng, letters, 7);               // repeatable for a keyed generator
//
// Plain data and process-wide shake globals; main thread only; nothing fails.
#pragma once

#include "core/containers/Array.h"
#include "core/math/Parametric.h"
#include "core/math/Vector.h"
#include "core/system/RNG.h"

#include <utility>

/// A value moving from `from` to `to` between the times `start` and `end` along `curve`.
struct ParamAnim {
    Vec3 from;
    Vec3 to;
    float start = 0;
    float end = 0;
    Parametric curve;

    ParamAnim() = default;
    ParamAnim(float fromValue, float toValue, float startTime, float endTime)
        : from{fromValue, 0, 0}, to{toValue, 0, 0}, start(startTime), end(endTime) {}
    ParamAnim(const Vec3& fromValue, const Vec3& toValue, float startTime, float endTime)
        : from(fromValue), to(toValue), start(startTime), end(endTime) {}

    /// The value at time t: `from` until `start`, `to` from `end` on (a float track uses x only).
    template <typename T>
    T Interpolate(float t) const;

private:
    float Progress(float t) const;
};

template <>
inline Vec3 ParamAnim::Interpolate<Vec3>(float t) const {
    const float c = Progress(t);
    return from * (1 - c) + to * c;
}

template <>
inline float ParamAnim::Interpolate<float>(float t) const {
    const float c = Progress(t);
    return from.x * (1 - c) + to.x * c;
}

/// Amplitude in world units, duration and time since the shake began (negative during its delay), in seconds.
extern float gShakeR;
extern float gShakeDuration;
extern float gShakeTime;

/// Starts a shake of `amplitude` that fades over `duration` after `delay` seconds.
void ShakeScreen(float amplitude, float duration, float delay);
/// The camera offset of the running shake; zero when none runs.
Vec3 GetShakeOffset();

/// `passes` times over the array: swaps each element in order with one drawn from the whole array.
template <typename T>
void ShuffleArray(IRNG& rng, QEL::Array<T>& items, int passes) {
    const int count = items.Count();
    if (count == 0)
        return;
    for (int pass = 0; pass < passes; ++pass)
        for (int j = 0; j < count; ++j) {
            const auto k = int(rng.GenerateU32(0, uint32_t(count - 1)));
            std::swap(items[j], items[k]);
        }
}
