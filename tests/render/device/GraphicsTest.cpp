#include "render/device/Graphics.h"

#include "render/device/Texture.h"
#include "support/DrawTest.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

struct Vertex {
    float x, y, z;
    unsigned char rgba[4];
    float u, v;
};

// Draws one quad straight through the device, corners given in strip order.
class DeviceTest : public DrawTest {
public:
    DeviceTest() {
        vb = graphics->CreateVertexBuffer(64, VertexTraitBuilder<VT_XYZ, VT_COLOR_U32, VT_UV>::GetTraits(), BU_DYNAMIC,
                                          BP_DEFAULT);
        ib = graphics->CreateIndexBuffer(64, 2, BU_DYNAMIC, BP_DEFAULT);
        Clear(0xff0000ff);
    }

    // A quad over pixels [x0, x1) x [y0, y1) at depth z in one colour (0xAARRGGBB).
    void Quad(int state, float x0, float y0, float x1, float y1, float z, std::uint32_t argb, bool flipWinding = false,
              DEPTHTEST depth = DT_OFF) {
        const unsigned char c[4] = {static_cast<unsigned char>(argb >> 16), static_cast<unsigned char>(argb >> 8),
                                    static_cast<unsigned char>(argb), static_cast<unsigned char>(argb >> 24)};
        const float xs[4] = {x0, x1, x0, x1};
        const float ys[4] = {y0, y0, y1, y1};
        auto* vertices = reinterpret_cast<Vertex*>(vb->GetData());
        for (int i = 0; i < 4; ++i) {
            vertices[i] = {
                xs[i], ys[i], z, {c[0], c[1], c[2], c[3]}, static_cast<float>(i & 1), static_cast<float>(i >> 1)};
        }
        vb->Desynchronize(0, 4);
        vb->Synchronize();
        const std::uint16_t strip[6] = {0, 1, 2, 3, 2, 1};
        const std::uint16_t flipped[6] = {0, 2, 1, 3, 1, 2};
        std::memcpy(ib->Lock(0), flipWinding ? flipped : strip, sizeof strip);
        ib->Desynchronize(0, sizeof strip);
        ib->Unlock();
        ib->Synchronize();
        graphics->SetVertexBuffer(vb);
        graphics->SetIndexBuffer(ib);
        graphics->SetShader(state);
        graphics->SetDepthTest(depth);
        graphics->SetTransform(TT_PROJECTION, PixelProjection());
        graphics->DrawPrimitive(PT_TRIANGLELIST, 2, 0, 4, 0, 6);
    }

    VertexBuffer* vb = nullptr;
    IndexBuffer* ib = nullptr;
};

} // namespace

TEST_F(DeviceTest, EveryProgramCompilesAndLinks) {
    ASSERT_EQ(graphics->GetProgramCount(), Graphics::kProgramCount);
    for (int i = 0; i < Graphics::kProgramCount; ++i)
        EXPECT_TRUE(graphics->GetProgram(i).program->IsLinked())
            << Graphics::VertexFile(i) << " + " << Graphics::FragmentFile(i);
    ASSERT_EQ(graphics->GetShaderStateCount(), Shader::Count);
    const Graphics::ShaderState& shiny = graphics->GetShaderState(Shader::LitShiny);
    EXPECT_EQ(shiny.program, &graphics->GetProgram(12));
    EXPECT_TRUE(shiny.block.blend);
    EXPECT_EQ(shiny.block.blendDestination, static_cast<GLenum>(GL_ONE_MINUS_SRC_ALPHA));
    const Graphics::ShaderState& glow = graphics->GetShaderState(Shader::SceneryGlow);
    EXPECT_EQ(glow.program, &graphics->GetProgram(21));
    EXPECT_FALSE(glow.block.blend);
}

