/*
 * Tests how sampled curves are built and read, and how Motion uses them to move, scale and turn
 * over time. A Parametric spreads its samples evenly over 0 to 1 and joins them with straight
 * segments; formulas and simulated speeds or springs are other ways to fill the samples. Motion
 * turns the current time into a fraction of each channel's window, clamps it, and passes it
 * through the channel's curve. Much of the testing goes to input that could make sampling run on
 * forever or produce values that are not finite.
 */
#include "core/math/Motion.h"
#include "core/math/Parametric.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <utility>

namespace {

Parametric FromSamples(std::initializer_list<float> values) {
    QEL::Array<float> samples;
    for (float v : values)
        samples.Push(v);
    Parametric curve;
    curve.InitData(samples);
    return curve;
}

} // namespace

TEST(Parametric, InterpolatesSamplesAndExtrapolatesTheEnds) {
    const Parametric linear;
    for (float x : {-3.0f, -0.5f, 0.0f, 0.3f, 1.0f, 2.5f})
        EXPECT_FLOAT_EQ(linear.Interpolate(x), x);

    // A single sample makes no segment, so the curve acts as the identity and the 7 is never
    // returned.
    const Parametric one = FromSamples({7});
    EXPECT_EQ(one.Interpolate(0.4f), 0.4f);

    // Three samples make two segments, each half a unit wide: x = 0.25 lies half way along the
    // first, giving 0.5. At 1.25 the position is 2.5 segments, so the falling second one continues
    // to 1 - 1.5 = -0.5.
    const Parametric hat = FromSamples({0, 1, 0});
    EXPECT_FLOAT_EQ(hat.Interpolate(0.5f), 1);
    EXPECT_FLOAT_EQ(hat.Interpolate(0.25f), 0.5f);
    EXPECT_FLOAT_EQ(hat.Interpolate(0.75f), 0.5f);
    EXPECT_FLOAT_EQ(hat.Interpolate(1.25f), -0.5f);   // the last segment goes on
    EXPECT_FLOAT_EQ(hat.Interpolate(-0.25f), -0.5f);  // the first one too, back to -1/2 of a segment
    EXPECT_FLOAT_EQ(hat.Interpolate(-0.75f), -0.75f); // below -1/2: x itself
    EXPECT_TRUE(std::isnan(hat.Interpolate(std::numeric_limits<float>::quiet_NaN())));

    const Parametric copy = hat;
    EXPECT_FLOAT_EQ(copy.Interpolate(0.5f), 1);
}

TEST(Parametric, SamplingFromFormulas) {
    Parametric curve;
    // Samples are taken at 0, 0.25, 0.5, 0.75 and 1, both ends included, so index 2 holds 0.5
    // squared.
    curve.InitFunc([](float t) { return t * t; }, 0.25f);
    ASSERT_EQ(curve.GetSamples().Count(), 5);
    EXPECT_FLOAT_EQ(curve.GetSamples()[2], 0.25f);
    EXPECT_FLOAT_EQ(curve.GetSamples()[4], 1);

    // Each step closes half of the remaining gap to 1. After 13 steps the gap is about 0.00012,
    // still above the limit; after 14 it is about 0.00006, so that value may not appear before the
    // final exact 1.
    curve.InitDiffSpeed(0.5f, 1);
    const QEL::Array<float>& s = curve.GetSamples();
    EXPECT_EQ(s[0], 0);
    EXPECT_EQ(s[1], 0.5f);
    EXPECT_EQ(s[2], 0.75f);
    EXPECT_EQ(s.Last(), 1);
    for (int i = 0; i + 1 < s.Count(); ++i)
        EXPECT_GT(std::fabs(1 - s[i]), 0.0001f);

    curve.InitDiffAccel(300, 0, 12, 1.0f / 60);
    float peak = 0;
    for (float v : curve.GetSamples())
        peak = std::max(peak, v);
    EXPECT_GT(peak, 1.0f); // an underdamped spring overshoots
    EXPECT_EQ(curve.GetSamples().Last(), 1);
}

