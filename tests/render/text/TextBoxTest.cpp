/*
 * Renders short texts through a TextBox and checks the quads it produces, as vertices in the
 * stream buffer, as batches and as pixels read back. The fixture prepares font, buffer, shader and
 * box size; a test sets the text, and box.Render writes the quads and hands batches to the
 * renderer. Tests that look at pixels go through Draw, which also runs the renderer, while
 * vertices and batch counts can be read after box.Render alone.
 */
#include "render/text/TextBox.h"

#include "render/device/Texture.h"
#include "render/draw/Renderer.h"
#include "render/text/FontFixture.h"
#include "render/text/TestTexture.h"
#include "support/DrawTest.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

constexpr std::uint32_t kWhite = 0xFFFFFFFF;
constexpr std::uint32_t kBlack = 0xFF000000;

// Text drawn in pixel units: every glyph of the fixture is an 8 x 12 box one unit right of and two below its pen,
// cut from an all-white texture.
class TextBoxTest : public DrawTest {
protected:
    TextBoxTest() {
        FixtureFont file = FixtureFont::Latin();
        file.metrics[0] = 0; // line 0 at the top of the box
        for (FixtureGlyph& g : file.glyphs) {
            g.uA = g.vA = 0;
            g.uB = g.vB = 1;
        }
        font = LoadFixture(file, texture.get());
        box.Initialize(vb, font.get(), TextFormat::Left);
        box.SetShader(Shader::Tint);
        box.SetSize({64, 64});
    }

    // Vertices written into the buffer, quad by quad, as the text box laid them out.
    Sprite::Vertex const& Vertex(int i) const { return reinterpret_cast<Sprite::Vertex const*>(vb->GetData())[i]; }
    // A quad is two triangles, hence six indices. The sum covers the batches gathered since the
    // last clear, so repeated renders add up.
    int Quads() const {
        int indices = 0;
        for (Renderer::RenderData const& batch : renderer.GetBatches())
            indices += batch.indexCount;
        return indices / 6;
    }
    void Draw() {
        Clear(kBlack);
        renderer.SetTransform(TT_PROJECTION, PixelProjection());
        box.Render(renderer);
        renderer.Render();
    }

    // The font holds a bare pointer to this texture, so the texture is declared first and
    // destroyed after the font.
    std::unique_ptr<Texture> texture = MakeTexture(4, 4, std::vector<std::uint32_t>(16, kWhite));
    std::unique_ptr<BitMapFont> font;
    VertexBuffer* vb = MakeStreamBuffer(1024);
    Renderer renderer{4096};
    TextBox box;
};

TEST_F(TextBoxTest, DrawsOneQuadPerVisibleGlyph) {
    box.SetPos({10, 10, 0});
    box.SetText(L"a b");
    Draw();
    EXPECT_EQ(Quads(), 2) << "the space takes no quad";
    ASSERT_EQ(renderer.GetBatches().Count(), 1) << "glyphs share one batch";
    EXPECT_EQ(renderer.GetBatches()[0].textures[0], texture.get());
    // A quad has four vertices: 0 is the top left corner, 3 the bottom right, and 4 begins the
    // next quad.
    EXPECT_FLOAT_EQ(Vertex(0).x, 10 + 1);
    EXPECT_FLOAT_EQ(Vertex(0).y, 10 + 2);
    EXPECT_FLOAT_EQ(Vertex(3).x, 10 + 1 + 8);
    EXPECT_FLOAT_EQ(Vertex(3).y, 10 + 2 + 12);
    EXPECT_FLOAT_EQ(Vertex(4).x, 10 + 15 + 1) << "'b' after 10 for 'a' and 5 for the space";
    EXPECT_TRUE(Near(gl.Pixel(14, 18), kWhite));
    // 'a' covers x from 11 to 19 and 'b' from 26 to 34, so 22 lies in the gap.
    EXPECT_TRUE(Near(gl.Pixel(22, 18), kBlack)) << "nothing between the letters";
    EXPECT_TRUE(Near(gl.Pixel(29, 18), kWhite));
}