// What the main states do with a texture and a vertex colour, drawn over opaque blue.
TEST_F(DeviceTest, StatesBlendAsTheArtExpects) {
    struct Case {
        int state;
        std::uint32_t texel, vertex, expected;
    };
    const Case cases[] = {
        {Shader::Texture, 0xffff0000, 0x80000000, 0xff800080},          // texture through the vertex alpha only
        {Shader::Texture, 0x80ff0000, 0xff00ff00, 0xff80007f},          // its own alpha too; colour ignored
        {Shader::Tint, 0xffffffff, 0xff00ff00, 0xff00ff00},             // white text takes the vertex colour
        {Shader::TextureAddColour, 0xff800000, 0xff008000, 0xff808000}, // vertex colour added
        {Shader::Colour, 0xff000000, 0x80ffffff, 0xff8080ff},           // flat colour, texture ignored
        {Shader::ColourMask, 0x00ffffff, 0xffff0000, 0xff0000ff},       // cut out where the texture is clear
        {Shader::ColourMaskGlow, 0x80ffffff, 0xffff0000, 0xff8000ff},   // the colour through the alpha, added
        {Shader::TextureGlow, 0xffff0000, 0xff000000, 0xffff00ff},      // added onto the blue
        {Shader::TextureOpaque, 0x00ff0000, 0x00000000, 0xffff0000},    // no blending at all
    };
    for (const Case& c : cases) {
        Clear(0xff0000ff);
        auto texture = MakeTexture(1, 1, {c.texel});
        graphics->SetTexture(0, texture.get());
        Quad(c.state, 0, 0, 64, 64, 0, c.vertex);
        EXPECT_TRUE(Near(gl.Pixel(32, 32), c.expected)) << "state " << c.state;
        graphics->SetTexture(0, nullptr);
    }
}

// A quad whose corners run as sprites lay them out (y downward) is clockwise on the screen: that face is drawn,
// the other culled unless the state draws both.
TEST_F(DeviceTest, ClockwiseFacesAreDrawnAndTheOthersCulled) {
    auto white = MakeTexture(1, 1, {0xffffffff});
    graphics->SetTexture(0, white.get());
    Quad(Shader::Colour, 0, 0, 32, 64, 0, 0xffff0000);
    Quad(Shader::Colour, 32, 0, 64, 64, 0, 0xff00ff00, true);
    EXPECT_TRUE(Near(gl.Pixel(16, 32), 0xffff0000));
    EXPECT_TRUE(Near(gl.Pixel(48, 32), 0xff0000ff));
    Quad(Shader::TintTwoSided, 32, 0, 64, 64, 0, 0xff00ff00, true);
    EXPECT_TRUE(Near(gl.Pixel(48, 32), 0xff00ff00));
}

TEST_F(DeviceTest, DepthModesTestAndWriteAsAsked) {
    auto white = MakeTexture(1, 1, {0xffffffff});
    graphics->SetTexture(0, white.get());
    // Written near, then a farther quad that only tests: hidden.
    Quad(Shader::Colour, 0, 0, 32, 64, 0.2f, 0xffff0000, false, DT_TESTWRITE);
    Quad(Shader::Colour, 0, 0, 32, 64, 0.6f, 0xff00ff00, false, DT_TEST);
    EXPECT_TRUE(Near(gl.Pixel(16, 32), 0xffff0000));
    // A quad that only tests leaves no depth behind: what follows at any depth still shows.
    Quad(Shader::Colour, 32, 0, 64, 64, 0.1f, 0xffff0000, false, DT_TEST);
    Quad(Shader::Colour, 32, 0, 64, 64, 0.5f, 0xff00ff00, false, DT_TESTWRITE);
    EXPECT_TRUE(Near(gl.Pixel(48, 32), 0xff00ff00));
    // Without depth nothing is tested.
    Quad(Shader::Colour, 0, 0, 32, 64, 0.9f, 0xffffff00, false, DT_OFF);
    EXPECT_TRUE(Near(gl.Pixel(16, 32), 0xffffff00));
}

