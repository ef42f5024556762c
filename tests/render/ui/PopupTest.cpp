/*
 * Checks a popup's life from opening to closing, with touches sent through the element tree as
 * well as by setting its buttons directly. Opening takes the input focus from whatever held it and
 * closing gives it back, and the answer can be read while the popup shrinks away. Frames must run
 * between opening and tapping, because widgets get their place when rendered and an early tap is
 * not taken as a dismissal. Two further tests need no popup: one samples the opening and closing
 * motion, the other checks how the text box lays out and colours its text.
 */
#include "render/ui/Popup.h"

#include "core/math/Camera.h"
#include "render/draw/Renderer.h"
#include "render/text/FontMaker.h"
#include "render/text/TestTexture.h"
#include "render/ui/Dialog.h"
#include "render/ui/Fonts.h"
#include "render/ui/Palette.h"
#include "render/ui/UIPlace.h"
#include "support/DrawTest.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

constexpr ButtonType kYes = 1;
constexpr ButtonType kNo = 2;
constexpr float kStep = 1.0f / 60;

InputMessage Touch(int type, int x, int y) {
    InputMessage msg;
    msg.type = type;
    msg.x = x;
    msg.y = y;
    return msg;
}

// A 48 x 40 dialog centred in the 64 x 64 view, which the UI camera sees one pixel per unit. Its buttons are
// 16 x 8, side by side under the middle: "yes" covers x 16..31 and "no" 33..48, y 40..47.
class PopupTest : public DrawTest {
protected:
    PopupTest() {
        gUICam.Initialize(kWidth, kHeight, 1, 1400);
        gUICam.SetPos({kWidth / 2.0f, kHeight / 2.0f, -1400});
        box.InitBox({48, 40});
        // The screen hangs under the root and holds the focus, so a test can see the popup take it
        // and hand it back.
        root.AddChild(&screen, UIElement::kDefaultFlags);
        root.SetInputFocus(&screen);
    }

    void Build(bool closeButton) {
        popup.Initialize(box, false, closeButton);
        for (auto [type, x] : {std::pair{kYes, 16.0f}, {kNo, 33.0f}}) {
            Layout& at = popup.AddButton(Anchor::TopLeft, {16, 8});
            // The dialog's top left is (32 - 24, 32 - 20) = (8, 12). Subtracting 8 turns a view x
            // into one relative to the dialog, and 28 down from 12 gives y 40.
            at.SetPos(popup.GetLayout().GetLocal(Anchor::TopLeft) + Vec3{x - 8, 28, 0}, Anchor::TopLeft);
            popup.GetButton(popup.GetButtonCount() - 1).Initialize(nullptr, type);
        }
    }
    // Widgets learn where they are when drawn.
    void Frames(float seconds) {
        for (float t = 0; t < seconds; t += kStep) {
            root.SimulateAll(kStep);
            renderer.Clear();
            renderer.SetTransform(TT_PROJECTION, PixelProjection());
            // The renderer's own Render is not called: this pass alone places the widgets, and
            // these tests read no pixels.
            root.RenderAll(renderer);
        }
    }
    void Tap(int x, int y) {
        root.GetInputElement()->ProcessMessageRecursive(Touch(InputMessage::TouchPressed, x, y));
        // The input element is looked up again, since the press may have changed who receives
        // input.
        root.GetInputElement()->ProcessMessageRecursive(Touch(InputMessage::TouchReleased, x, y));
    }

    Renderer renderer{4096};
    UIElement root;
    UIElement screen;
    PopupBox box;
    Popup popup;
};

TEST_F(PopupTest, TheCloseButtonClosesItAndGivesTheFocusBack) {
    Build(true);
    popup.Open(&screen);
    EXPECT_EQ(root.GetInputFocus(), &popup);
    Frames(0.5f);
    // The button's rectangle is read only after the opening has ended, as the scale still changes
    // it before that. The point 0.7 across it meets the dialog's right edge at x 56, so 0.3 of the
    // button hangs out.
    const QEL::TRect<float> close = ScreenRect(popup.GetCloseButton().GetLayout());
    EXPECT_FLOAT_EQ(close.x + close.width * 0.7f, 32 + 24) << "the close button sits on the top-right corner";

    Tap(static_cast<int>(close.x + close.width / 2), static_cast<int>(close.y + close.height / 2));
    EXPECT_EQ(popup.GetState(), Popup::Closing);
    // The close button counts as no answer, which tells it apart from "yes" and "no".
    EXPECT_EQ(popup.GetButtonPressed(), 0);
    EXPECT_TRUE(popup.IsOpen()) << "it shrinks away first";
    Frames(0.25f);
    EXPECT_FALSE(popup.IsOpen());
    EXPECT_EQ(root.GetInputFocus(), &screen);
}

TEST_F(PopupTest, AFocusThatWentAwayMeanwhileIsNotGivenBack) {
    Build(true);
    // Held by pointer so that it can be destroyed while the popup still has it down as the one to
    // give the focus back to.
    auto widget = std::make_unique<UIElement>();
    widget->Open(&screen);
    root.SetInputFocus(widget.get());
    popup.Open(&screen);
    widget.reset();
    popup.Close();
    // No frame has run since Close, so the focus is already settled when that call returns. With
    // nobody in focus, input falls to the root.
    EXPECT_EQ(root.GetInputFocus(), nullptr);
    EXPECT_EQ(root.GetInputElement(), &root);
}

