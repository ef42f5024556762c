/*
 * Checks curve evaluation against sums worked out by hand, and the sampling of a path through
 * given points.
 */
#include "render/effects/Bezier.h"

#include <gtest/gtest.h>

namespace {

void ExpectNear(Vec3 const& a, Vec3 const& b) {
    EXPECT_NEAR(a.x, b.x, 1e-3f);
    EXPECT_NEAR(a.y, b.y, 1e-3f);
    EXPECT_NEAR(a.z, b.z, 1e-3f);
}

TEST(TBezier, IsTheBernsteinSum) {
    TBezier<Vec3> line;
    line.AddControl({0, 0, 0});
    line.AddControl({10, 20, 0});
    Vec3 p;
    line.Interpolate(0.25f, p);
    ExpectNear(p, {2.5f, 5, 0});

    TBezier<Vec3> cubic;
    for (Vec3 c : {Vec3{0, 0, 0}, Vec3{8, 0, 0}, Vec3{8, 8, 0}, Vec3{16, 8, 8}})
        cubic.AddControl(c);
    cubic.Interpolate(0.5f, p);
    // At one half the four controls weigh 1, 3, 3 and 1 eighths, which gives 8, 4, 1.
    ExpectNear(p, Vec3{(0 + 3 * 8 + 3 * 8 + 16) / 8.0f, (3 * 8 + 8) / 8.0f, 1});
}

TEST(CreateLinePath, SamplesEachSegmentAndEndsOnTheLastPoint) {
    QEL::Array<Vec3> points, out;
    points.Push({0, 0, 0});
    points.Push({100, 0, 0});
    EXPECT_NEAR(CreateLinePath(points, out), 100, 1e-3f);
    ASSERT_EQ(out.Count(), 16);
    ExpectNear(out[0], {0, 0, 0});
    ExpectNear(out.Last(), {100, 0, 0});

    points.Push({100, 100, 0});
    CreateLinePath(points, out);
    // Two segments of 16 samples: the output is replaced, not appended to, or the earlier 16 would
    // make it 48. Sample 16 opens the second segment on the shared point.
    ASSERT_EQ(out.Count(), 32);
    ExpectNear(out[16], {100, 0, 0});
    ExpectNear(out.Last(), {100, 100, 0});
}

TEST(CreateLinePath, CollinearPointsGiveAStraightPath) {
    QEL::Array<Vec3> points, out;
    // The uneven spacing, 50 and then 70, must not make the curve bow sideways.
    for (float x : {0.0f, 50.0f, 120.0f})
        points.Push({x, 10, 0});
    EXPECT_NEAR(CreateLinePath(points, out), 120, 1e-2f);
    for (Vec3 const& p : out)
        EXPECT_NEAR(p.y, 10, 1e-4f);
}

} // namespace
