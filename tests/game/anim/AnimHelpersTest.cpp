/*
 * Checks value tracks over time, the fading screen shake and the seeded shuffle. The shake keeps
 * its state in globals, so its test sets gShakeTime by hand instead of letting frames pass. The
 * other tests work on local objects.
 */
#include "game/anim/AnimHelpers.h"

#include <gtest/gtest.h>

#include <cmath>

TEST(ParamAnim, HoldsItsEndsAndFollowsItsCurve) {
    const ParamAnim track(2.0f, 12.0f, 1, 3);
    EXPECT_EQ(track.Interpolate<float>(0), 2);
    EXPECT_EQ(track.Interpolate<float>(1), 2);
    // Time 1.5 is a quarter of the way from 1 to 3, so the value is 2 + 0.25 * 10 = 4.5.
    EXPECT_FLOAT_EQ(track.Interpolate<float>(1.5f), 4.5f);
    EXPECT_EQ(track.Interpolate<float>(3), 12);
    EXPECT_EQ(track.Interpolate<float>(50), 12);

    // Start and end coincide, so there is no span to divide by: time 2 still gives the first
    // value, and any later time the last.
    const ParamAnim jump(Vec3{0, 0, 0}, Vec3{1, 2, 3}, 2, 2);
    EXPECT_EQ(jump.Interpolate<Vec3>(2), (Vec3{0, 0, 0}));
    EXPECT_EQ(jump.Interpolate<Vec3>(2.0001f), (Vec3{1, 2, 3}));

    ParamAnim spring(0.0f, 10.0f, 0, 1);
    spring.curve.InitDiffAccel(300, 0, 12, 1.0f / 60);
    float peak = 0;
    for (float t = 0; t <= 1; t += 0.01f)
        peak = std::max(peak, spring.Interpolate<float>(t));
    EXPECT_GT(peak, 10); // a spring passes its target before settling
    // A copy has to carry the spring settings of the curve, not only the end values.
    const ParamAnim copy = spring;
    EXPECT_EQ(copy.Interpolate<float>(0.3f), spring.Interpolate<float>(0.3f));
}

TEST(ScreenShake, FadesOverItsDuration) {
    EXPECT_EQ(GetShakeOffset(), Vec3{});
    ShakeScreen(3, 1, 0.5f);
    EXPECT_EQ(GetShakeOffset(), Vec3{}); // still waiting
    gShakeTime = 0.1f;
    const Vec3 early = GetShakeOffset();
    // A tenth of the one-second shake has passed, so the strength is 3 * (1 - 0.1) = 2.7. The axes
    // swing at different rates.
    EXPECT_FLOAT_EQ(early.x, 2.7f * std::sin(72.25663f * 0.1f));
    EXPECT_FLOAT_EQ(early.y, 2.7f * std::cos(91.106186f * 0.1f));
    float lastBound = 3;
    for (float t = 0.05f; t < 1; t += 0.05f) {
        gShakeTime = t;
        const Vec3 o = GetShakeOffset();
        const float bound = (1 - t) * 3;
        EXPECT_LE(std::fabs(o.x), bound + 1e-5f);
        EXPECT_LE(std::fabs(o.y), bound + 1e-5f);
        EXPECT_LT(bound, lastBound);
        lastBound = bound;
    }
    gShakeTime = 1;
    EXPECT_EQ(GetShakeOffset(), Vec3{});
}

TEST(ShuffleArray, DrawsCountTimesPassesAndKeepsTheElements) {
    RNGTwister rng;
    rng.SetKey(9);
    QEL::Array<int> items;
    ShuffleArray(rng, items, 7);
    items.Push(4);
    ShuffleArray(rng, items, 7);
    EXPECT_EQ(items[0], 4);
    EXPECT_EQ(rng.GetGenerationCount(), 0u); // a one-element range draws nothing

    for (int i = 1; i < 6; ++i)
        items.Push(4 + i);
    ShuffleArray(rng, items, 7);
    // Seven passes over six elements make 42 draws, one per element and pass.
    EXPECT_EQ(rng.GetGenerationCount(), 7u * 6);
    // The order is random, so the sum of 39 stands in for it and shows up a lost or doubled
    // element.
    int sum = 0;
    for (int v : items)
        sum += v;
    EXPECT_EQ(sum, 4 + 5 + 6 + 7 + 8 + 9);

    // The same key gives the same order.
    RNGTwister again;
    // The shuffles of zero and one element drew nothing, so both generators start the six-element
    // shuffle from the same state.
    again.SetKey(9);
    QEL::Array<int> twin;
    for (int i = 0; i < 6; ++i)
        twin.Push(4 + i);
    ShuffleArray(again, twin, 7);
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(twin[i], items[i]);
}
