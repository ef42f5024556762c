// Opaque pictures go to the GPU in 5-6-5 with an ordered dither: the ends of each channel stay exact, and over
// the dither's 4 x 4 cells a flat colour averages back to itself.
#include "platform/gl/Textures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

constexpr int kSide = 4;

// A flat 4 x 4 picture of one colour, opaque.
std::vector<unsigned char> Flat(unsigned char r, unsigned char g, unsigned char b) {
    std::vector<unsigned char> rgba;
    for (int i = 0; i < kSide * kSide; ++i)
        rgba.insert(rgba.end(), {r, g, b, 255});
    return rgba;
}

// The mean of one channel of the dithered cells, back in 0..255.
double Mean(std::vector<std::uint16_t> const& packed, int shift, int max) {
    double sum = 0;
    for (std::uint16_t p : packed)
        sum += ((p >> shift) & max) * 255.0 / max;
    return sum / static_cast<double>(packed.size());
}

TEST(Dither, KeepsTheEndsExactAndFlatColoursOnAverage) {
    struct Case {
        unsigned char r, g, b;
    };
    for (const Case c : {Case{0, 0, 0}, Case{255, 255, 255}, Case{128, 128, 128}, Case{13, 200, 77}, Case{250, 3, 129},
                         Case{36, 90, 99}}) {
        const std::vector<std::uint16_t> packed = gl::Texture2D::DitherTo565(Flat(c.r, c.g, c.b).data(), kSide, kSide);
        ASSERT_EQ(packed.size(), static_cast<size_t>(kSide * kSide));
        // One step of five bits is 8.2 of 255, of six bits 4: the average lands well within one step.
        EXPECT_NEAR(Mean(packed, 11, 31), c.r, 2.1) << int(c.r);
        EXPECT_NEAR(Mean(packed, 5, 63), c.g, 1.1) << int(c.g);
        EXPECT_NEAR(Mean(packed, 0, 31), c.b, 2.1) << int(c.b);
    }
    EXPECT_EQ(gl::Texture2D::DitherTo565(Flat(0, 0, 0).data(), kSide, kSide)[5], 0x0000);
    EXPECT_EQ(gl::Texture2D::DitherTo565(Flat(255, 255, 255).data(), kSide, kSide)[10], 0xFFFF);
}

} // namespace
