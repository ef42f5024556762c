#include "render/device/ViewTransforms.h"

#include "render/device/Graphics.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

void ExpectNear(const Vec3& a, const Vec3& b) {
    EXPECT_NEAR(a.x, b.x, 1e-3f);
    EXPECT_NEAR(a.y, b.y, 1e-3f);
    EXPECT_NEAR(a.z, b.z, 1e-3f);
}

class ViewTransforms : public testing::Test {
protected:
    void SetUp() override { Graphics::SetDisplaySize(576, 1024); }
    void TearDown() override { Graphics::SetDisplaySize(0, 0); }
};

TEST_F(ViewTransforms, TheViewUndoesTheCameraAndCentresTheDisplay) {
    QEL::Camera camera(576, 1024, 1, 1400);
    camera.SetPos({0, 0, -1400});
    QEL::Transform view;
    CalcView(camera, view);
    ExpectNear(view.GetTranslation(), {288, 512, 1400});

    // A turned and scaled camera: a point given in the camera's own axes comes out as those coordinates, moved by
    // half the display.
    QEL::Transform placed;
    placed.RotateZ(0.7f);
    placed.Scale({2, 2, 2});
    placed.SetTranslation({10, -20, 30});
    camera.SetTransform(placed);
    CalcView(camera, view);
    Vec3 p{1, 2, 3};
    placed.TransformPos(p);
    view.TransformPos(p);
    ExpectNear(p, {289, 514, 3});
}

TEST_F(ViewTransforms, ScreenToViewInvertsTheMovedTransform) {
    QEL::Transform result;
    CalcScreenToView(QEL::Transform(), 100, result);
    ExpectNear(result.GetTranslation(), {-288, -512, 100});

    QEL::Transform scaled;
    scaled.Scale({4, 4, 4});
    CalcScreenToView(scaled, 100, result);
    Vec3 corner{1, 1, 1}; // goes to (292, 516, -96) through the moved transform, and back
    Vec3 moved{292, 516, -96};
    result.TransformPos(moved);
    ExpectNear(moved, corner);
}

TEST_F(ViewTransforms, OrthogonalSpansTheDisplayWithYDownwards) {
    QEL::Transform expected;
    expected.OrthoLH(-288, 288, 512, -512, 1, 5000);
    QEL::Transform result;
    CalcOrthogonal(1, 5000, result);
    EXPECT_EQ(result, expected);
    expected.OrthoLH(-50, 50, 20, -20, 1, 10);
    CalcOrthogonal(100, 40, 1, 10, result);
    EXPECT_EQ(result, expected);

    Vec3 top{0, -512, 1}; // the top edge of the display lands at the top of clip space
    CalcOrthogonal(1, 5000, result);
    result.TransformPos(top);
    EXPECT_NEAR(top.y, 1, 1e-5f);
}

} // namespace