TEST_F(DeviceTest, DrawsTheSamePictureAfterTheContextIsRebuilt) {
    auto texture = MakeTexture(2, 1, {0xffff0000, 0xff00ff00});
    graphics->SetTexture(0, texture.get());
    Quad(Shader::Texture, 0, 0, 64, 64, 0, 0xff000000);
    const std::vector<std::uint32_t> before = gl.ReadPixels(0, 0, 64, 64);

    gl.Recreate();
    graphics->Restore();
    EXPECT_EQ(graphics->GetTexture(0), nullptr);
    texture = MakeTexture(2, 1, {0xffff0000, 0xff00ff00});
    Clear(0xff0000ff);
    graphics->SetTexture(0, texture.get());
    Quad(Shader::Texture, 0, 0, 64, 64, 0, 0xff000000);
    EXPECT_EQ(gl.ReadPixels(0, 0, 64, 64), before);
    EXPECT_TRUE(Near(gl.Pixel(16, 32), 0xffff0000, 0x30)); // red on the left, green on the right
    EXPECT_TRUE(Near(gl.Pixel(48, 32), 0xff00ff00, 0x30));
}

TEST_F(DeviceTest, ReadsScreenPixelsFromTheTop) {
    auto white = MakeTexture(1, 1, {0xffffffff});
    graphics->SetTexture(0, white.get());
    Quad(Shader::Colour, 0, 0, 1, 1, 0, 0xffff0000);
    Quad(Shader::Colour, 1, 1, 2, 2, 0, 0xff00ff00);
    unsigned char out[2 * 2 * 3] = {};
    graphics->GetScreenPixels(0, 0, 2, 2, out);
    const unsigned char expected[12] = {255, 0, 0, 0, 0, 255, 0, 0, 255, 0, 255, 0};
    EXPECT_EQ(std::memcmp(out, expected, sizeof out), 0);
}

TEST_F(DeviceTest, DyingTexturesLeaveTheirUnits) {
    auto texture = MakeTexture(1, 1, {0xffffffff});
    auto other = MakeTexture(1, 1, {0xffffffff});
    graphics->SetTexture(0, texture.get());
    graphics->SetTexture(3, texture.get());
    graphics->SetTexture(1, other.get());
    texture.reset();
    EXPECT_EQ(graphics->GetTexture(0), nullptr);
    EXPECT_EQ(graphics->GetTexture(3), nullptr);
    EXPECT_EQ(graphics->GetTexture(1), other.get());
}

TEST_F(DeviceTest, DrawsNothingWithoutBuffers) {
    Graphics fresh;
    fresh.Initialize();
    fresh.SetShader(Shader::Texture);
    fresh.DrawPrimitive(PT_TRIANGLELIST, 2, 0, 4, 0, 6);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    Graphics::Set(graphics.get());
}

TEST_F(DeviceTest, DeletesBuffersWhetherListedOrNot) {
    auto* stray = new IndexBuffer; // made outside the device
    const int before = graphics->GetIndexBuffers().Count();
    graphics->DeleteIndexBuffer(stray);
    EXPECT_EQ(graphics->GetIndexBuffers().Count(), before);
    graphics->DeleteIndexBuffer(ib);
    EXPECT_EQ(graphics->GetIndexBuffers().Count(), before - 1);
    ib = nullptr;
}

TEST_F(DeviceTest, DrawsWith32BitIndices) {
    IndexBuffer* wide = graphics->CreateIndexBuffer(16, 4, BU_DYNAMIC, BP_DEFAULT);
    EXPECT_EQ(wide->GetIndexSize(), 4);
    auto white = MakeTexture(1, 1, {0xffffffff});
    graphics->SetTexture(0, white.get());
    Quad(Shader::Colour, 0, 0, 64, 64, 0, 0xffff0000);            // fills the vertex buffer
    const std::uint32_t indices[9] = {9, 9, 9, 0, 1, 2, 3, 2, 1}; // drawn from the fourth on
    std::memcpy(wide->Lock(0), indices, sizeof indices);
    wide->Desynchronize(0, sizeof indices);
    wide->Unlock();
    wide->Synchronize();
    Clear(0xff0000ff);
    graphics->SetIndexBuffer(wide);
    graphics->DrawPrimitive(PT_TRIANGLELIST, 2, 0, 4, 3, 6);
    EXPECT_TRUE(Near(gl.Pixel(40, 40), 0xffff0000));
}
