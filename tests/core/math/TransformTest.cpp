/*
 * Checks vector, rectangle, transform and camera math against values worked by hand, or by undoing
 * an operation and expecting the input back. Points are row vectors, so in a product the left
 * transform acts first. The camera cases share one setup, a 576 by 1024 view placed 1400 in front
 * of the plane z = 0, where at scale 1 a world unit covers one pixel.
 */
#include "core/math/Transform.h"

#include "core/math/Camera.h"
#include "core/math/Rect.h"

#include <gtest/gtest.h>

#include <cmath>

using QEL::Transform;

namespace {

void ExpectNear(const Vec3& a, const Vec3& b, float tolerance = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
    EXPECT_NEAR(a.z, b.z, tolerance);
}

// Takes the point by value because TransformPos writes its result into its argument; the caller's
// point stays intact for the comparison, and calls can be nested.
Vec3 Moved(const Transform& t, Vec3 p) {
    t.TransformPos(p);
    return p;
}

} // namespace

TEST(Vector, NormalizeReturnsTheLengthAndLeavesTinyVectorsAlone) {
    Vec3 v{3, 4, 0};
    EXPECT_FLOAT_EQ(v.Normalize(), 5);
    ExpectNear(v, {0.6f, 0.8f, 0}, 1e-7f);

    Vec3 zero;
    EXPECT_EQ(zero.Normalize(), 0);
    EXPECT_EQ(zero, Vec3{});
    // Squared length 1e-16 is below 2^-52: untouched, and the squared length comes back.
    Vec3 tiny{1e-8f, 0, 0};
    EXPECT_FLOAT_EQ(tiny.Normalize(), 1e-16f);
    EXPECT_EQ(tiny.x, 1e-8f);
    // Below the threshold the two differ: Normalize keeps the tiny vector, GetNormalized gives
    // zero.
    EXPECT_EQ(tiny.GetNormalized(), Vec3{});
    EXPECT_EQ((Vec2{0, -2}).GetNormalized(), (Vec2{0, -1}));
}

TEST(Vector, CrossDotAndAngle) {
    EXPECT_EQ(VecCross(Vec3{1, 0, 0}, Vec3{0, 1, 0}), (Vec3{0, 0, 1}));
    Vec3 a{1, 2, 3};
    VecCross(a, a, Vec3{0, 0, 1}); // the result may alias an operand
    // y is 3 * 0 - 1 * 1 = -1. Storing the new x = 2 before computing y would give -2.
    EXPECT_EQ(a, (Vec3{2, -1, 0}));
    EXPECT_EQ(VecDot(Vec3{1, 2, 3}, Vec3{4, 5, 6}), 32);
    EXPECT_FLOAT_EQ(VecAngle(0, 1), QEL::kPi / 2);
    EXPECT_FLOAT_EQ(VecAngle(0, -1), -QEL::kPi / 2);
    // The zero vector falls in with negative y, unlike atan2(0, 0), which is 0.
    EXPECT_FLOAT_EQ(VecAngle(0, 0), -QEL::kPi / 2);
    EXPECT_FLOAT_EQ(VecAngle(-1, 0), QEL::kPi);
}

TEST(Rect, UnionCoversBoth) {
    QEL::TRect<float> r{0, 0, 1, 1};
    r.Union({2, -1, 1, 1});
    // Fields are x, y, width, height: x runs from 0 to 3 and y from -1 to 1, hence a size of 3 by
    // 2.
    EXPECT_EQ(r, (QEL::TRect<float>{0, -1, 3, 2}));
    // A rectangle without size still counts as a point and stretches the union.
    QEL::TRect<float> point{5, 5, 0, 0};
    point.Union({1, 7, 0, 0});
    EXPECT_EQ(point, (QEL::TRect<float>{1, 5, 4, 2}));
}

TEST(Transform, InvertMatrixUndoesAFullMatrixAndLeavesASingularOneAlone) {
    Transform t;
    // The 0.5 lies in the fourth column, so an affine inverse would not do. The determinant is -9.
    const float values[16] = {2, 0, 1, 0, 0, 3, 0, 0, 1, 0, 1, 0.5f, 4, 5, 6, 1};
    for (int i = 0; i < 16; ++i)
        t[i] = values[i];
    Transform inverse = t;
    inverse.InvertMatrix();
    // t x inverse is the identity; check through a full 4 x 4 product.
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) {
            float sum = 0;
            for (int k = 0; k < 4; ++k)
                sum += t[r * 4 + k] * inverse[k * 4 + c];
            EXPECT_NEAR(sum, r == c ? 1 : 0, 1e-5f) << r << ", " << c;
        }

    Transform zero;
    for (float& e : zero.m)
        e = 0;
    Transform same = zero;
    same.InvertMatrix();
    EXPECT_EQ(same, zero);
}

TEST(Transform, GetInverseOfScaledRotatedAxesUndoesPoints) {
    Transform t;
    t.RotateZ(0.7f);
    t.RotateX(-0.3f);
    t.Scale({2, 2, 2});
    t.SetTranslation({5, -6, 7});
    t[3] = 0.25f; // not part of the affine inverse
    const Transform inverse = t.GetInverse();
    EXPECT_NEAR(VecLength(inverse.GetRow(0)), 0.5f, 1e-6f);
    EXPECT_EQ(inverse[3], 0);
    EXPECT_EQ(inverse[15], 1);
    const Vec3 p{1.5f, -2, 9};
    ExpectNear(Moved(inverse, Moved(t, p)), p);

    Transform inPlace = t;
    inPlace.Invert();
    // Invert leaves the fourth column as it was, where GetInverse resets it to 0, 0, 0, 1.
    EXPECT_EQ(inPlace[3], 0.25f);
    ExpectNear(Moved(inPlace, Moved(t, p)), p);
}

