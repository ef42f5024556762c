// One whole scene drawn offscreen through the toolkit, as a screen of the game would build it: a picture, a
// wrapped paragraph, a swipe line, a burst of sparkles and a dialog with a close button and two buttons on top.
// The picture is read back, and the dialog is worked with touches.
#include "core/io/MemoryStream.h"
#include "core/math/Camera.h"
#include "core/resources/Resources.h"
#include "render/device/Texture.h"
#include "render/draw/Renderer.h"
#include "render/draw/Ribbon.h"
#include "render/effects/HintEffect.h"
#include "render/model/ImageMakers.h"
#include "render/text/Font.h"
#include "render/text/FontFixture.h"
#include "render/text/FontMaker.h"
#include "render/ui/Fonts.h"
#include "render/ui/Popup.h"
#include "render/ui/UIPlace.h"
#include "render/ui/UIText.h"
#include "render/ui/ViewArea.h"
#include "support/DrawTest.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kW = 320;
constexpr int kH = 480;
constexpr float kStep = 1.0f / 60;

constexpr std::uint32_t kSky = 0xFF3A7BD5;    // the background picture
constexpr std::uint32_t kPaper = 0xFFF4E6C2;  // inside of the dialog frame
constexpr std::uint32_t kEdge = 0xFF8A5A2B;   // its rim
constexpr std::uint32_t kGreen = 0xFF3FAF3F;  // the buttons
constexpr std::uint32_t kRed = 0xFFD03030;    // the close button
constexpr std::uint32_t kWhite = 0xFFFFFFFF;  // glyphs and sparkles take their colour from the vertices
constexpr std::uint32_t kYellow = 0xFFFFE040; // the paragraph
constexpr std::uint32_t kLine = 0xFF40E0FF;   // the swipe line
constexpr ButtonType kResume = 1;
constexpr ButtonType kQuit = 2;

// A square picture of `size` pixels with a rim `rim` wide.
std::vector<std::uint32_t> Framed(int size, int rim, std::uint32_t inside, std::uint32_t edge) {
    std::vector<std::uint32_t> pixels;
    // With a rim of 0 no pixel passes the edge test, which gives the plain one-colour pictures.
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
            pixels.push_back(x < rim || y < rim || x >= size - rim || y >= size - rim ? edge : inside);
    return pixels;
}

