#include "game/theme/OrbLines.h"

#include "core/resources/ResourceLoader.h"
#include "game/theme/Theme.h"
#include "render/device/Texture.h"
#include "render/draw/Renderer.h"
#include "render/model/ImageMakers.h"
#include "support/DrawTest.h"

#include <gtest/gtest.h>

namespace {

constexpr std::uint32_t kRed = 0xffff0000;
constexpr std::uint32_t kGreen = 0xff00ff00;
constexpr std::uint32_t kBlue = 0xff0000ff;

// A theme whose line is a picture of four plain stripes, red for swiping and green when accepted, and whose caps
// are eight plain frames in the same colours, on the game's stream buffer.
class OrbLinesTest : public DrawTest {
public:
    OrbLinesTest() {
        VB::pGameVB = MakeStreamBuffer(1024);
        g_resXml.Parse(WString(L"<Resources><Theme1/></Resources>"));
        AddPicture(L"line", Stripes(1, 4, {kRed, kGreen, kRed, kRed}), 1, 4, 144, 28);
        AddPicture(L"line_cap", Stripes(8, 1, {kRed, kRed, kGreen, kGreen, kRed, kRed, kRed, kRed}), 8, 1, 25, 50);
        Theme::LoadTheme(0);
        line.Initialize();
        line.SetActive(true);
    }
    ~OrbLinesTest() override {
        Theme::UnloadTheme(); // its table copies the pictures that the purge frees
        Singleton<Resources>::GetInstance()->Purge();
        g_resXml.Clear();
        VB::pGameVB = nullptr;
    }

    // A texture of across x down plain frames of 8 x 8 texels.
    static std::unique_ptr<Texture> Stripes(int across, int down, const std::vector<std::uint32_t>& colours) {
        constexpr int kTexels = 8;
        std::vector<std::uint32_t> texels;
        for (int y = 0; y < down * kTexels; ++y)
            for (int x = 0; x < across * kTexels; ++x)
                texels.push_back(colours[static_cast<size_t>(y / kTexels * across + x / kTexels)]);
        return MakeTexture(across * kTexels, down * kTexels, texels);
    }

    // Frames of the size the art has in the game.
    static void AddPicture(const wchar_t* name, std::unique_ptr<Texture> texture, int across, int down, int width,
                           int height) {
        ResourceParams params;
        params.AddParam(L"name", name);
        params.AddParam(L"type", L"animation");
        auto* picture = new AnimationResource(params, texture.get());
        AnimationData frames;
        const int w = texture->GetWidth();
        const int h = texture->GetHeight();
        frames.Initialize(texture.release(), 0, 0, w, h, across * down, across, down);
        frames.InitFrames(across * down, across, down);
        frames.width = width;
        frames.height = height;
        picture->SetData(frames);
        Singleton<Resources>::GetInstance()->Add(picture);
    }

    void Draw() {
        line.Frame();
        Renderer r(4096);
        r.SetTransform(TT_PROJECTION, PixelProjection());
        Clear(kBlue);
        line.Render(r);
        r.Render();
        VB::pGameVB->ResetStream();
    }

    OrbLines line;
};

} // namespace

TEST_F(OrbLinesTest, CornersAreAddedInOrderAndEaseTowardsTheirTargets) {
    line.SetNode(0, {0, 0, 0}, true);
    line.SetNode(1, {10, 0, 0}, true);
    line.SetNode(2, {20, 0, 0}, true);
    line.SetNode(5, {50, 0, 0}, true); // beyond the end: ignored
    EXPECT_EQ(line.GetNodeCount(), 3);
    line.SetNode(3, {40, 0, 0}, false); // appended, but not there yet
    ASSERT_EQ(line.GetNodeCount(), 4);
    EXPECT_FLOAT_EQ(line.GetNodePos(3).x, 0);
    line.Simulate(0.05f);
    EXPECT_FLOAT_EQ(line.GetNodePos(3).x, 40 * 12 * 0.05f);
    EXPECT_FLOAT_EQ(line.GetNodePos(2).x, 20);
    line.SetNodeCount(2);
    EXPECT_EQ(line.GetNodeCount(), 2);
    line.SetNodeCount(0); // ignored
    EXPECT_EQ(line.GetNodeCount(), 2);

    line.SetNode(2, {20, 20, 0}, true);
    line.Frame();
    EXPECT_EQ(line.GetSamples().Count(), 32);
    EXPECT_FLOAT_EQ(line.GetSamples()[31].y, 20); // ends on the last corner
}

