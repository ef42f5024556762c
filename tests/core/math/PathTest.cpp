#include "core/math/Path.h"

#include <gtest/gtest.h>

namespace {

void ExpectNear(const Vec3& a, const Vec3& b, float tolerance = 1e-5f) {
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
    EXPECT_NEAR(a.z, b.z, tolerance);
}

Path Bent() {
    Path p;
    p.AddNode(0, 0, 0);
    p.AddNode(3, 4, 0);
    p.AddNode(3, 4, 12);
    return p;
}

} // namespace

TEST(Path, LengthsAndInterpolation) {
    const Path p = Bent();
    EXPECT_EQ(p.GetNode(1).length, 5);
    EXPECT_EQ(p.GetLength(), 17);
    ExpectNear(p.Interpolate(0.5f), {3, 4, 3.5f});
    ExpectNear(p.Interpolate(-0.1f), {-1.02f, -1.36f, 0});
    ExpectNear(p.Interpolate(1.5f), {3, 4, 20.5f});
    ExpectNear(p.InterpolateN(0.75f), {3, 4, 6}); // half way between the nodes 1 and 2, by index

    Path one;
    one.AddNode(Vec2{2, 3});
    EXPECT_EQ(one.Interpolate(0.7f), (Vec3{2, 3, 0}));
    EXPECT_EQ(Path().Interpolate(0.7f), Vec3{});
    EXPECT_EQ(Path().GetLength(), 0);

    // A segment of zero length gives its first node.
    Path still;
    still.AddNode(1, 1);
    still.AddNode(1, 1);
    EXPECT_EQ(still.Interpolate(0.5f), (Vec3{1, 1, 0}));
}

TEST(Path, InsertNodeRaisesTheLengthsBehind) {
    Path p;
    p.AddNode(3, 4, 0);
    p.AddNode(6, 8, 0);
    p.InsertNode(0, {0, 0, 0});
    ASSERT_EQ(p.GetNodeCount(), 3);
    EXPECT_EQ(p.GetNode(0).length, 0);
    EXPECT_EQ(p.GetNode(1).length, 5);
    EXPECT_EQ(p.GetNode(2).length, 10);

    p.InsertNode(2, {3, 4, 12}); // a detour between (3,4,0) and (6,8,0)
    EXPECT_FLOAT_EQ(p.GetNode(2).length, 17);
    EXPECT_FLOAT_EQ(p.GetNode(3).length, 17 + 13);
    p.InsertNode(99, {6, 8, 1});
    EXPECT_FLOAT_EQ(p.GetLength(), 31);
}

TEST(Path, NearestNodeAndPosition) {
    const Path p = Bent();
    EXPECT_EQ(Path().GetNearestNode({1, 1, 1}), -1);
    EXPECT_EQ(p.GetNearestNode({3, 4, 11}), 2);
    // Beside the middle of the last segment.
    EXPECT_FLOAT_EQ(p.GetNearestPos({3, 9, 6}), 11.0f / 17);
    // Beside the first segment, nearest to node 0: the segment after the first node is searched too.
    EXPECT_FLOAT_EQ(p.GetNearestPos({0.6f + 0.8f, 0.8f - 0.6f, 0}), 1.0f / 17);
    // Before the start of the path, on the line of the first segment.
    EXPECT_EQ(p.GetNearestPos({-3, -4, 0}), 0);
    EXPECT_EQ(p.GetNearestPos({-3, -5, 0}), 0);
    EXPECT_EQ(p.GetNearestPos({3, 4, 40}), 1);
}

