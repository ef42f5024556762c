/*
 * Checks a button in two ways: by feeding it touches alone, and by drawing it offscreen and
 * reading pixels back. Both fixtures first aim the global UI camera at the 64 x 64 picture, so
 * touch positions, layout units and pixels agree. Touches go in through ProcessMessage, whose
 * result is 1 when the message is swallowed, and the outcome is read from GetButtonPressed and
 * GetButtonReleased until ResetInput clears it. The drawing tests also call Simulate, which moves
 * the press animation on, before they draw the next picture.
 */
#include "render/ui/Button.h"

#include "core/math/Camera.h"
#include "render/device/Texture.h"
#include "render/draw/Renderer.h"
#include "support/DrawTest.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

constexpr std::uint32_t kWhite = 0xFFFFFFFF;
constexpr std::uint32_t kBlack = 0xFF000000;
// Must not be 0, which is what the button reports when nothing was pressed or released.
constexpr ButtonType kOk = 7;

// The UI camera sees the 64 x 64 picture one pixel per unit, so screen pixels and UI units are the same numbers.
void CameraOnPixels() {
    gUICam.Initialize(DrawTest::kWidth, DrawTest::kHeight, 1, 1400);
    // Looking at the middle, (32, 32), puts unit 0 on the left and top edges and unit 64 on the
    // right and bottom ones.
    gUICam.SetPos({DrawTest::kWidth / 2.0f, DrawTest::kHeight / 2.0f, -1400});
}

InputMessage Touch(int type, int x, int y) {
    InputMessage msg;
    msg.type = type;
    msg.x = x;
    msg.y = y;
    return msg;
}

// A 100 x 40 box button centred on (32, 32): it covers x -18 up to 82 and y 12 up to 52.
class ButtonInput : public ::testing::Test {
protected:
    ButtonInput() {
        CameraOnPixels();
        // No vertex buffer is needed, because the tests on this fixture never render the button.
        button.Initialize(nullptr, kOk);
        button.SetSize({100, 40});
        button.SetPos({32, 32, 0});
    }
    Button button;
};

// A new box picture leaves where the box stands and how it shows to the button.
TEST_F(ButtonInput, SetBoxChangesOnlyTheBoxPicture) {
    // Set before the new picture, so that a SetBox that reset the layout would show up in the
    // opacity check below.
    button.SetOpacity(0.5f);
    // Taken by value, as a reference would follow the change and compare the layout with itself.
    const Layout before = button.GetBox().layout;
    button.SetBox(AnimationData(), {25, 25}, 12);
    Layout const& after = button.GetBox().layout;
    EXPECT_EQ(after.opacity, before.opacity);
    EXPECT_EQ(after.size, before.size);
    EXPECT_EQ(after.transform.GetTranslation(), before.transform.GetTranslation());
    EXPECT_EQ(after.parent, &button.GetLayout());
}

TEST_F(ButtonInput, ReportsOnlyAPressAndAReleaseBothInside) {
    constexpr int P = InputMessage::TouchPressed, M = InputMessage::TouchMoved, R = InputMessage::TouchReleased;
    struct Case {
        std::string what;
        std::vector<InputMessage> touches;
        ButtonType released;
    };
    // Left and top edges belong to the button, right and bottom ones do not: (-18, 12) counts as a
    // hit and (82, 52) as a miss. The touches at y 60 lie 8 below the bottom edge at 52.
    const std::vector<Case> cases = {
        {"tap inside", {Touch(P, 30, 30), Touch(R, 31, 31)}, kOk},
        {"press outside, slide in", {Touch(P, 30, 60), Touch(M, 30, 30), Touch(R, 30, 30)}, 0},
        {"press inside, slide out", {Touch(P, 30, 30), Touch(M, 30, 60), Touch(R, 30, 60)}, 0},
        {"far edges are outside", {Touch(P, 82, 52), Touch(R, 82, 52)}, 0},
        {"near edges are inside", {Touch(P, -18, 12), Touch(R, -18, 12)}, kOk},
    };
    for (Case const& c : cases) {
        // The cases share one button, so the kOk left by one tap must be cleared before the next
        // case, which may expect 0.
        button.ResetInput();
        for (InputMessage const& msg : c.touches)
            button.ProcessMessage(msg);
        EXPECT_EQ(button.GetButtonReleased(), c.released) << c.what;
        // The release ends the focus even when it happens outside, as in the slide out case.
        EXPECT_FALSE(button.HasFocus()) << c.what;
    }
}

TEST_F(ButtonInput, AHeldButtonSwallowsMovesUntilLetGo) {
    // Not pressed yet, so a move right over the button is passed on with 0.
    EXPECT_EQ(button.ProcessMessage(Touch(InputMessage::TouchMoved, 30, 30)), 0);
    EXPECT_EQ(button.ProcessMessage(Touch(InputMessage::TouchPressed, 30, 30)), 0) << "a press is shared";
    EXPECT_EQ(button.GetButtonPressed(), kOk);
    EXPECT_EQ(button.GetButtonReleased(), 0) << "not before it is let go";
    EXPECT_EQ(button.ProcessMessage(Touch(InputMessage::TouchMoved, 35, 30)), 1);
    // While the button is held even a key message is swallowed, not just touches.
    EXPECT_EQ(button.ProcessMessage(InputMessage{InputMessage::KeyDown, 4, 0, 0}), 1);
    EXPECT_EQ(button.ProcessMessage(Touch(InputMessage::TouchReleased, 35, 30)), 0);
    EXPECT_EQ(button.GetButtonReleased(), kOk);
    button.ResetInput();
    EXPECT_EQ(button.GetButtonReleased(), 0);
}

