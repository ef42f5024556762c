/*
 * Checks a wipe that covers the view with a wave of tiles, uncovers it again and closes by itself.
 * It opens under an element like a dialog, taking the focus and swallowing input until it is done.
 * The first two tests step it with Simulate and read its state and the clocks of its tiles. The
 * drawing test runs it through the element tree and looks at the pixels, and it needs the tile
 * picture registered before the wipe is opened.
 */
#include "render/ui/Transition.h"

#include "core/resources/Resources.h"
#include "render/device/Texture.h"
#include "render/draw/Renderer.h"
#include "render/model/ImageMakers.h"
#include "render/ui/ViewArea.h"
#include "support/DrawTest.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace {

constexpr float kStep = 1.0f / 120;

TEST(Transition, CoversTheViewOnceThenClosesItselfAndSwallowsInputMeanwhile) {
    gMinPos = Vec3{-288, -512, 0};
    gMaxPos = Vec3{288, 512, 0};
    UIElement root;
    UIElement screen;
    root.AddChild(&screen, UIElement::kDefaultFlags);
    root.SetInputFocus(&screen);
    Transition wipe;
    wipe.Open(&root);
    EXPECT_EQ(wipe.GetTileCount(), 7 * 17);
    EXPECT_EQ(root.GetInputFocus(), &wipe);
    EXPECT_EQ(wipe.ProcessMessage(InputMessage{InputMessage::TouchPressed, 0, 10, 10}), 1);

    // -1 stands for "has not happened", and would fail the time checks below.
    float covered = -1;
    float closed = -1;
    float peakCover = 0;
    // t starts at one step so that it matches the time the wipe has lived after each Simulate. The
    // limit of 2 seconds ends the loop even if the wipe never closes.
    for (float t = kStep; t < 2 && closed < 0; t += kStep) {
        wipe.Simulate(kStep);
        peakCover = std::max(peakCover, wipe.GetCoverOpacity());
        // Only the first covered step is kept, as the wipe may stay covered for many.
        if (wipe.IsCovered() && covered < 0)
            covered = t;
        if (!wipe.IsOpen())
            closed = t;
    }
    // The tolerance of 0.02 is a little over two steps of 1/120.
    EXPECT_NEAR(covered, 0.8f, 0.02f);
    EXPECT_NEAR(closed, 1.24f, 0.02f);
    EXPECT_FLOAT_EQ(peakCover, 1);
    EXPECT_FLOAT_EQ(wipe.GetCoverOpacity(), 0) << "the shade has lifted again";
    EXPECT_EQ(root.GetInputFocus(), &screen) << "the wipe gives the focus back like a dialog";
}

TEST(Transition, TheWaveStartsAtTheLastRowAndTheFirstColumn) {
    gMinPos = Vec3{-288, -512, 0};
    gMaxPos = Vec3{288, 512, 0};
    Transition wipe;
    wipe.Open(nullptr);
    const int columns = 7;
    // Tiles are stored row by row, so the last row's first tile has the index 16 * 7 + 0 = 112.
    auto clock = [&](int row, int column) { return wipe.GetTile(row * columns + column).clock; };
    // A greater clock means a tile is further along, so the last row leads the first one and the
    // first column leads the last.
    EXPECT_GT(clock(16, 0), clock(0, 0));
    EXPECT_GT(clock(16, 0), clock(16, 6));
    EXPECT_FLOAT_EQ(clock(0, 0), -0.15f);
}

} // namespace

namespace {

// A view of 160 x 240 units centred on the origin, drawn one pixel per unit.
class TransitionDrawing : public DrawTest {
protected:
    TransitionDrawing() : DrawTest(160, 240) {
        gMinPos = Vec3{-80, -120, 0};
        gMaxPos = Vec3{80, 120, 0};
        vb = MakeStreamBuffer(1024);
        // Points the shared stream at this test's buffer, which Draw resets for each picture.
        VB::pGameVB = vb;
        // Three 100 x 100 frames side by side: the plain, shaded and dark diamonds.
        std::vector<std::uint32_t> pixels;
        for (int y = 0; y < 100; ++y)
            for (int x = 0; x < 300; ++x)
                pixels.push_back(x < 100 ? kPlain : x < 200 ? kShaded : kDark);
        texture = MakeTexture(300, 100, pixels);
        ResourceParams params;
        params.AddParam(L"name", L"transition");
        auto* animation = new AnimationResource(params, nullptr);
        AnimationData frames;
        // Cuts the 300 x 100 texture into three frames of 100 x 100, one for each colour painted
        // above.
        frames.Initialize(texture.get(), 0, 0, 100, 100, 3, 3, 1);
        animation->SetData(frames);
        Singleton<Resources>::GetInstance()->Add(animation);
    }
    // This body runs before the members are destroyed, so the registry lets go of the picture
    // while its texture still exists.
    ~TransitionDrawing() override { Singleton<Resources>::GetInstance()->Purge(); }
    void Draw() {
        vb->ResetStream();
        renderer.Clear();
        Clear(0xFF000000);
        QEL::Transform projection;
        // Bottom is 120 and top is -120, so y grows downwards and the view's corner (-80, -120)
        // lands on pixel (0, 0).
        projection.OrthoLH(-80, 80, 120, -120, -1000, 1000);
        renderer.SetTransform(TT_PROJECTION, projection);
        root.RenderAll(renderer);
        renderer.Render();
    }
    // Each of the three colours has one channel at 0xE0 and two at 0x40, so any tile can be known
    // by its brightest channel.
    static constexpr std::uint32_t kPlain = 0xFFE04040;
    static constexpr std::uint32_t kShaded = 0xFF40E040;
    static constexpr std::uint32_t kDark = 0xFF4040E0;
    VertexBuffer* vb = nullptr;
    std::unique_ptr<Texture> texture;
    Renderer renderer{4096};
    UIElement root;
    Transition wipe;
};

TEST_F(TransitionDrawing, TheTilesCoverEveryPixelOfTheViewOnceCovered) {
    wipe.Open(&root);
    // Stops at the first covered step, before the tiles begin to clear the view again.
    while (!wipe.IsCovered())
        root.SimulateAll(kStep);
    Draw();
    gl.SavePng(::testing::TempDir() + "transition_covered.png");
    // Every pixel shows a tile (or, along the seams, a blend of two); none shows the dark view through a gap.
    int uncovered = 0;
    for (std::uint32_t p : gl.ReadPixels(0, 0, 160, 240)) {
        // An even blend of two tiles still has 0x90 in its brightest channel, above the limit of
        // 0x80. A tile blended evenly with the black view has only 0x70 and is counted as a gap.
        const std::uint32_t brightest = std::max({p >> 16 & 0xff, p >> 8 & 0xff, p & 0xff});
        uncovered += brightest < 0x80 ? 1 : 0;
    }
    EXPECT_EQ(uncovered, 0);

    // Runs the rest of the wipe, so the picture drawn next must be the bare cleared view.
    while (wipe.IsOpen())
        root.SimulateAll(kStep);
    Draw();
    EXPECT_TRUE(Near(gl.Pixel(80, 120), 0xFF000000)) << "nothing is left once it has closed";
}

} // namespace