TEST(Parametric, SamplingEndsForAnyArgument) {
    // Each case would defeat a plain loop that waits to arrive at 1. Adding 1e-9 to a float near 1
    // changes nothing, as neighbours there are about 6e-8 apart. A speed of 3 multiplies the gap
    // by -2 at each step, giving 0, 3, -3, 9 and so on.
    struct Case {
        const char* what;
        std::function<void(Parametric&)> init;
    } cases[] = {
        {"no step", [](Parametric& c) { c.InitFunc([](float t) { return t; }, 0); }},
        {"negative step", [](Parametric& c) { c.InitFunc([](float t) { return t; }, -1); }},
        {"step lost in rounding", [](Parametric& c) { c.InitFunc([](float t) { return t; }, 1e-9f); }},
        {"speed that never closes", [](Parametric& c) { c.InitDiffSpeed(0, 1); }},
        {"speed that diverges", [](Parametric& c) { c.InitDiffSpeed(3, 1); }},
        {"spring without damping", [](Parametric& c) { c.InitDiffAccel(100, 0, 0, 0.01f); }},
        {"spring that explodes", [](Parametric& c) { c.InitDiffAccel(1e6f, 0, 0, 1); }},
    };
    for (const Case& c : cases) {
        Parametric curve;
        c.init(curve);
        const QEL::Array<float>& s = curve.GetSamples();
        // Whatever the arguments, at least one segment must remain, the count must stay within the
        // cap, and no overflow may reach the samples.
        EXPECT_GE(s.Count(), 2) << c.what;
        EXPECT_LE(s.Count(), Parametric::kMaxSamples) << c.what;
        for (float v : s)
            ASSERT_TRUE(std::isfinite(v)) << c.what;
    }
    // The comparison also rules out NaN, which is unequal to itself.
    EXPECT_EQ(Curve_bezierX(0.5f, {3, 0}, {-2, 1}), Curve_bezierX(0.5f, {3, 0}, {-2, 1})); // ends, whatever it gives
    Curve_bezierX(std::numeric_limits<float>::quiet_NaN(), {0, 0}, {1, 1});
}

TEST(Parametric, CurveFunctions) {
    // 0.125 is exact in binary, so this loop does reach x = 1. Steps of 0.05 gather rounding
    // errors, which is why the end of the second curve is checked separately.
    for (float x = 0; x <= 1; x += 0.125f)
        EXPECT_NEAR(Curve_bezierX(x, {0, 0}, {1, 1}), x, 0.001f) << x;
    float lowest = 0;
    for (float x = 0; x <= 1; x += 0.05f)
        lowest = std::min(lowest, Curve_bezierX(x, {0.75f, -1}, {1, 1}));
    EXPECT_LT(lowest, 0);
    EXPECT_NEAR(Curve_bezierX(1, {0.75f, -1}, {1, 1}), 1, 0.001f);

    for (float p : {0.5f, 2.0f, 8.0f})
        EXPECT_NEAR(Curve_invPow(0, p), 0, 1e-6f) << p;
    // The curve stops about 0.00006 short of 1, and the tolerance is tight enough to tell the two
    // apart.
    EXPECT_NEAR(Curve_invPow(1, 2), 1 - std::pow(2.0f, -14.0f), 1e-6f);
    EXPECT_GT(Curve_invPow(0.2f, 4), 0.5f); // eases out: most of the way early
}

TEST(Motion, ChannelsFollowTheirWindows) {
    Motion m;
    // With no channel set, the result is the identity at any time, even a negative one.
    for (float t : {-1.0f, 0.0f, 0.5f, 9.0f}) {
        m.SetTime(t);
        EXPECT_EQ(m.Interpolate(), QEL::Transform());
    }

    m.SetPos({0, 0, 0}, {10, 20, 0}, Parametric(), {1, 2});
    m.Start(0.5f);
    EXPECT_EQ(m.Interpolate().GetTranslation(), (Vec3{0, 0, 0}));
    m.SetTime(1.5f);
    EXPECT_EQ(m.Interpolate().GetTranslation(), (Vec3{5, 10, 0}));
    // The time is now 6.5, far past the window. The default curve would extrapolate, so it is
    // Motion's clamping that holds the end position.
    m.AddTime(5);
    EXPECT_EQ(m.Interpolate().GetTranslation(), (Vec3{10, 20, 0}));

    m.SetScale({1, 1, 1}, {3, 3, 3}, Parametric(), {0, 1});
    m.SetAngle({0, 0, 0}, {0, 0, QEL::kPi}, Parametric(), {0, 1});
    // Half way through both windows the scale is 1 + 0.5 * 2 = 2 and the angle is pi / 2.
    m.SetTime(0.5f);
    const QEL::Transform t = m.Interpolate();
    // Half a turn about Z and twice the size: the X axis points along -Y, two units long.
    EXPECT_NEAR(t[0], 0, 1e-5f);
    EXPECT_NEAR(t[1], -2, 1e-5f);
    EXPECT_NEAR(t[10], 2, 1e-5f);

    // An empty window jumps at its start.
    m.SetPosTime({3, 3});
    m.SetTime(3);
    EXPECT_EQ(m.Interpolate().GetTranslation(), (Vec3{10, 20, 0}));
    m.SetTime(2.9f);
    EXPECT_EQ(m.Interpolate().GetTranslation(), (Vec3{0, 0, 0}));

    // A reversed window runs from its end back to its start and is clamped like any other.
    m.SetPosTime({2, 1});
    // The fraction is (time - 2) / (1 - 2): 0.5 gives 1.5, clamped to 1; 1.5 gives 0.5; 3 gives
    // -1, clamped to 0.
    for (auto [time, expected] : {std::pair{0.5f, Vec3{10, 20, 0}}, {1.5f, Vec3{5, 10, 0}}, {3.0f, Vec3{0, 0, 0}}}) {
        m.SetTime(time);
        EXPECT_EQ(m.Interpolate().GetTranslation(), expected) << time;
    }
}
