#include "render/ui/Transition.h"

#include "render/ui/ViewArea.h"

#include <gtest/gtest.h>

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

    float covered = -1;
    float closed = -1;
    float peakCover = 0;
    for (float t = kStep; t < 2 && closed < 0; t += kStep) {
        wipe.Simulate(kStep);
        peakCover = std::max(peakCover, wipe.GetCoverOpacity());
        if (wipe.IsCovered() && covered < 0)
            covered = t;
        if (!wipe.IsOpen())
            closed = t;
    }
    EXPECT_NEAR(covered, 0.8f, 0.02f);
    EXPECT_NEAR(closed, 1.24f, 0.02f);
    EXPECT_FLOAT_EQ(peakCover, 1);
    EXPECT_FLOAT_EQ(wipe.GetCoverOpacity(), 0) << "the shade has lifted again";
    EXPECT_EQ(root.GetInputFocus(), nullptr);
}

TEST(Transition, TheWaveStartsAtTheLastRowAndTheFirstColumn) {
    gMinPos = Vec3{-288, -512, 0};
    gMaxPos = Vec3{288, 512, 0};
    Transition wipe;
    wipe.Open(nullptr);
    const int columns = 7;
    auto clock = [&](int row, int column) { return wipe.GetTile(row * columns + column).clock; };
    EXPECT_GT(clock(16, 0), clock(0, 0));
    EXPECT_GT(clock(16, 0), clock(16, 6));
    EXPECT_FLOAT_EQ(clock(0, 0), -0.15f);
}

} // namespace