TEST_F(OrbLinesTest, ALeavingLineHoldsThenFadesAndIsGoneHalfASecondLater) {
    line.SetNode(0, {0, 0, 0}, true);
    line.SetNode(1, {10, 0, 0}, true);
    line.Exit(OrbLines::Accepted);
    line.Exit(OrbLines::Rejected); // already leaving: the style stays
    const float step = 1.0f / 120;
    float t = 0;
    for (; t < 0.15f; t += step)
        line.Simulate(step);
    EXPECT_FLOAT_EQ(line.GetFade(), 1);
    for (int i = 0; i < 21; ++i, t += step)
        line.Simulate(step);
    EXPECT_NEAR(line.GetFade(), 0.5f, 0.05f);
    // Taken back mid-fade: drawing again at full strength, in the swiping style.
    line.SetNodeCount(2);
    EXPECT_FALSE(line.IsExiting());
    line.Simulate(step);
    EXPECT_FLOAT_EQ(line.GetFade(), 1);

    line.Exit(OrbLines::Accepted);
    for (t = 0; t < 0.49f; t += step)
        line.Simulate(step);
    EXPECT_TRUE(line.IsActive());
    for (; t < 0.52f; t += step)
        line.Simulate(step);
    EXPECT_FALSE(line.IsActive());
    EXPECT_EQ(line.GetNodeCount(), 0);
}

// A line from left to right across the middle: 28 units wide, in the swiping picture, capped at both ends; an
// accepted word shows in the accepted frames; a line downward is capped at its top and bottom.
TEST_F(OrbLinesTest, DrawsARibbonWithCapsInTheStylesFrames) {
    line.SetNode(0, {16, 32, 0}, true);
    line.SetNode(1, {48, 32, 0}, true);
    Draw();
    EXPECT_TRUE(Near(gl.Pixel(32, 32), kRed));
    EXPECT_TRUE(Near(gl.Pixel(32, 20), kRed));  // 14 above the middle
    EXPECT_TRUE(Near(gl.Pixel(32, 14), kBlue)); // beyond the half width
    EXPECT_TRUE(Near(gl.Pixel(13, 32), kRed));  // the start cap reaches back before the first corner
    EXPECT_TRUE(Near(gl.Pixel(51, 32), kRed));  // the end cap beyond the last
    EXPECT_TRUE(Near(gl.Pixel(1, 32), kBlue));  // 14 units of cap, no more

    line.Exit(OrbLines::Accepted);
    Draw();
    EXPECT_TRUE(Near(gl.Pixel(32, 32), kGreen));
    EXPECT_TRUE(Near(gl.Pixel(13, 32), kGreen));
    EXPECT_EQ(line.GetStartCap().GetFrame(), 2);
    EXPECT_EQ(line.GetEndCap().GetFrame(), 3);

    // Downward, the caps turn with the line: they round off its top and bottom, not its sides.
    line.SetNodeCount(2);
    line.SetNode(0, {32, 16, 0}, true);
    line.SetNode(1, {32, 48, 0}, true);
    Draw();
    EXPECT_TRUE(Near(gl.Pixel(32, 13), kRed));
    EXPECT_TRUE(Near(gl.Pixel(32, 51), kRed));
    EXPECT_TRUE(Near(gl.Pixel(32, 1), kBlue));
    EXPECT_TRUE(Near(gl.Pixel(13, 32), kBlue));

    line.SetActive(false);
    Draw();
    EXPECT_TRUE(Near(gl.Pixel(32, 32), kBlue));
}