TEST(Transform, RotationsAndComposition) {
    Transform t;
    t.RotateZ(QEL::kPi / 2);
    // The X axis row turns to -Y about the Z row.
    ExpectNear(t.GetRow(0), {0, -1, 0}, 1e-6f);
    // Tolerance 0: a turn about Z must not touch the Z row at all.
    ExpectNear(t.GetRow(2), {0, 0, 1}, 0);

    Transform about;
    about.Rotate({0, 0, 1}, QEL::kPi / 2);
    for (int i = 0; i < 16; ++i)
        EXPECT_NEAR(about[i], t[i], 1e-6f);

    Transform move;
    move.SetTranslation({10, 0, 0});
    const Transform both = t * move; // first rotate, then move
    // (1, 0, 0) turns to (0, -1, 0), then moves by 10. The other order would give (0, -11, 0).
    ExpectNear(Moved(both, {1, 0, 0}), {10, -1, 0}, 1e-6f);
    Transform copy = t;
    move.TransformTransform(copy);
    EXPECT_EQ(copy, both);
}

TEST(Transform, OrthoAndColumnMajor) {
    Transform o;
    o.OrthoLH(-288, 288, 512, -512, 0, 10);
    // Bottom is 512 and top -512, so y grows downwards; depth 0 to 10 maps to -1 to 1.
    ExpectNear(Moved(o, {288, -512, 10}), {1, 1, 1});
    ExpectNear(Moved(o, {-288, 512, 0}), {-1, -1, -1});

    float columns[16];
    for (int i = 0; i < 16; ++i)
        columns[i] = float(i);
    Transform t;
    t.SetColumnMajorMatrix(columns);
    EXPECT_EQ(t[1], 4);  // row 0, column 1
    EXPECT_EQ(t[12], 3); // row 3, column 0
}

TEST(Camera, UICameraMapsWorldToScreenAndBack) {
    QEL::Camera cam(576, 1024, 1, 1400);
    cam.SetPos({0, 0, -1400});
    const Vec3 centre = cam.WorldToScreen({0, 0, 0});
    EXPECT_NEAR(centre.x, 288, 1e-3f);
    EXPECT_NEAR(centre.y, 512, 1e-3f);
    // The way back lands on the plane z = 0, so the points sent round below all have z = 0.
    ExpectNear(cam.ScreenToWorld(0, 0), {-288, -512, 0}, 1e-3f);
    for (const Vec3& p : {Vec3{100, -40, 0}, Vec3{-288, 512, 0}, Vec3{3.5f, 7.25f, 0}}) {
        const Vec3 s = cam.WorldToScreen(p);
        ExpectNear(cam.ScreenToWorld(s.x, s.y), p, 1e-3f);
    }
    const Vec3 shifted = cam.WorldToScreen({100, -40, 0});
    EXPECT_NEAR(shifted.x, 388, 1e-3f);
    EXPECT_NEAR(shifted.y, 472, 1e-3f);

    // Two pixels per world unit halve the visible area.
    QEL::Camera zoomed(576, 1024, 2, 1400);
    zoomed.SetPos({0, 0, -1400});
    // 288 + 10 * 2 = 308.
    EXPECT_NEAR(zoomed.WorldToScreen({10, 0, 0}).x, 308, 1e-3f);
    EXPECT_EQ(zoomed.GetViewMax(), (Vec3{144, 256, 0}));
}

TEST(Camera, OcclusionFlags) {
    QEL::Camera cam(576, 1024, 1, 1400);
    cam.SetPos({0, 0, -1400});
    auto placed = [](Vec3 at) {
        Transform t;
        t.SetTranslation(at);
        return t;
    };
    const Vec2 centred{0.5f, 0.5f}, size{100, 100};
    struct Case {
        Vec3 at;
        int flags;
    } cases[] = {
        {{0, 0, -1400}, 0},
        {{-500, 0, -1400}, QEL::OccludedLeft},
        {{500, 0, -1400}, QEL::OccludedRight},
        {{0, -700, -1400}, QEL::OccludedAbove},
        {{-500, 700, -1400}, QEL::OccludedLeft | QEL::OccludedBelow},
        {{0, 0, -4000}, QEL::OccludedBehind}, // the 2D box sits one view depth beyond its placement
    };
    for (const Case& c : cases)
        EXPECT_EQ(cam.CalcOcclusion(placed(c.at), centred, size), c.flags) << c.at.x << ", " << c.at.y;

    const Vec3 box{100, 100, 100};
    // The Vec3 overload takes the placement as it is, without the added view depth: z from -3050
    // to -2950 is behind the camera at -1400.
    EXPECT_EQ(cam.CalcOcclusion(placed({0, 0, -3000}), Vec3{0.5f, 0.5f, 0.5f}, box), QEL::OccludedBehind);
    EXPECT_EQ(cam.CalcOcclusion(placed({0, 0, 0}), Vec3{0.5f, 0.5f, 0.5f}, box), 0);
    EXPECT_EQ(cam.CalcOcclusion(placed({-600, 0, 0}), Vec3{0.5f, 0.5f, 0.5f}, box), QEL::OccludedLeft);
}
