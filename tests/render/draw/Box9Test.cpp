#include "render/draw/Box9.h"

#include "render/device/Texture.h"
#include "render/draw/Renderer.h"
#include "support/DrawTest.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// The extent of a box's live vertices: {min x, min y, max x, max y}.
std::array<float, 4> Extent(const Box9& box) {
    std::array<float, 4> e{1e9f, 1e9f, -1e9f, -1e9f};
    for (const QEL::MeshVertex& v : box.GetMeshData().vertices) {
        e[0] = std::min(e[0], v.position.x);
        e[1] = std::min(e[1], v.position.y);
        e[2] = std::max(e[2], v.position.x);
        e[3] = std::max(e[3], v.position.y);
    }
    return e;
}

AnimationData Picture(ITexture* texture, int size) {
    AnimationData a;
    a.Initialize(texture, 0, 0, size, size, 1, 1, 1);
    return a;
}

} // namespace

TEST(Box9, StretchesTheMiddleAndKeepsTheCorners) {
    Box9 button;
    button.Initialize(nullptr, Picture(nullptr, 32), {16, 16}, 8);
    button.SetSize({200, 80});
    EXPECT_EQ(Extent(button), (std::array<float, 4>{-108, -48, 108, 48})); // 216 x 96
    const auto& v = button.GetMeshData().vertices;
    EXPECT_FLOAT_EQ(v[1].position.x - v[0].position.x, 16); // corner column
    EXPECT_FLOAT_EQ(v[2].position.x - v[1].position.x, 184);

    Box9 small;
    small.Initialize(nullptr, Picture(nullptr, 32), {48, 48}, 10);
    small.SetSize({10, 10});
    EXPECT_EQ(Extent(small), (std::array<float, 4>{-48, -48, 48, 48})); // the middle collapses

    button.SetOrigin({0, 0});
    EXPECT_EQ(Extent(button), (std::array<float, 4>{-8, -8, 208, 88}));

    // Set up again, the box starts from its picture's size about its centre, whatever it was given before.
    button.Initialize(nullptr, Picture(nullptr, 32), {16, 16}, 8);
    EXPECT_EQ(Extent(button), (std::array<float, 4>{-24, -24, 24, 24}));
    button.SetSize({200, 80});
    EXPECT_EQ(Extent(button), (std::array<float, 4>{-108, -48, 108, 48}));
}

TEST(Box9, FramesAndFlipsMoveTheWholePicture) {
    AnimationData sheet;
    sheet.Initialize(nullptr, 0, 0, 32, 32, 4, 2, 2);
    sheet.InitFrames(4, 2, 2);
    Box9 box;
    box.Initialize(nullptr, sheet, {4, 4}, 0);
    box.SetFrame(3);
    const auto& v = box.GetMeshData().vertices;
    EXPECT_FLOAT_EQ(v[0].u, 0.5f);
    EXPECT_FLOAT_EQ(v[0].v, 0.5f);
    EXPECT_FLOAT_EQ(v[15].u, 1.0f);
    box.SetFlipX(true);
    EXPECT_FLOAT_EQ(v[0].u, 1.0f);
    EXPECT_FLOAT_EQ(v[3].u, 0.5f);
}

using Box9DrawTest = DrawTest;

// Drawn on screen: the corners come from the picture's corners, the middle from its centre.
TEST_F(Box9DrawTest, DrawsCornersAndCentreFromThePicture) {
    std::vector<std::uint32_t> pixels(16 * 16, 0xff00ff00);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
            pixels[y * 16 + x] = 0xffff0000; // top-left corner red
    auto texture = MakeTexture(16, 16, pixels);
    VertexBuffer* vb = MakeStreamBuffer(256);
    Box9 box;
    box.Initialize(vb, Picture(texture.get(), 16), {4, 4}, 0);
    box.SetSize({48, 40});
    box.SetPos({32, 32, 0});
    Renderer r(256);
    r.SetTransform(TT_PROJECTION, PixelProjection());
    Clear(0xff0000ff);
    box.Render(r);
    r.Render();
    EXPECT_TRUE(Near(gl.Pixel(9, 13), 0xffff0000, 8));  // inside the 4-unit corner at (8, 12)
    EXPECT_TRUE(Near(gl.Pixel(32, 32), 0xff00ff00, 8)); // centre
    EXPECT_TRUE(Near(gl.Pixel(4, 4), 0xff0000ff));      // outside
    EXPECT_TRUE(Near(gl.Pixel(55, 51), 0xff00ff00, 8));
}
