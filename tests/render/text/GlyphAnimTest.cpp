/*
 * Checks that GetGlyphAnim describes a glyph's texture rectangle as a still animation, and gives
 * empty data for a character without a glyph or a null font.
 */
#include "render/text/GlyphAnim.h"

#include "render/text/TestTexture.h"

#include <gtest/gtest.h>

TEST(GlyphAnim, ShowsTheGlyphsRectangleAsOneFrame) {
    FixtureFont file = FixtureFont::Latin();
    file.glyphs.push_back({'Q', 10, 9, 13, 0.25f, 0.5f, 0.375f, 0.75f});
    TestTexture texture(256, 256);
    const auto font = LoadFixture(file, &texture);

    const AnimationData q = GetGlyphAnim(font.get(), L'Q');
    EXPECT_EQ(q.texture, &texture);
    EXPECT_FLOAT_EQ(q.u, 0.25f);
    EXPECT_FLOAT_EQ(q.v, 0.5f);
    // The glyph's two corners become a start and an extent: 0.375 - 0.25 = 0.125.
    EXPECT_FLOAT_EQ(q.du, 0.125f);
    EXPECT_FLOAT_EQ(q.dv, 0.25f);
    EXPECT_EQ(q.width, 9);
    EXPECT_EQ(q.height, 13);
    EXPECT_EQ(q.frames * q.framesX * q.framesY, 1);

    EXPECT_EQ(GetGlyphAnim(font.get(), L'~').width, 0); // no glyph: the empty default
    const AnimationData none = GetGlyphAnim(nullptr, L'Q');
    EXPECT_EQ(none.texture, nullptr);
    EXPECT_EQ(none.frames, 0);
}
