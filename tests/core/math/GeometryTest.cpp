#include "core/math/Geometry.h"

#include <gtest/gtest.h>

TEST(Quadratic, Roots) {
    struct Case {
        float a, b, c;
        int count;
        float r0, r1;
    } cases[] = {
        {1, -3, 2, 2, 1, 2}, {1, 2, 1, 1, -1, 0}, {0, 2, -4, 1, 2, 0},
        {0, 0, 5, 0, 0, 0},  {1, 0, 1, 0, 0, 0},  {-1, 0, 4, 2, -2, 2}, // a negative a still puts the smaller first
    };
    for (const Case& c : cases) {
        Quadratic q;
        EXPECT_EQ(q.Solve(c.a, c.b, c.c), c.count) << c.a << " " << c.b << " " << c.c;
        EXPECT_FLOAT_EQ(q.r0, c.r0);
        EXPECT_FLOAT_EQ(q.r1, c.r1);
    }
}

TEST(Geometry, LineArcIntersectTakesTheNearerCrossing) {
    float t = -1, u = -1;
    ASSERT_TRUE(LineArcIntersect({-2, 0}, {1, 0}, {0, 0}, 1, 0, 2 * QEL::kPi, t, u));
    EXPECT_FLOAT_EQ(t, 1);
    EXPECT_FLOAT_EQ(u, 0.5f);
    // From the centre both crossings are one unit away: the second root, at angle 0, wins the tie.
    ASSERT_TRUE(LineArcIntersect({0, 0}, {1, 0}, {0, 0}, 1, 0, 2 * QEL::kPi, t, u));
    EXPECT_FLOAT_EQ(t, 1);
    EXPECT_FLOAT_EQ(u, 0);
    // A stroke that passes above the circle misses it.
    EXPECT_FALSE(LineArcIntersect({-2, 3}, {1, 0}, {0, 0}, 1, 0, 2 * QEL::kPi, t, u));
    EXPECT_EQ(t, 0);
    EXPECT_EQ(u, 0);
    // Off-centre circle, crossing upwards at its bottom (angle -pi/2 as seen from the centre).
    ASSERT_TRUE(LineArcIntersect({5, -10}, {0, 1}, {5, 5}, 2, 0, 2 * QEL::kPi, t, u));
    EXPECT_FLOAT_EQ(t, 13);
    EXPECT_FLOAT_EQ(u, -0.25f);
}

TEST(Geometry, CircleCollisionTimes) {
    EXPECT_EQ(GetCollisionTime(1, 0, 5, 0, 2, 2), 0);          // overlapping already
    EXPECT_FLOAT_EQ(GetCollisionTime(10, 0, 1, 0, 2, 2), -12); // moving apart: the contact lies in the past
    EXPECT_EQ(GetCollisionTime(10, 0, 0, 1, 2, 2), -1);        // passing by with no contact
    EXPECT_EQ(GetCollisionTime(10, 5, 0, 0, 2, 2), -1);        // not moving
    EXPECT_FLOAT_EQ(GetCollisionTime(10, 0, -2, 0, 2, 2), 4);  // closing at 2 per unit over 8
}

TEST(Geometry, EdgeCollisionTime) {
    Edge floor;
    EXPECT_FLOAT_EQ(floor.Initialize({0, 0}, {10, 0}), 10);
    EXPECT_EQ(floor.normal, (Vec2{0, 1}));
    // Coming down from above the normal side: the edge's normal points up, the circle moves down onto it.
    EXPECT_FLOAT_EQ(GetEdgeCollisionTime({5, 5}, 1, floor, {0, -1}), 4);
    EXPECT_EQ(GetEdgeCollisionTime({5, 0.5f}, 1, floor, {0, -1}), 0); // touching now
    EXPECT_EQ(GetEdgeCollisionTime({5, 5}, 1, floor, {0, 1}), -1);    // moving away
    EXPECT_EQ(GetEdgeCollisionTime({20, 5}, 1, floor, {0, -1}), -1);  // passes beside the edge
}