// Builds the scene once for each test and plays it frame by frame. The constructor fills the
// registry first and then makes the widgets that look pictures and fonts up by name, so that order
// has to stay. Tests call Frames to let time pass, Tap to work the dialog, and At or gl.Pixel to
// read what the last frame left in the picture.
class ToolkitScene : public DrawTest {
protected:
    ToolkitScene() : DrawTest(kW, kH) {
        gUICam.Initialize(kW, kH, 1, 1400);
        gUICam.SetPos({kW / 2.0f, kH / 2.0f, -1400});
        // The view's bounds are globals too and may hold values from another test, so they are set
        // here along with the camera.
        gMinPos = Vec3{0, 0, 0};
        gMaxPos = Vec3{kW, kH, 0};
        vb = MakeStreamBuffer(8192);
        // Both shared streams lead to one buffer, so a single ResetStream in Frame starts all of
        // the drawing afresh.
        VB::pGameVB = vb;
        VB::pMenuVB = vb;
        Register(L"dlg_box9", 128, 8, kPaper, kEdge);
        Register(L"button_box2", 48, 4, kGreen, 0xFF1F6F1F);
        Register(L"dlg_btn_close", 32, 0, kRed, kRed);
        Register(L"sparkles", 8, 0, kWhite, kWhite);
        Register(L"sky", 4, 0, kSky, kSky);
        for (wchar_t const* name : {L"font_text_med", L"font_text_small", L"font_text_large"})
            RegisterFont(name);

        background.SetVertexBuffer(vb);
        background.SetAnimation(GetAnimResource("sky"));
        background.SetShader(Shader::Texture);
        background.SetSize({kW, kH});

        screenLayout = Layout(QEL::Transform(), Anchor::TopLeft, {kW, kH});
        // 150 is wide enough for "find every" but not for a third word beside it, so the text
        // breaks into two lines.
        paragraph.InitParagraph(Fonts::Large, L"find every hidden word", kYellow, 150);
        // The paragraph keeps a pointer to screenLayout, which is therefore a member and not a
        // local of this constructor.
        Place(paragraph, Anchor::Top, screenLayout, Anchor::Top, {0, 20});

        swipe.SetVertexBuffer(vb);
        swipe.SetShader(Shader::Colour);
        for (Vec3 p : {Vec3{40, 420, 0}, Vec3{160, 360, 0}, Vec3{280, 420, 0}}) {
            const Vec3 side{0, 6, 0};
            // Each node is a pair of points 6 above and 6 below the path, so the line measures 12
            // from top to bottom.
            swipe.AddNode(p - side, p + side, kLine, kLine, 2);
        }

        sparkles.Initialize();

        PopupBox box;
        box.InitBox({200, 160});
        box.SetText(L"paused", L"tap go to play");
        dialog.Initialize(box, true, true);
        for (auto [type, anchor] : {std::pair{kResume, Anchor::BottomLeft}, {kQuit, Anchor::BottomRight}}) {
            Layout& at = dialog.AddButton(anchor, {72, 36});
            // The left button moves right and the right one left, both by 16. Together with the 16
            // up in the next line, this puts each button's corner inside the dialog's matching
            // corner.
            const float inset = anchor.x == 0 ? 16.0f : -16.0f;
            at.SetPos(dialog.GetLayout().GetLocal(anchor) + Vec3{inset, -16, 0}, anchor);
            UIBit<Button>& button = dialog.GetButton(dialog.GetButtonCount() - 1);
            button.Initialize(vb, type);
            button.AddText(GetFontResource(Fonts::Medium), type == kResume ? L"go" : L"end", kWhite);
        }
        root.AddChild(&screen, UIElement::kDefaultFlags);
    }
    // The registry goes empty before the textures its pictures and fonts draw from.
    ~ToolkitScene() override { Singleton<Resources>::GetInstance()->Purge(); }

    void Register(wchar_t const* name, int size, int rim, std::uint32_t inside, std::uint32_t edge) {
        // The vector owns the textures while the pictures hold plain pointers to them. When it
        // grows it moves the owners and not the textures, so pointers handed out earlier stay
        // good.
        textures.push_back(MakeTexture(size, size, Framed(size, rim, inside, edge)));
        ResourceParams params;
        params.AddParam(L"name", name);
        auto* animation = new AnimationResource(params, nullptr);
        AnimationData data;
        data.Initialize(textures.back().get(), 0, 0, size, size, 1, 1, 1);
        animation->SetData(data);
        ASSERT_TRUE(Singleton<Resources>::GetInstance()->Add(animation));
    }

    // The fixture font with solid glyphs: every letter is an 8 x 12 block of the text colour.
    void RegisterFont(wchar_t const* name) {
        FixtureFont file = FixtureFont::Latin();
        // The line's top at 0 and its letters within its 14 units, as a real font's metrics put them.
        file.metrics[0] = 0;
        file.metrics[1] = -14;
        for (FixtureGlyph& g : file.glyphs) {
            // Every glyph shows the whole white texture instead of its own part of a font picture,
            // so a letter is solid and takes its colour from the vertices.
            g.uA = g.vA = 0;
            g.uB = g.vB = 1;
        }
        ResourceParams params;
        params.AddParam(L"name", name);
        auto* font = new BitMapFont(params, white.get());
        // The stream reads from these bytes, so they must stay alive until Load has returned.
        const std::vector<unsigned char> bytes = file.Bytes();
        MemoryStream stream(bytes.data(), static_cast<int>(bytes.size()));
        font->Load(stream);
        ASSERT_TRUE(Singleton<Resources>::GetInstance()->Add(font));
    }