TEST_F(PopupTest, WithoutACloseButtonATapAnywhereButOnItsButtonsDismissesIt) {
    Build(false);
    popup.Open(&screen);
    Frames(0.1f);
    // This point is outside the dialog, whose corner is at (8, 12).
    Tap(2, 2);
    EXPECT_EQ(popup.GetState(), Popup::Opening) << "the tap that opened it must not close it";
    Frames(0.3f);
    Tap(2, 2);
    EXPECT_EQ(popup.GetState(), Popup::Closing);
    EXPECT_EQ(popup.GetButtonPressed(), 0);

    // Lets the closing finish before the same popup is opened again.
    Frames(0.3f);
    popup.Open(&screen);
    Frames(0.5f);
    Tap(40, 43);
    EXPECT_EQ(popup.GetState(), Popup::Closing);
    EXPECT_EQ(popup.GetButtonPressed(), kNo) << "a tap on a button is that button's";
    // An answer has to be read before the closing ends.
    Frames(0.25f);
    EXPECT_EQ(popup.GetButtonPressed(), 0) << "closing forgets it";
}

TEST_F(PopupTest, OnlyTheFirstOfTwoReleasedButtonsCounts) {
    Build(true);
    popup.Open(&screen);
    Frames(0.5f);
    popup.GetButton(0).SetButtonPressed(kYes);
    popup.GetButton(1).SetButtonPressed(kNo);
    // The move hits no button. It is there to make the popup look at its buttons, where it finds
    // both set and takes the one with the lower index.
    popup.ProcessMessage(Touch(InputMessage::TouchMoved, 0, 0));
    EXPECT_EQ(popup.GetButtonPressed(), kYes);
}

TEST(DialogMotion, SpringsOpenPastFullSizeAndShrinksAway) {
    Layout l;
    float peak = 0;
    for (float t = 0; t <= 0.4f; t += 0.01f) {
        UI::AnimDialogLayout(true, t, l);
        peak = std::max(peak, l.scale.x);
    }
    EXPECT_GT(peak, 1.0f);
    UI::AnimDialogLayout(true, 0.4f, l);
    EXPECT_FLOAT_EQ(l.scale.x, 1);
    EXPECT_FLOAT_EQ(l.opacity, 1);
    // With 0.125 of the motion left, the scale is 0.6 + 0.05 = 0.65 and the opacity 0.125. At the
    // end the scale rests at 0.6, and it is the opacity that makes the dialog vanish.
    UI::AnimDialogLayout(false, 0.1f, l);
    EXPECT_FLOAT_EQ(l.scale.y, 0.6f + 0.4f * 0.125f);
    EXPECT_FLOAT_EQ(l.opacity, 0.125f);
    UI::AnimDialogLayout(false, 0.3f, l);
    EXPECT_FLOAT_EQ(l.scale.z, 0.6f);
    EXPECT_FLOAT_EQ(l.opacity, 0);
}

// The fixture font registered under the names of the game's two dialog fonts.
void RegisterDialogFonts() {
    // Static because the registered fonts are given its address and are still in use after this
    // function returns.
    static TestTexture texture{256, 256};
    for (wchar_t const* name : {L"font_text_med", L"font_text_small"}) {
        ResourceParams params;
        params.AddParam(L"name", name);
        auto* font = new BitMapFont(params, &texture);
        const std::vector<unsigned char> bytes = FixtureFont::Latin().Bytes();
        MemoryStream stream(bytes.data(), static_cast<int>(bytes.size()));
        font->Load(stream);
        // ASSERT_TRUE returns from this helper only, so the helper must be void and the calling
        // test goes on after a failure.
        ASSERT_TRUE(Singleton<Resources>::GetInstance()->Add(font));
    }
    ASSERT_NE(GetFontResource(Fonts::Medium), nullptr);
    ASSERT_NE(GetFontResource(Fonts::Small), nullptr);
}

TEST(PopupBox, StacksTitleOverMessageAndColoursTheMarks) {
    RegisterDialogFonts();
    PopupBox box;
    box.InitBox({400, 300});
    // "more" starts at character 4 of "get more" and has four letters, so the title gets four
    // colour slots, one per letter, the first with index 4.
    box.SetText(L"get more", L"more", 0xFF00FF00, L"no coins left", L"nothing", 0xFFFF0000);

    TextBox const& title = box.GetTitle();
    ASSERT_EQ(title.GetSlotCount(), 4);
    EXPECT_EQ(title.GetSlot(0).index, 4);
    EXPECT_EQ(title.GetSlot(0).color, 0xFF00FF00u);
    EXPECT_EQ(box.GetMessage().GetSlotCount(), 0) << "a mark that is not there colours nothing";
    EXPECT_EQ(title.GetColor(), Palette::DialogText);

    // One line each, 12 high: the pair is 24 high, centred 4 below the box's centre, title on top.
    const QEL::TRect<float> t = WorldRect(box.GetTitle().layout);
    const QEL::TRect<float> m = WorldRect(box.GetMessage().layout);
    // The text is 400 - 2 * 12 = 376 wide. Each line's middle lies half a line, 6, from the pair's
    // centre at 4, which puts the title at -2 and the message at 10.
    EXPECT_FLOAT_EQ(t.width, 376);
    EXPECT_FLOAT_EQ(t.y + t.height / 2, 4 - 6);
    EXPECT_FLOAT_EQ(m.y + m.height / 2, 4 + 6);
    // The registry is shared by the whole process, so the fonts must not stay behind for other
    // tests.
    Singleton<Resources>::GetInstance()->Purge();
}

} // namespace
