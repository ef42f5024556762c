/*
 * Draws a lit, reflecting mesh to the screen and compares the pixels with values worked out by
 * hand, then checks how the effect host passes calls on to its effects. The drawing test goes from
 * mesh data and an animation through UIMesh into a Renderer, whose uniforms carry the light and
 * the cube map and whose Render call puts the batch on the screen. The host test needs no GL
 * context, but it switches the game's global pause state and has to switch it back.
 */
#include "core/system/FrameTime.h"
#include "render/device/Texture.h"
#include "render/draw/Renderer.h"
#include "render/ui/EffectUI.h"
#include "support/DrawTest.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// A square of one unit in the mesh layout of the lit buffers, facing the camera.
QEL::MeshData UnitSquare() {
    QEL::MeshData d;
    for (int i = 0; i < 4; ++i) {
        QEL::MeshVertex& v = d.vertices.Push();
        v = QEL::MeshVertex{};
        // Bit 0 of the index is x and bit 1 is y, so vertex 2 is (0, 1). UVs follow the same
        // pattern.
        v.position = {static_cast<float>(i & 1), static_cast<float>(i >> 1), 0};
        v.normal = {0, 0, -1};
        v.u = static_cast<float>(i & 1);
        v.v = static_cast<float>(i >> 1);
        v.colour = QEL::MeshData::kWhite;
    }
    // Two triangles sharing the edge 1-2, both wound the same way; a face wound the other way
    // could be culled.
    for (int i : {0, 1, 2, 3, 2, 1})
        d.indices.Push(i);
    return d;
}

} // namespace

using LitMeshTest = DrawTest;

// The coin's program: the texture lit by the ambient and diffuse light, and half of the reflection map in the
// texture's colour, as metal reflects.
TEST_F(LitMeshTest, LightsTheCoinAndReflectsTheCubeMap) {
    TempDir dir;
    std::string faces[6];
    for (int i = 0; i < 6; ++i) {
        faces[i] = dir.File("face" + std::to_string(i) + ".png");
        // All six faces have one colour, blue 200, so the reflected direction cannot change the
        // expected pixel.
        WritePixelPng(faces[i], 0xff0000c8);
    }
    TextureCubeGL cube;
    ASSERT_TRUE(cube.CreateFromFiles(faces));
    // Five good files and one that does not exist: a single missing face fails the whole cube.
    std::string missing[6] = {faces[0], faces[1], dir.File("none.png"), faces[3], faces[4], faces[5]};
    TextureCubeGL broken;
    EXPECT_FALSE(broken.CreateFromFiles(missing));

    auto grey = MakeTexture(1, 1, {0xff808080});
    // The lit program needs normals, so this buffer has them between position and colour.
    VertexBuffer* lit = graphics->CreateVertexBuffer(
        256, VertexTraitBuilder<VT_XYZ, VT_NORMAL, VT_COLOR_U32, VT_UV>::GetTraits(), BU_STREAM, BP_DEFAULT);
    const QEL::MeshData square = UnitSquare();
    UIMesh coin;
    coin.SetVertexBuffer(lit);
    coin.SetMeshData(&square);
    AnimationData anim;
    anim.Initialize(grey.get(), 0, 0, 1, 1, 1, 1, 1);
    coin.SetAnimation(anim);
    coin.SetShader(Shader::LitShiny);
    coin.SetSize({32, 32});
    coin.SetPos({16, 16, 0});

    // On the 255 scale 0.481 is 123 = 0x7b and 0.677 is 173 = 0xad. The order of the cases
    // matters: the first null runs before any map was set and shows no reflection, the last runs
    // after the cube and still shows it.
    struct Case {
        ITexture* map;
        std::uint32_t expected;
    };
    // 0.502 x (0.6 + 0.4 x 0.894) = 0.481; blue is 0.502 x (0.958 + 0.5 x 200 / 255) = 0.677.
    // A map that cannot be drawn from is skipped: the program keeps the one it was given before.
    const Case cases[] = {{nullptr, 0xff7b7b7b}, {&cube, 0xff7b7bad}, {nullptr, 0xff7b7bad}};
    for (const Case& c : cases) {
        Renderer r(256);
        r.SetTransform(TT_PROJECTION, PixelProjection());
        r.uniforms.SetUniform("u_fogMin", 3900.0f);
        r.uniforms.SetUniform("u_fogMax", 4000.0f);
        r.uniforms.SetUniform("u_fogPower", 2.0f);
        // A unit vector. Against the square's normal (0, 0, -1) its z part gives the 0.894 of the
        // diffuse term.
        r.uniforms.SetUniform("u_lightDir", Vec3{-0.4472136f, 0, 0.8944272f});
        r.uniforms.SetUniform("u_lightAmbient", Vec3{0.6f, 0.6f, 0.6f});
        r.uniforms.SetUniform("u_lightDiffuse", Vec3{0.4f, 0.4f, 0.4f});
        r.uniforms.SetUniform("u_lightSpecular", Vec3{1, 1, 1});
        r.uniforms.SetUniform("u_specPower", 40.0f);
        // At zero opacity the highlight adds nothing, which is why the sums above have no specular
        // term.
        r.uniforms.SetUniform("u_specOpacity", 0.0f);
        r.uniforms.SetUniform("u_reflectOpacity", 0.5f);
        QEL::Transform tilt;
        tilt.RotateX(static_cast<float>(M_PI / 4));
        r.uniforms.SetUniform("u_reflectMatrix", tilt);
        r.uniforms.SetUniform("u_cubeMap", c.map);
        Clear(0xff000000);
        coin.Render(r);
        r.Render();
        EXPECT_TRUE(Near(gl.Pixel(32, 32), c.expected, 3)) << "case " << (&c - cases);
        EXPECT_TRUE(Near(gl.Pixel(8, 8), 0xff000000)); // 32 units wide from (16, 16)
        // Rewinds only after r.Render() has drawn, because the next pass writes its vertices over
        // these.
        lit->ResetStream();
    }
}

namespace {

// Counts the calls that reach it, so a test can tell which ones the host passed on.
class CountingEffect : public Effect {
public:
    void Simulate(float) override { ++steps; }
    void Frame() override { ++frames; }
    void Render(Renderer&) override { ++draws; }
    int steps = 0, frames = 0, draws = 0;
};

} // namespace

TEST(EffectUI, HostsEachEffectOnceAndHoldsThemWhilePaused) {
    EffectUI host;
    CountingEffect a;
    host.AddEffect(&a);
    host.AddEffect(&a);
    EXPECT_EQ(host.GetEffectCount(), 1);
    // While paused, Simulate is held back but Frame still goes through. The single step counted
    // comes from the call after the pause ends; had the second AddEffect registered the effect
    // twice, it would be 2.
    PauseGame(true);
    host.Simulate(0.1f);
    host.Frame();
    PauseGame(false);
    host.Simulate(0.1f);
    EXPECT_EQ(a.steps, 1);
    EXPECT_EQ(a.frames, 1);
}
