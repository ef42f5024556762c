/*
 * Checks surfaces in main memory: their row layout, copying, the bounds of their visible pixels,
 * resizing, and filling one from the screen. The first tests need no GL context, and only the
 * capture test runs on the DrawTest fixture. Pixels are written straight into GetData, so the
 * helpers and the expected values depend on each surface's pitch, which can be wider than its
 * pixels.
 */
#include "render/device/Surface.h"

#include "render/device/Capture.h"
#include "support/DrawTest.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

// Needs a surface with 4 bytes per pixel. Rows are found through the pitch, so padding at their
// ends does no harm.
void Put32(Surface& s, int x, int y, std::uint32_t value) {
    std::memcpy(s.GetData() + y * s.GetPitch() + x * 4, &value, 4);
}

// A 24-bit surface whose pixel (x, y) holds the grey value grey(x, y).
template <typename F>
Surface Grey(int width, int height, F grey) {
    Surface s;
    // The pitch is given as exactly 3 x width, without the padding of DefaultPitch, because the
    // loop below finds its rows that way.
    s.Reformat(width, height, 3 * width, PIXELFORMAT::RGB24());
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            std::memset(s.GetData() + y * 3 * width + x * 3, grey(x, y), 3);
    return s;
}

} // namespace

TEST(Surface, RowsHoldWholeGroupsOfFourPixels) {
    // Ten pixels are rounded up to twelve, 12 x 3 = 36 bytes; eight are already whole groups and
    // stay at 24.
    EXPECT_EQ(Surface::DefaultPitch(10, PIXELFORMAT::RGB24()), 36);
    EXPECT_EQ(Surface::DefaultPitch(8, PIXELFORMAT::RGB24()), 24);
    const PIXELFORMAT rgb = PIXELFORMAT::RGB24();
    EXPECT_EQ(rgb.redShift, 16u);
    EXPECT_EQ(rgb.greenShift, 8u);
    EXPECT_EQ(rgb.blueShift, 0u);
    EXPECT_EQ(rgb.alphaShift, 32u);
    Surface s(10, 3, rgb);
    EXPECT_EQ(s.GetPitch(), 36);
    Surface copy = s;
    EXPECT_NE(copy.GetData(), s.GetData());
    EXPECT_EQ(copy.GetPitch(), 36);
}

TEST(Surface, BoundsCoverEveryPixelThatIsNotClear) {
    Surface s(5, 5, PIXELFORMAT::ARGB32());
    std::memset(s.GetData(), 0, static_cast<size_t>(s.GetPitch()) * 5);
    QEL::TRect<int> bounds;
    s.CalculatePixelBounds(bounds);
    // With no visible pixel the result is this fixed rectangle, not an empty one.
    EXPECT_EQ(bounds, (QEL::TRect<int>{-1, -1, 1, 1}));
    Put32(s, 1, 2, 0xff000000);
    Put32(s, 3, 4, 0x01000000);
    Put32(s, 4, 0, 0x00ffffff); // colour without alpha does not count
    s.CalculatePixelBounds(bounds);
    // The rectangle is position and size: columns 1 to 3 and rows 2 to 4 give a width and height
    // of 3. An alpha of 1 is enough to count.
    EXPECT_EQ(bounds, (QEL::TRect<int>{1, 2, 3, 3}));

    std::vector<unsigned char> out(5 * 4 * 5, 0xab);
    // Asks for 50 bytes, two and a half rows of 20. The 0xab fill shows where the copy stopped:
    // byte 39 is overwritten, byte 40 is not.
    s.GetPixels(0, static_cast<int>(5 * 4 * 2.5), out.data());
    EXPECT_EQ(out[2 * 5 * 4], 0xab); // only two whole rows copied
    EXPECT_EQ(out[2 * 5 * 4 - 1], 0);
}

TEST(ResizeImage, BlendsWithinTheSourceAtAnySize) {
    struct Case {
        int w, h, toW, toH;
    };
    // Sources one pixel wide or high have no neighbour to blend with in that direction, and the
    // last cases shrink one side while growing the other.
    const Case cases[] = {{4, 4, 2, 2}, {2, 2, 5, 5}, {1, 1, 3, 3}, {1, 5, 4, 2}, {5, 1, 2, 4}, {3, 7, 6, 3}};
    for (const Case& c : cases) {
        // Values 100..200 everywhere: a blend of them can only land in that range.
        Surface s = Grey(c.w, c.h, [&](int x, int y) { return 100 + (x * 37 + y * 53) % 101; });
        ResizeImage(c.toW, c.toH, s);
        ASSERT_EQ(s.GetWidth(), c.toW);
        // The resized rows are packed, so the loop below can run over all bytes without meeting
        // padding.
        ASSERT_EQ(s.GetPitch(), 3 * c.toW);
        for (int i = 0; i < c.toW * c.toH * 3; ++i) {
            EXPECT_GE(s.GetData()[i], 100) << c.w << "x" << c.h << " to " << c.toW << "x" << c.toH;
            EXPECT_LE(s.GetData()[i], 200);
        }
    }
    // The columns hold 0, 80, 160 and 240. Halving the width steps by two columns, so the second
    // pixel, at byte 3, is 160 and not a mean of its neighbours.
    Surface steps = Grey(4, 1, [](int x, int) { return x * 80; });
    ResizeImage(2, 1, steps); // columns 0 and 2 of the source
    EXPECT_EQ(steps.GetData()[0], 0);
    EXPECT_EQ(steps.GetData()[3], 160);
    Surface same = Grey(3, 3, [](int x, int y) { return x + y; });
    const unsigned char* before = same.GetData();
    ResizeImage(3, 3, same);
    // Resizing to the same size keeps the very same pixel memory.
    EXPECT_EQ(same.GetData(), before);
}

using CaptureTest = DrawTest;

TEST_F(CaptureTest, CapturesScreenRowsFromTheTop) {
    Clear(0xff0000ff);
    glEnable(GL_SCISSOR_TEST);
    // GL counts rows from the bottom, so kHeight - 1 is the top row and the red pixel is the
    // top-left one.
    glScissor(0, kHeight - 1, 1, 1);
    glClearColor(1, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glDisable(GL_SCISSOR_TEST);
    Surface shot;
    EXPECT_TRUE(CaptureScreen(0, 0, 5, 3, shot));
    EXPECT_EQ(shot.GetPitch(), 15);
    EXPECT_EQ(shot.GetFormat().id, PIXELFORMAT::kRGB24);
    const unsigned char* p = shot.GetData();
    // Bytes run red, green, blue: the red corner pixel, then the blue of the clear.
    EXPECT_EQ((std::vector<int>{p[0], p[1], p[2], p[3], p[4], p[5]}), (std::vector<int>{255, 0, 0, 0, 0, 255}));
    EXPECT_FALSE(shot.IsBusy());
}
