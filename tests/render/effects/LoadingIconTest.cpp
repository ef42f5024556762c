/*
 * Checks the number, look, movement and drawing of the loading icon's pips. Start or
 * StartGameCenter chooses the set of pips, Simulate advances the time, Frame places and scales the
 * pips from it, and Render queues them while the icon is active.
 */
#include "render/effects/LoadingIcon.h"

#include "render/device/Texture.h"
#include "render/draw/Renderer.h"
#include "render/model/ImageMakers.h"
#include "support/DrawTest.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

class LoadingIconTest : public DrawTest {
public:
    LoadingIconTest() {
        ResourceParams params;
        params.AddParam(L"name", L"loading_pip");
        // The animation is registered before the icon is initialized. release() gives up the
        // texture pointer, so the unique pointer no longer deletes it.
        Singleton<Resources>::GetInstance()->Add(
            new AnimationResource(params, MakeTexture(1, 1, {0xffffffff}).release()));
        icon.Initialize(vb);
    }
    // The resources are a singleton that outlives the fixture, so they are emptied before the next
    // test adds the same name.
    ~LoadingIconTest() override { Singleton<Resources>::GetInstance()->Purge(); }

    VertexBuffer* vb = MakeStreamBuffer(256);
    LoadingIcon icon;
};

} // namespace

TEST_F(LoadingIconTest, SevenPipsWhateverTheRadiusOrFourColouredOnes) {
    for (float radius : {10.0f, 100.0f}) {
        icon.Start(radius);
        EXPECT_TRUE(icon.IsActive());
        ASSERT_EQ(icon.GetPipCount(), LoadingIcon::kRingPips);
        EXPECT_FLOAT_EQ(icon.GetPip(0).GetSize().x, 0.8f * radius);
        EXPECT_EQ(icon.GetPip(0).GetShader(), Shader::Texture);
    }
    icon.StartGameCenter(10);
    ASSERT_EQ(icon.GetPipCount(), LoadingIcon::kColouredPips);
    EXPECT_EQ(icon.GetPip(3).GetColor(), 0xFFBD2FF3u);
    EXPECT_FLOAT_EQ(icon.GetPip(3).GetSize().x, 20);
    EXPECT_EQ(icon.GetPip(3).GetShader(), Shader::ColourMask);
    icon.Stop();
    EXPECT_FALSE(icon.IsActive());
}

TEST_F(LoadingIconTest, AWaveOfSizeRunsAroundTheRing) {
    icon.SetPos({32, 32, 0});
    icon.Start(20);
    icon.Frame();
    // The first pip sits an eighth of a half turn below the right and is full size; the wave shrinks the others.
    const float angle = -3.14159265f / 8;
    EXPECT_NEAR(icon.GetPip(0).GetPos().x, 32 + 20 * std::cos(angle), 1e-4);
    // Screen y grows downwards, hence the minus: the pip's centre is near 50.5, 39.7, which is why
    // the pixel at 50, 39 is read later.
    EXPECT_NEAR(icon.GetPip(0).GetPos().y, 32 - 20 * std::sin(angle), 1e-4);
    EXPECT_FLOAT_EQ(icon.GetPip(0).GetScale().x, 1);
    EXPECT_LT(icon.GetPip(6).GetScale().x, 0.55f);
    for (int i = 0; i < icon.GetPipCount(); ++i) {
        EXPECT_GE(icon.GetPip(i).GetScale().x, 0.5f);
        EXPECT_FLOAT_EQ(icon.GetPip(i).GetOpacity(), 0.85f);
    }
    // A quarter of the wave's period later the first pip has begun to shrink.
    icon.Simulate(1);
    icon.Frame();
    EXPECT_NEAR(icon.GetPip(0).GetScale().x, 0.75f, 1e-5);

    Renderer r(256);
    r.SetTransform(TT_PROJECTION, PixelProjection());
    Clear(0xff0000ff);
    icon.Render(r);
    r.Render();
    EXPECT_TRUE(Near(gl.Pixel(50, 39), 0xffd8d8ff, 8)); // white at 0.85 over blue
    EXPECT_TRUE(Near(gl.Pixel(32, 32), 0xff0000ff));    // the ring is hollow

    icon.Stop();
    // Render leaves the batches queued, so without this the ring from before would be drawn again.
    r.Clear();
    Clear(0xff0000ff);
    icon.Render(r);
    r.Render();
    EXPECT_TRUE(Near(gl.Pixel(50, 39), 0xff0000ff));
}