    void Frame(float dt = kStep) {
        root.SimulateAll(dt);
        sparkles.Simulate(dt);
        // Has to come before the first Render below, since the widgets then fill the buffer one
        // after another.
        vb->ResetStream();
        renderer.Clear();
        Clear(0xFF000000);
        renderer.SetTransform(TT_PROJECTION, PixelProjection(kW, kH));
        // Drawn from back to front. The element tree comes last, so the dialog and its shade cover
        // everything else.
        background.Render(renderer);
        paragraph.Render(renderer);
        swipe.Render(renderer);
        sparkles.Render(renderer);
        root.RenderAll(renderer);
        renderer.Render();
    }
    void Frames(float seconds) {
        for (float t = 0; t < seconds; t += kStep)
            Frame();
    }
    void Tap(Vec3 const& at) {
        const Vec3 screenPoint = gUICam.WorldToScreen(at);
        InputMessage msg{InputMessage::TouchPressed, 0, static_cast<int>(screenPoint.x),
                         static_cast<int>(screenPoint.y)};
        root.GetInputElement()->ProcessMessageRecursive(msg);
        // A frame runs while the finger is down, so the button goes through a held state before it
        // is let go.
        Frame();
        msg.type = InputMessage::TouchReleased;
        root.GetInputElement()->ProcessMessageRecursive(msg);
        Frame();
    }
    static Vec3 Centre(QEL::TRect<float> const& r) { return Vec3{r.x + r.width / 2, r.y + r.height / 2, 0}; }
    // Drops the fractions, so the pixel read is the one that contains the point.
    std::uint32_t At(Vec3 const& p) const { return gl.Pixel(static_cast<int>(p.x), static_cast<int>(p.y)); }
    void Picture(char const* name) {
        const std::string path = ::testing::TempDir() + name;
        // A failed save is reported, but the test goes on to its pixel checks.
        EXPECT_TRUE(gl.SavePng(path));
        std::printf("picture: %s\n", path.c_str());
    }

    std::vector<std::unique_ptr<Texture>> textures;
    // Members go in reverse order, so the fonts' texture and the pictures above outlast the
    // widgets below that draw from them.
    std::unique_ptr<Texture> white = MakeTexture(4, 4, std::vector<std::uint32_t>(16, kWhite));
    VertexBuffer* vb = nullptr;
    Renderer renderer{16384};
    Layout screenLayout;
    Sprite background;
    UIText paragraph;
    Ribbon swipe;
    HintEffect sparkles;
    // Root, screen and dialog are declared from parent to child, so the dialog is destroyed first
    // and the root last.
    UIElement root;
    UIElement screen;
    Popup dialog;
};

TEST_F(ToolkitScene, DrawsEveryPieceWhereItsLayoutPutIt) {
    sparkles.Start({260, 120, 0}, 12, 1, 0);
    Frames(0.25f);
    Picture("toolkit_scene_plain.png");

    // This point is clear of the text, the swipe line and the dialog, so both tests can use it to
    // judge the background.
    EXPECT_TRUE(Near(gl.Pixel(10, 300), kSky));
    // Two lines of 12-high letters, centred under the top: "find every" over "hidden word".
    ASSERT_EQ(paragraph.GetLineCount(), 2);
    const QEL::TRect<float> text = WorldRect(paragraph.GetLayout());
    EXPECT_FLOAT_EQ(text.y, 20);
    EXPECT_FLOAT_EQ(text.x + text.width / 2, kW / 2.0f);
    const Vec3 firstLetter = paragraph.GetGlyphPos(0);
    const Vec3 secondLine = paragraph.GetGlyphPos(paragraph.GetLineAt(1).first);
    EXPECT_TRUE(Near(At(firstLetter), kYellow));
    EXPECT_TRUE(Near(At(secondLine), kYellow));
    EXPECT_FLOAT_EQ(secondLine.y - firstLetter.y, 24) << "one line advance down";
    // The position is the letter's middle and the letter is 8 wide, so 5 to the right is one past
    // its edge.
    EXPECT_TRUE(Near(At(firstLetter + Vec3{5, 0, 0}), kSky)) << "the gap after a letter";

    // x 100 is half way from 40 to 160, so the line's middle is at (420 + 360) / 2 = 390 and it
    // covers y 384 to 396. The point at 410 is well below it.
    EXPECT_TRUE(Near(gl.Pixel(100, 390), kLine)) << "on the swipe line";
    EXPECT_TRUE(Near(gl.Pixel(100, 410), kSky)) << "beside it";

    int gold = 0;
    // The square reaches 60 to each side of the burst at (260, 120). Red tells gold from sky,
    // because the sky's red is only 0x3A, far below the limit of 0xC0.
    for (std::uint32_t p : gl.ReadPixels(200, 60, 120, 120))
        gold += (p >> 16 & 0xff) > 0xC0 ? 1 : 0;
    EXPECT_GT(gold, 20) << "golden sparkles light up the sky around their centre";
}