TEST(Path, Tangents) {
    Path straight;
    straight.AddNode(0, 0);
    straight.AddNode(2, 0);
    straight.AddNode(5, 0);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(straight.GetNodeTangent(i), (Vec3{1, 0, 0})) << i;

    const Path p = Bent();
    Vec3 t;
    p.GetTangent(2.5f / 17, t); // the middle of the first segment
    ExpectNear(t, {0.6f, 0.8f, 0});
    p.GetTangent(5.0f / 17, t); // the corner: the sum of the two segments' vectors
    ExpectNear(t, {3.0f / 13, 4.0f / 13, 12.0f / 13});
    ExpectNear(p.GetNodeTangent(1), t);

    // A closed square turns at node 0 between the closing side and the first.
    Path square;
    square.AddNode(0, 0);
    square.AddNode(1, 0);
    square.AddNode(1, 1);
    square.AddNode(0, 1);
    square.SetClosed(true);
    ExpectNear(square.GetNodeTangent(0), Vec3{1, -1, 0}.GetNormalized());
    Vec2 flat;
    square.GetTangent(-1, flat); // wraps to 0
    EXPECT_NEAR(flat.x, std::sqrt(0.5f), 1e-5f);
    EXPECT_NEAR(flat.y, -std::sqrt(0.5f), 1e-5f);
}

TEST(Spline, KnotsDegreeAndEnds) {
    Spline s;
    s.SetDegree(9);
    EXPECT_EQ(s.GetDegree(), 6);
    s.SetDegree(-2);
    EXPECT_EQ(s.GetDegree(), 0);
    s.SetDegree(3);

    const Vec3 controls[] = {{0, 0, 0}, {1, 2, 0}, {3, 2, 0}, {4, 0, 0}};
    for (const Vec3& c : controls)
        s.AddControl(c);
    Vec3 p;
    s.Interpolate(0, p);
    EXPECT_EQ(p, controls[0]);
    s.Interpolate(1, p);
    EXPECT_EQ(p, controls[3]);
    // Four controls of a cubic: a Bezier curve; its middle is (1/8)(P0 + 3 P1 + 3 P2 + P3).
    s.Interpolate(0.5f, p);
    ExpectNear(p, {2, 1.5f, 0});
    // The basis functions sum to one inside the range.
    float sum = 0;
    for (int i = 0; i < 4; ++i)
        sum += s.CalcN(i, 3, 0.3f);
    EXPECT_NEAR(sum, 1, 1e-6f);
    // The derivative of the basis matches a finite difference.
    const float h = 1e-3f;
    EXPECT_NEAR(s.CalcDNdt(1, 3, 0.4f), (s.CalcN(1, 3, 0.4f + h) - s.CalcN(1, 3, 0.4f - h)) / (2 * h), 1e-2f);

    Path path;
    path.AddNode(7, 7);
    path.SetClosed(true);
    path.Load(s, 4); // the path made afresh: open, with only the spline's nodes
    EXPECT_EQ(path.GetNodeCount(), 5);
    EXPECT_FALSE(path.IsClosed());
    EXPECT_GT(s.CalcLength(0.01f), VecLength(controls[3] - controls[0]));
    EXPECT_NEAR(s.CalcLength(0.01f), path.GetLength(), 0.2f);

    EXPECT_EQ(s.GetNearestControl(3, 2.5f, 0, 1), 2);
    EXPECT_EQ(s.GetNearestControl(9, 9, 9, 1), -1);
    s.RemoveControl(99); // clamped: the last one goes
    EXPECT_EQ(s.GetControlCount(), 3);
    s.InsertControl(-5, {9, 9, 9});
    EXPECT_EQ(s.GetControl(0), (Vec3{9, 9, 9}));
}

TEST(Spline, LoopingStaysInsideItsControls) {
    Spline s;
    s.SetLoop(true);
    const Vec3 controls[] = {{0, 0, 0}, {4, 0, 0}, {4, 4, 0}, {0, 4, 0}};
    for (const Vec3& c : controls)
        s.AddControl(c);
    EXPECT_EQ(s.GetKnots().Count(), 4 + 2 * 3 + 1);
    for (float t = 0; t <= 1; t += 0.1f) {
        Vec3 p;
        s.Interpolate(t, p);
        EXPECT_GT(p.x, 0) << t;
        EXPECT_LT(p.x, 4) << t;
        EXPECT_GT(p.y, 0) << t;
        EXPECT_LT(p.y, 4) << t;
    }
}