TEST(Geometry, LinesAndCollisionPoints) {
    Vec2 q1{2, 1};
    float s = -1, t = -1;
    EXPECT_FALSE(LineIntersection({0, 0}, {1, 1}, {1, 0}, q1, s, t));
    EXPECT_EQ(q1, (Vec2{2, 1}));
    EXPECT_EQ(s, 0);

    q1 = {4, 4};
    ASSERT_TRUE(LineIntersection({0, 2}, {4, 2}, {1, 0}, q1, s, t));
    EXPECT_FLOAT_EQ(t, 0.5f);
    EXPECT_FLOAT_EQ(s, 0.625f);
    EXPECT_EQ(q1, (Vec2{2.5f, 2}));

    EXPECT_EQ(GetCollisionPos({1, 1}, 4, {1, 11}), (Vec2{1, 3}));
    EXPECT_EQ(GetCollisionPos({1, 1}, 4, {1, 1}), (Vec2{1, 1}));

    // A segment moving down through the line y = 1 (the x axis pushed up by the radius) is cut there.
    Vec2 b{0, -3};
    ASSERT_TRUE(LineCollision({0, 0}, {1, 0}, 1, {0, 3}, b, t));
    EXPECT_FLOAT_EQ(t, 1.0f / 3);
    EXPECT_EQ(b, (Vec2{0, 1}));
    b = {0, 5}; // moving up, along the normal
    EXPECT_FALSE(LineCollision({0, 0}, {1, 0}, 1, {0, 3}, b, t));
    EXPECT_EQ(t, 0);
    b = {0, 2}; // stops before the line, which lies twice the move away
    EXPECT_FALSE(LineCollision({0, 0}, {1, 0}, 1, {0, 3}, b, t));
    EXPECT_FLOAT_EQ(t, 2);
    EXPECT_EQ(b, (Vec2{0, 2}));
}

TEST(Geometry, SphereAgainstMovingEdge) {
    Edge2 edge;
    edge.start = {0, 0, 0};
    edge.end = {10, 0, 0};
    edge.direction = edge.end - edge.start;
    edge.squaredLength = 100;
    edge.normal = {0, 1, 0};
    float time, param;
    Vec3 push{9, 9, 9};

    EXPECT_EQ(SphereEdgeCollision({5, -3, 0}, {0, 1, 0}, 1, 1, edge, time, param, push), SphereMisses);
    EXPECT_EQ(time, 100);
    EXPECT_EQ(push, Vec3{});

    // Resting on the middle and moving away along the normal.
    EXPECT_EQ(SphereEdgeCollision({5, 1, 0}, {0, 1, 0}, 1, 1, edge, time, param, push), SphereMovesAway);
    EXPECT_EQ(time, 0);
    EXPECT_FLOAT_EQ(param, 0.5f);
    EXPECT_EQ(push, Vec3{});

    // Sunk half into the face and moving into it: pushed out by the overlap.
    EXPECT_EQ(SphereEdgeCollision({2, 0.5f, 0}, {0, -1, 0}, 1, 1, edge, time, param, push), SphereHits);
    EXPECT_EQ(push, (Vec3{0, 0.5f, 0}));

    // Falling from y = 5 by 8 in one step reaches the surface (y = 1) after half of it.
    EXPECT_EQ(SphereEdgeCollision({3, 5, 0}, {0, -4, 0}, 2, 1, edge, time, param, push), SphereHits);
    EXPECT_FLOAT_EQ(time, 0.5f);
    EXPECT_FLOAT_EQ(param, 0.3f);
    // Too slow to get there this step.
    EXPECT_EQ(SphereEdgeCollision({3, 5, 0}, {0, -1, 0}, 1, 1, edge, time, param, push), SphereMisses);

    // Beside the edge, falling past its end point at x = 10 within reach of the radius.
    EXPECT_EQ(SphereEdgeCollision({10.5f, 5, 0}, {0, -8, 0}, 1, 1, edge, time, param, push), SphereHits);
    EXPECT_GT(time, 0.5f);
    EXPECT_LT(time, 0.6f);
    EXPECT_GT(param, 1);
    // Touching that end point and moving away from it.
    EXPECT_EQ(SphereEdgeCollision({10.5f, 0.5f, 0}, {1, 0, 0}, 1, 1, edge, time, param, push), SphereRestsOnEnd);
}
