#include "render/ui/Scroller.h"

#include <gtest/gtest.h>

namespace {

constexpr float kStep = 1.0f / 120;

Scroller Make(float min, float max) {
    Scroller s;
    s.Initialize(min, max, 0, 2, 30);
    return s;
}

TEST(Scroller, SpringsBackFromBeyondAnEndAndSlowsInside) {
    Scroller s = Make(0, 1000);
    s.SetPos(1100);
    EXPECT_FLOAT_EQ(s.GetAccel(), (1000 - 1100) * 4 * 30);
    for (int i = 0; i < 240; ++i)
        s.Simulate(kStep);
    EXPECT_NEAR(s.GetPos(), 1000, 1);

    s.SetPos(500);
    s.SetSpeed(500);
    EXPECT_FLOAT_EQ(s.GetAccel(), -2 * 500);
    s.Simulate(kStep);
    EXPECT_NEAR(s.GetSpeed(), 500 - 1000 * kStep, 1e-3);
}

TEST(Scroller, DraggingStopsAtTheOverscrollDistance) {
    Scroller s = Make(0, 1000);
    struct Case {
        float pos, factor;
    };
    for (Case c : {Case{500, 1}, Case{1050, 0.5f}, Case{1100, 0}, Case{1500, 0}, Case{-50, 0.5f}}) {
        s.SetPos(c.pos);
        EXPECT_FLOAT_EQ(s.GetFactor(), c.factor) << c.pos;
    }
    s.SetPos(1100);
    s.AddPos(40);
    EXPECT_FLOAT_EQ(s.GetPos(), 1100);
    // A tiny range still gets one unit of overscroll.
    Scroller tiny = Make(0, 2);
    tiny.SetPos(2.5f);
    EXPECT_FLOAT_EQ(tiny.GetFactor(), 0.5f);
}

TEST(Scroller, TheReleaseSpeedComesFromTheOldestDeltas) {
    Scroller s = Make(0, 1000);
    s.Press(300);
    s.Release(300);
    EXPECT_FLOAT_EQ(s.GetSpeed(), 0) << "a tap leaves one zero delta";
    EXPECT_FALSE(s.HasFocus());

    s.ClearPosHistory();
    for (float d : {1.0f, 2.0f, 3.0f, 4.0f, 5.0f, 60.0f, 70.0f, 80.0f})
        s.AddPos(d);
    s.SetSpeedFromDelta(5, kStep);
    EXPECT_FLOAT_EQ(s.GetSpeed(), 3 / kStep);
}

TEST(Scroller, AFingerMovingUpScrollsForward) {
    Scroller s = Make(0, 1000);
    s.Press(500);
    s.Drag(480);
    s.AddDelta();
    s.Drag(470);
    s.AddDelta();
    EXPECT_FLOAT_EQ(s.GetPos(), 30);
    EXPECT_FLOAT_EQ(s.GetDeltaSum(), 30);
    s.Release(470);
    EXPECT_GT(s.GetSpeed(), 0);
}

} // namespace
