/*
 * Drives the help dialog with simulated touches and checks where its pages come to rest. The
 * fixture sets up the camera first, opens a dialog of four panels and lets half a second pass, so
 * each test meets it fully open. Swipes go through the root element like real input, and Advance()
 * then gives the scroller time to settle.
 */
#include "game/dialogs/Help.h"

#include "core/input/InputDevice.h"
#include "core/math/Camera.h"

#include <gtest/gtest.h>

namespace {

constexpr float kStep = 1.0f / 120;
constexpr int kView = 1024;

// Screen pixels are UI units, the view's centre at the UI's (0, 0); the help dialog's centre is at (512, 496).
class HelpTest : public ::testing::Test {
protected:
    void SetUp() override {
        gUICam.Initialize(kView, kView, 1, 1400);
        gUICam.SetPos({0, 0, -1400});
        m_help.SetPanels(0, 4);
        m_help.Open(&m_root);
        Advance(0.5f);
    }
    // One frame of a finger: the old state is saved before the new one is set, and a simulation
    // step follows, so a swipe takes time.
    void Touch(int x, int y, uint8_t state) {
        m_touch.SaveState();
        m_touch.SetTouch(0, x, y, state);
        m_root.ProcessInput();
        m_touch.SaveState();
        m_root.SimulateAll(kStep);
    }
    // A finger from (x0, y) to (x1, y) in small steps, then lifted.
    void Swipe(int x0, int x1, int y) {
        Touch(x0, y, TouchDevice::kDown);
        const int steps = 10;
        for (int i = 1; i <= steps; ++i)
            Touch(x0 + (x1 - x0) * i / steps, y, TouchDevice::kDown);
        Touch(x1, y, TouchDevice::kUp);
    }
    void Advance(float seconds) {
        for (int i = 0; i < int(seconds * 120); ++i)
            m_root.SimulateAll(kStep);
    }
    float Pos() const { return m_help.GetScroller().GetPos(); }

    KeyboardDevice m_keyboard;
    TypingDevice m_typing;
    MouseDevice m_mouse;
    TouchDevice m_touch;
    // Declared before the dialog, so it is destroyed after it and the dialog never outlives its
    // parent.
    UIElement m_root;
    Help m_help;
};

} // namespace

TEST_F(HelpTest, ASwipeSettlesOnTheNearestPage) {
    ASSERT_EQ(m_help.GetState(), Help::Showing);
    const float pitch = m_help.GetPitch();
    // 1.3 pages to the left lies nearer to page 1 than to page 2.
    Swipe(600, 600 - int(pitch * 1.3f), 496);
    Advance(1);
    EXPECT_EQ(m_help.GetCurrentPage(), 1);
    EXPECT_NEAR(Pos(), pitch, 0.5f);
}

TEST_F(HelpTest, ASwipePastTheLastPageSpringsBack) {
    const float pitch = m_help.GetPitch();
    for (int i = 0; i < 3; ++i) {
        Swipe(700, 700 - int(pitch * 2), 496);
        Advance(0.2f);
    }
    Advance(1.5f);
    // Pages count from 0, so 3 is the last of four, although the swipes add up to six pages.
    EXPECT_EQ(m_help.GetCurrentPage(), 3);
    EXPECT_NEAR(Pos(), 3 * pitch, 0.5f);
}

TEST_F(HelpTest, APressOutsideTheDialogMovesNothing) {
    Swipe(40, 0, 40); // above and left of the dialog
    Advance(1);
    EXPECT_EQ(Pos(), 0);
    EXPECT_EQ(m_root.GetInputFocus(), &m_help);
}