TEST_F(ButtonInput, ExtraInputSizeWidensEachEdgeByHalf) {
    // Half of 16 goes to each side: x now runs from -18 - 8 = -26 up to 82 + 8 = 90, and y from 4
    // up to 60. So (89, 59) is still inside, while x 90 and y 3 are out.
    button.SetExtraInputSize({16, 16});
    for (auto [x, y, inside] : {std::tuple{-26, 4, true}, {89, 59, true}, {90, 30, false}, {30, 3, false}}) {
        EXPECT_EQ(button.Contains(x, y), inside) << x << "," << y;
    }
}

// An image button drawn offscreen: a 20 x 10 white picture centred on (32, 20).
class ButtonDrawing : public DrawTest {
protected:
    ButtonDrawing() {
        CameraOnPixels();
        AnimationData picture;
        picture.Initialize(texture.get(), 0, 0, 4, 4, 1, 1, 1);
        // Stretches the 4 x 4 texture, so the picture covers x 22 to 41 and y 15 to 24 around (32,
        // 20).
        picture.width = 20;
        picture.height = 10;
        button.Initialize(vb, picture, {32, 20, 0}, kOk);
    }
    void Draw() {
        Clear(kBlack);
        renderer.Clear();
        renderer.SetTransform(TT_PROJECTION, PixelProjection());
        button.Render(renderer);
        renderer.Render();
    }
    // Whether the picture covers the rows just inside its top and bottom edges when resting (15 and 24) or when
    // pressed down by 8 (23 and 32).
    bool Resting() { return Near(gl.Pixel(32, 16), kWhite) && Near(gl.Pixel(32, 30), kBlack); }
    // Row 16 is covered only at rest and row 30 only when pressed. Rows 23 and 24 are covered in
    // both states and would tell nothing.
    bool Pressed() { return Near(gl.Pixel(32, 16), kBlack) && Near(gl.Pixel(32, 30), kWhite); }

    // Declared ahead of the button that draws from it, so it is destroyed after the button.
    std::unique_ptr<Texture> texture = MakeTexture(4, 4, std::vector<std::uint32_t>(16, kWhite));
    VertexBuffer* vb = MakeStreamBuffer(256);
    Renderer renderer{1024};
    Button button;
};

TEST_F(ButtonDrawing, ThePictureSinksWhileHeldAndComesBack) {
    Draw();
    EXPECT_TRUE(Resting());

    button.ProcessMessage(Touch(InputMessage::TouchPressed, 32, 20));
    // The full way is 8 in 0.02 seconds. After half of that the picture has sunk by 4 and covers
    // rows 19 to 28, so row 27 is white and row 17 is free again.
    button.Simulate(0.01f);
    Draw();
    EXPECT_TRUE(Near(gl.Pixel(32, 27), kWhite)) << "half way down after half the time";
    EXPECT_TRUE(Near(gl.Pixel(32, 17), kBlack));
    // This makes 0.03 seconds in all, past the end of the move, and the picture must stop at 8.
    button.Simulate(0.02f);
    Draw();
    EXPECT_TRUE(Pressed());

    button.ProcessMessage(Touch(InputMessage::TouchReleased, 32, 20));
    button.Simulate(0.05f);
    Draw();
    EXPECT_TRUE(Resting());
    EXPECT_EQ(button.GetButtonReleased(), kOk);
}

TEST_F(ButtonDrawing, AnInvisibleButtonDrawsNothingButStillAnswers) {
    UIBit<Button> bit;
    bit.Initialize(vb, button.GetImage(0).GetAnimation(), {}, kOk);
    bit.layout = Layout(QEL::Transform(), Anchor::Centre, {20, 10});
    bit.layout.transform.SetTranslation({32, 20, 0});
    Layout screen;
    bit.layout.parent = &screen;
    // Opacity multiplies down the chain of parents, so 0 here hides the bit while its own opacity
    // stays as it was.
    screen.opacity = 0;

    Clear(kBlack);
    renderer.SetTransform(TT_PROJECTION, PixelProjection());
    bit.Render(renderer);
    renderer.Render();
    EXPECT_EQ(renderer.GetBatches().Count(), 0);
    EXPECT_TRUE(Near(gl.Pixel(32, 20), kBlack));

    screen.opacity = 1;
    bit.Render(renderer);
    renderer.Render();
    EXPECT_TRUE(Near(gl.Pixel(32, 20), kWhite)) << "drawn where its bit placed it";
    // Hidden again before the touches, so that the answer comes from a button nobody can see.
    screen.opacity = 0;
    bit.ProcessMessage(Touch(InputMessage::TouchPressed, 32, 20));
    bit.ProcessMessage(Touch(InputMessage::TouchReleased, 32, 20));
    EXPECT_EQ(bit.GetButtonReleased(), kOk);
}

TEST_F(ButtonDrawing, ACopyDrawsItsOwnPieces) {
    Button copy = button;
    copy.SetPos({32, 45, 0});
    // A button's pieces hang on its own layout by pointer. If the copy's pieces still hung on the
    // original's layout, they would go off the picture with it and (32, 45) would stay black.
    button.SetPos({-100, -100, 0});
    Clear(kBlack);
    renderer.SetTransform(TT_PROJECTION, PixelProjection());
    copy.Render(renderer);
    renderer.Render();
    EXPECT_TRUE(Near(gl.Pixel(32, 45), kWhite));
}

} // namespace