TEST_F(TextBoxTest, DrawsOnlyTheRangeAndOnlyNonBlankCharacters) {
    struct Case {
        wchar_t const* text;
        int first, count, quads;
    };
    // A first of -1 stands for no range. The count of 100 runs past the text and is cut to the
    // three letters from index 2 on.
    for (Case c : {Case{L"abcde", 2, 100, 3}, Case{L"abcde", -1, 0, 5}, Case{L"ab\tc\n", -1, 0, 3},
                   Case{L" \x3000 ", -1, 0, 0}}) {
        // Without this the quads of the case before would be counted again.
        renderer.Clear();
        box.SetText(c.text);
        if (c.first >= 0)
            box.EnableTextRange(c.first, c.count);
        else
            box.DisableTextRange();
        box.Render(renderer);
        EXPECT_EQ(Quads(), c.quads) << testing::PrintToString(std::wstring(c.text));
    }
}

TEST_F(TextBoxTest, SlotsColourSingleCharactersAndFollowTheOpacity) {
    box.SetText(L"abcdefghij");
    box.SetColor(0xFF00FF00);
    box.SetSlotColor(3, 2, 0xFFFF0000);
    EXPECT_EQ(box.GetSlotCount(), 2);
    box.SetOpacity(0.5f);
    Draw();
    // Reads the colour in memory order: red, green, blue, alpha. An opacity of 0.5 turns alpha 255
    // into 127.5, which is cut to 127.
    auto rgba = [](Sprite::Vertex const& v) {
        unsigned char const* b = reinterpret_cast<unsigned char const*>(&v.color);
        return std::vector<int>{b[0], b[1], b[2], b[3]};
    };
    // Vertex 4 * i is the first of character i. The slots cover characters 3 and 4, so their
    // neighbours 2 and 5 keep the box's green.
    EXPECT_EQ(rgba(Vertex(4 * 2)), (std::vector<int>{0, 255, 0, 127}));
    EXPECT_EQ(rgba(Vertex(4 * 3)), (std::vector<int>{255, 0, 0, 127}));
    EXPECT_EQ(rgba(Vertex(4 * 4 + 3)), (std::vector<int>{255, 0, 0, 127}));
    EXPECT_EQ(rgba(Vertex(4 * 5)), (std::vector<int>{0, 255, 0, 127}));
}

TEST_F(TextBoxTest, OriginShiftsAndCharScaleGrowsAboutTheGlyph) {
    box.SetSize({200, 50});
    box.SetOrigin({0.5f, 0.5f});
    box.SetText(L"a");
    // The glyph's centre is at (1 + 4, 2 + 6) in the box, and the box is centred on its position.
    const Vec3 centre = box.GetGlyphPos(0);
    EXPECT_FLOAT_EQ(centre.x, 5 - 100);
    EXPECT_FLOAT_EQ(centre.y, 8 - 25);

    box.SetCharScale({2, 2});
    box.Render(renderer);
    // At scale 2 the 8 x 12 glyph measures 16 x 24, so its edges lie 8 and 12 from the unchanged
    // centre.
    EXPECT_FLOAT_EQ(Vertex(0).x, centre.x - 8);
    EXPECT_FLOAT_EQ(Vertex(3).y, centre.y + 12);
}

TEST_F(TextBoxTest, ANewFrameOfTheStreamBufferMapsAgain) {
    box.SetText(L"ab");
    box.Render(renderer);
    EXPECT_EQ(vb->GetMaps().Count(), 1);
    box.Render(renderer);
    EXPECT_EQ(vb->GetMaps().Count(), 1) << "a valid range is kept";
    // The reset ends the validity of the box's range, so the next render has to map a new one.
    vb->ResetStream();
    box.Render(renderer);
    EXPECT_EQ(vb->GetMaps().Count(), 1);
    // The renderer was not cleared in between: three renders of two glyphs.
    EXPECT_EQ(Quads(), 6);
}

} // namespace
