// The small pieces of the puzzle screen, by their clocks and their answers to touches.
#include "game/puzzle/Cheer.h"
#include "game/puzzle/GameButton.h"
#include "game/puzzle/LevelHeader.h"
#include "game/puzzle/WordEnter.h"
#include "render/ui/ViewArea.h"

#include <gtest/gtest.h>

namespace {

constexpr float kStep = 1.0f / 120;

// Steps the element directly, not through a parent, so an element needs no root to be timed. The
// loop runs until the summed time reaches the wanted seconds.
template <typename T>
void Advance(T& element, float seconds) {
    for (float t = 0; t < seconds; t += kStep)
        element.Simulate(kStep);
}

TEST(WordEnter, FadesAfterTheSelectionEmptiesUnlessALetterComesBack) {
    WordEnter banner;
    banner.Initialize();
    banner.SetWord(L"ca");
    EXPECT_EQ(banner.GetText(), L"CA");
    banner.SetWord(L"");
    Advance(banner, 1.2f);
    EXPECT_FLOAT_EQ(banner.GetOpacity(), 1); // held 1.25 s
    // The new word arrives 1.2 s into the hold and has to cancel the pending fade, or the banner
    // would vanish under the player's finger.
    banner.SetWord(L"cat");
    EXPECT_EQ(banner.GetState(), WordEnter::Showing);
    banner.SetWord(L"");
    Advance(banner, 1.5f);
    EXPECT_FLOAT_EQ(banner.GetOpacity(), 0);

    banner.SetWord(L"dog");
    banner.SetWord(L"");
    banner.StartInvalidWord(); // already fading: no shake
    EXPECT_EQ(banner.GetState(), WordEnter::Fading);

    banner.SetWord(L"dog");
    banner.StartInvalidWord();
    Advance(banner, 0.2f);
    EXPECT_NE(banner.GetAnimTransform().GetTranslation().x, 0); // shaking sideways
    // With the 0.2 s above this makes 1.4 s, by which the shake and the fade after it are both
    // over.
    Advance(banner, 1.2f);
    EXPECT_FLOAT_EQ(banner.GetOpacity(), 0);
}

TEST(WordEnter, ExitKeepsTheTimeOfTheLastWord) {
    WordEnter banner;
    banner.Initialize();
    banner.SetWord(L"cat");
    // Exit does not cut the word off at once: at 0.3 s it is still more than half visible, and at
    // 0.5 s it is gone.
    banner.Exit();
    Advance(banner, 0.3f);
    EXPECT_GT(banner.GetOpacity(), 0.5f);
    Advance(banner, 0.2f);
    EXPECT_FLOAT_EQ(banner.GetOpacity(), 0);
}

class ButtonTest : public testing::Test {
protected:
    void SetUp() override {
        button.InitHint();
        button.SetPos({0, 0, 0}, {0.5f, 0.5f});
        button.GetLayout().size = {100, 100};
        button.Open(&root);
    }
    // Declared before the button so that it is destroyed after it; the button is opened on this
    // root and goes first.
    UIElement root;
    GameButton button;
};

TEST_F(ButtonTest, ReportsOnlyAFingerLiftedInside) {
    EXPECT_EQ(button.Track(InputMessage::TouchPressed, {10, 10, 0}, true), 1);
    EXPECT_TRUE(button.GetButtonPressed());
    EXPECT_FALSE(button.GetButtonReleased());                                 // still held
    // The x of 300 lies well outside a button 100 wide. The button keeps the finger it took, so it
    // still answers 1, but lifting out there drops the press without a release.
    EXPECT_EQ(button.Track(InputMessage::TouchMoved, {300, 10, 0}, true), 1); // slid off: still held
    EXPECT_EQ(button.Track(InputMessage::TouchReleased, {300, 10, 0}, false), 0);
    EXPECT_FALSE(button.GetButtonPressed());

    button.Track(InputMessage::TouchPressed, {10, 10, 0}, true);
    button.Track(InputMessage::TouchReleased, {12, 10, 0}, false);
    EXPECT_TRUE(button.GetButtonReleased());
    // A completed click stays readable until this reset, so whoever polls the button has to clear
    // it after acting on it.
    button.ResetInput();
    EXPECT_FALSE(button.GetButtonPressed());

    button.Enable(false);
    EXPECT_EQ(button.Track(InputMessage::TouchPressed, {10, 10, 0}, true), 0);
    EXPECT_FALSE(button.GetButtonPressed());
}

TEST_F(ButtonTest, GlowsOnceAndSparklesAtItsRate) {
    button.Glow();
    Advance(button, 0.5f);
    EXPECT_LT(button.GetGlowTime(), 1);
    button.Glow(); // restarts the pulse
    EXPECT_EQ(button.GetGlowTime(), 0);
    Advance(button, 0.8f);
    // The pulse ends on exactly 1, so 0.8 s is enough to finish it and the time does not run past
    // the end.
    EXPECT_EQ(button.GetGlowTime(), 1);

    button.Sparkle(true);
    // 8 a second for 0.5 s makes 4, and none of them has yet reached the shortest life of 0.6 s,
    // so the count is exact.
    Advance(button, 0.5f); // 8 a second; each lives at least 0.6 s
    EXPECT_EQ(button.GetActiveSparkles(), 4);
    GameButton once;
    once.InitHint();
    once.Open(&root);
    once.Sparkle(true);
    once.Simulate(0.5f); // one long step spawns its sparkles at once, spread over the step by their delays
    EXPECT_EQ(once.GetActiveSparkles(), 4);
}

TEST(LevelHeader, DropsInAfterAShortDelay) {
    // The view's corner is a global that has to be set before the header is opened, so that the
    // test does not depend on what another one left there.
    gMinPos = {-288, -512, 0};
    UIElement root;
    LevelHeader header;
    header.Initialize(0);
    EXPECT_EQ(header.GetTitle(), L"Puzzle 1");
    header.Open(&root);
    Advance(header, 0.24f);
    // At 0.24 s the header is still in its delay; by 0.79 s it has arrived, with less than half a
    // unit left to drop.
    EXPECT_EQ(header.GetLayout().opacity, 0);
    Advance(header, 0.55f);
    EXPECT_GT(header.GetLayout().opacity, 0.99f);
    EXPECT_GT(header.GetLayout().offset.y, -0.5f);
    header.Open(&root); // again: from above once more
    Advance(header, 0.3f);
    EXPECT_LT(header.GetLayout().opacity, 0.5f);
}

TEST(Cheer, ShowsItsStreakFrameAfterItsDelayAndCloses) {
    UIElement root;
    // The first entry names std::pair, which fixes the type of the braced ones after it. Indices
    // outside 0 to 3 are held to the nearest end: 7 gives frame 3 and -2 gives frame 0.
    for (auto [index, frame] : {std::pair{0, 0}, {3, 3}, {7, 3}, {-2, 0}}) {
        Cheer cheer;
        cheer.InitWord(index, {0, 0, 0}, 0);
        EXPECT_EQ(cheer.GetFrame(), frame) << index;
    }
    Cheer cheer;
    cheer.InitWord(1, {0, 0, 0}, 0.2f);
    cheer.Open(&root);
    // One hundredth of a second short of the 0.2 s delay, so nothing may show yet.
    Advance(cheer, 0.19f);
    EXPECT_EQ(cheer.GetGroup().opacity, 0);
    Advance(cheer, 0.5f);
    EXPECT_GT(cheer.GetGroup().opacity, 0.5f);
    Advance(cheer, 0.75f);
    EXPECT_EQ(cheer.GetState(), Cheer::Leaving);
    Advance(cheer, 0.1f);
    EXPECT_FALSE(cheer.IsOpen()); // about 1.5 s after it was started
}

} // namespace