TEST_F(ToolkitScene, ADialogDimsTheSceneAndItsButtonsAnswer) {
    dialog.Open(&screen);
    Frames(0.5f);
    Picture("toolkit_scene_dialog.png");

    // The view behind is shaded to nine tenths of the veil's dark brown.
    const std::uint32_t shaded = gl.Pixel(10, 300);
    // A tenth of the sky's red 0x3A is about 6 and of its blue 0xD5 about 21. The dark veil adds
    // the rest, and the sum must stay under 0x30 = 48.
    EXPECT_LT(shaded >> 16 & 0xff, 0x30);
    EXPECT_LT(shaded & 0xff, 0x30);
    // The frame: paper inside, its rim drawn at the corner's own size however large the box is.
    const Vec3 centre{kW / 2.0f, kH / 2.0f, 0};
    // 40 above the middle is clear of both the text and the buttons.
    EXPECT_TRUE(Near(At(centre + Vec3{0, -40, 0}), kPaper));
    // The frame's left edge is at 160 - 110 = 50. 3 further in is still on the 8 wide rim and 12
    // further in is past it. A rim stretched with the box would cover the second point too.
    EXPECT_TRUE(Near(At(centre + Vec3{-100 - 10 + 3, 0, 0}), kEdge)) << "the rim reaches 10 past the box";
    EXPECT_TRUE(Near(At(centre + Vec3{-100 - 10 + 12, 0, 0}), kPaper));

    const QEL::TRect<float> resume = ScreenRect(dialog.GetButton(0).GetLayout());
    const QEL::TRect<float> quit = ScreenRect(dialog.GetButton(1).GetLayout());
    // The width of 72 shows that the opening is over and the dialog stands at full size.
    EXPECT_FLOAT_EQ(resume.width, 72);
    // 30 out from the middle of a button 36 wide to each side is 6 from its edge: past the 4 wide
    // rim, and clear of the short label.
    EXPECT_TRUE(Near(At(Centre(resume) + Vec3{-30, 0, 0}), kGreen));
    EXPECT_TRUE(Near(At(Centre(quit) + Vec3{30, 0, 0}), kGreen));
    EXPECT_TRUE(Near(At(Centre(ScreenRect(dialog.GetCloseButton().GetLayout()))), kRed));

    Tap(Centre(quit));
    // Read before the frames below, because the answer is gone once the dialog has closed.
    EXPECT_EQ(dialog.GetButtonPressed(), kQuit);
    Frames(0.3f);
    EXPECT_FALSE(dialog.IsOpen());
    EXPECT_TRUE(Near(gl.Pixel(10, 300), kSky)) << "the shade goes with the dialog";

    // The same dialog is opened again, so the last check also shows that kQuit from the first
    // round does not linger.
    dialog.Open(&screen);
    Frames(0.5f);
    Tap(Centre(ScreenRect(dialog.GetCloseButton().GetLayout())));
    Frames(0.3f);
    EXPECT_FALSE(dialog.IsOpen());
    EXPECT_EQ(dialog.GetButtonPressed(), 0);
}

} // namespace
