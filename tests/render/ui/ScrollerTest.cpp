/*
 * Checks the motion of a scroll position and the scroll bar that shows it. Beyond an end the
 * position is pulled back by a spring, while inside the range its speed is braked. A drag feeds
 * Press, Drag and AddDelta in turn, and Release turns the recorded deltas into a speed. The bar
 * works out its thumb when rendered, so its sizes are read after that.
 */
#include "render/ui/Scroller.h"

#include "render/draw/Renderer.h"
#include "render/ui/ScrollBar.h"
#include "support/DrawTest.h"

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
    // 100 past the end gives -100 * 120 = -12000, back towards the range. The 240 steps below make
    // two seconds for it to settle.
    EXPECT_FLOAT_EQ(s.GetAccel(), (1000 - 1100) * 4 * 30);
    for (int i = 0; i < 240; ++i)
        s.Simulate(kStep);
    EXPECT_NEAR(s.GetPos(), 1000, 1);

    s.SetPos(500);
    s.SetSpeed(500);
    EXPECT_FLOAT_EQ(s.GetAccel(), -2 * 500);
    s.Simulate(kStep);
    // Braking of 1000 over 1/120 of a second takes off about 8.3, leaving about 491.7.
    EXPECT_NEAR(s.GetSpeed(), 500 - 1000 * kStep, 1e-3);
}

TEST(Scroller, DraggingStopsAtTheOverscrollDistance) {
    Scroller s = Make(0, 1000);
    struct Case {
        float pos, factor;
    };
    // The factor falls from 1 at an end to 0 at 100 beyond it, so 1050 and -50 both give a half.
    // Farther out it stays 0 and does not turn negative.
    for (Case c : {Case{500, 1}, Case{1050, 0.5f}, Case{1100, 0}, Case{1500, 0}, Case{-50, 0.5f}}) {
        s.SetPos(c.pos);
        EXPECT_FLOAT_EQ(s.GetFactor(), c.factor) << c.pos;
    }
    s.SetPos(1100);
    // The factor scales the movement, and at 1100 it is 0, so none of the 40 gets through.
    s.AddPos(40);
    EXPECT_FLOAT_EQ(s.GetPos(), 1100);
    // A tiny range still gets one unit of overscroll.
    Scroller tiny = Make(0, 2);
    // A tenth of the range, as above, would be only 0.2. With the minimum of 1, a position 0.5
    // past the end is half way.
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
    // The five oldest average (1 + 2 + 3 + 4 + 5) / 5 = 3 per step. The last five would give 43.8,
    // so a jerk late in the drag would show.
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
    // The touch coordinate falls by 20 and then by 10 while the position grows by the same 30.
    EXPECT_FLOAT_EQ(s.GetPos(), 30);
    EXPECT_FLOAT_EQ(s.GetDeltaSum(), 30);
    s.Release(470);
    EXPECT_GT(s.GetSpeed(), 0);
}

} // namespace

namespace {

using ScrollBarTest = DrawTest;

TEST_F(ScrollBarTest, TheThumbShowsTheVisibleShareAndNeverGetsTiny) {
    struct Case {
        float max;
        float pos;
        bool shown;
        float thumb, at;
    };
    // A track 1000 long at y 0; without a picture the caps are empty and the middle is the whole thumb. Beyond
    // the end the thumb shrinks with the overscroll and stays at the end.
    for (Case c : {Case{500, 0, false, 0, 0}, Case{5000, 0, true, 200, 0}, Case{100000, 0, true, 128, 0},
                   Case{5000, 2000, true, 200, 400}, Case{5000, 9000, true, 128, 872}}) {
        ScrollBar bar;
        bar.Initialize(nullptr);
        bar.SetBounds(10, 0, 12, 1000);
        // The thumb's share is the track over the range: 1000 / 5000 of 1000 is 200, and position
        // 2000 puts it at 400. A range of 100000 would give 10, which is raised to 128. A range of
        // 500 fits the track, so no bar is shown. At the end the smallest thumb starts at 1000 -
        // 128 = 872.
        bar.SetRange(0, c.max);
        bar.SetScrollPos(c.pos);
        Renderer renderer{64};
        bar.Render(renderer);
        EXPECT_EQ(bar.IsShown(), c.shown) << c.max;
        if (!c.shown)
            continue;
        Sprite const& thumb = bar.GetThumb().GetPiece(1);
        EXPECT_FLOAT_EQ(thumb.GetSize().y, c.thumb) << c.max << " at " << c.pos;
        EXPECT_NEAR(thumb.GetPos().y, c.at, 0.01f) << c.max << " at " << c.pos;
    }
}

} // namespace
