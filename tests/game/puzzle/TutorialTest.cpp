/*
 * Drives the tutorial popups and the two demonstration hands by stepping a UI root through fixed
 * time steps and checking their state in between. The popup tests pass a made-up press to
 * ProcessMessage and look at its return value, the input focus and whether the popup is still in
 * the root. The hand tests add up phase lengths so that a check falls just after a phase ends.
 */
#include "game/puzzle/Tutorial.h"

#include "FixedSteps.h"
#include "core/math/Camera.h"
#include "game/puzzle/LetterGrid.h"

#include <gtest/gtest.h>

namespace {

// Slots lie 100 units apart on the x axis, so slot 2 is at x = 200. Of the other calls, ResetHints
// alone leaves a trace.
struct QuietStage : ITutorialStage {
    Vec3 GetSlotPos(int slot) const override { return {float(slot) * 100, 0, 0}; }
    void ResetHints() override { ++resets; }
    void ShowHint(PuzzleData&) override {}
    void ShuffleWheel() override {}
    void BumpButton(TutorialKind) override {}
    int resets = 0;
};

InputMessage Press() {
    InputMessage m;
    m.type = InputMessage::TouchPressed;
    return m;
}

} // namespace

TEST(Tutorial, APressOnTheTaughtButtonDismissesThePopupAndReachesTheButton) {
    gUICam.Initialize(64, 64, 1, 1400);
    gUICam.SetPos({32, 32, -1400});
    UIElement root;
    QuietStage stage;
    // The press sets nothing but its type, so the target decides the case: a layout ten million
    // units wide takes it in, the default one does not. ProcessMessage then gives 0 to let the
    // press go on to the button, or 1 when the popup uses it up.
    Layout everywhere(QEL::Transform(), Anchor::Centre, {1e7f, 1e7f});
    Layout nowhere;
    PuzzleData puzzle;
    struct Case {
        Layout const* target;
        int taken;
    };
    for (Case c : {Case{&everywhere, 0}, Case{&nowhere, 1}}) {
        Tutorial t;
        t.InitHint(puzzle, stage, *c.target);
        t.Open(&root);
        EXPECT_EQ(root.GetInputFocus(), &t);
        // The popup begins to accept a press somewhere between 0.45 s and 0.45 + 0.1 = 0.55 s
        // after opening.
        Advance(root, 0.45f);
        EXPECT_EQ(t.ProcessMessage(Press()), 0); // too early: not dismissed, and the focus keeps it from the game
        EXPECT_EQ(root.GetInputFocus(), &t);
        Advance(root, 0.1f);
        EXPECT_EQ(t.ProcessMessage(Press()), c.taken);
        EXPECT_EQ(root.GetInputFocus(), nullptr);
        EXPECT_EQ(t.GetDemo().GetState(), TutorialDemo::Closing);
        Advance(root, 0.25f);
        EXPECT_FALSE(root.HasElement(&t));
    }
    EXPECT_EQ(stage.resets, 2 + 0); // each hint popup takes its shown hints back when it goes
}

TEST(Tutorial, InputPopupsLeaveTheWheelToThePlayerAndGiveTheHandItsLetters) {
    UIElement root;
    QuietStage stage;
    Tutorial t;
    t.InitInput(0, stage, {0, 300, 0});
    t.Open(&root);
    EXPECT_EQ(root.GetInputFocus(), nullptr);
    EXPECT_EQ(t.GetHandSlots().Count(), 3);
    Advance(root, 3);
    EXPECT_EQ(t.ProcessMessage(Press()), 0);
    EXPECT_TRUE(root.HasElement(&t));
}

TEST(Tutorial, AHandWithOneSlotDoesNotOpenAndALoopingHandStartsAgain) {
    UIElement root;
    QuietStage stage;
    TutorialHand one;
    QEL::Array<int> slots;
    slots.Push(0);
    one.Initialize(slots, stage, false);
    one.Open(&root);
    EXPECT_FALSE(root.HasElement(&one));

    slots.Push(1);
    slots.Push(2);
    TutorialHand looping;
    looping.Initialize(slots, stage, true);
    looping.Open(&root);
    // One whole run is 0.5 + 1.75 + 0.5 = 2.75 s. The extra 0.1 s lands in the looping hand's
    // pause, while the hand that plays once is gone by 2.8 s.
    Advance(root, 0.5f + 1.75f + 0.5f + 0.1f);
    EXPECT_TRUE(gHandShown);
    EXPECT_TRUE(root.HasElement(&looping));
    EXPECT_EQ(looping.GetState(), TutorialHand::Tracing);
    EXPECT_EQ(looping.GetPose().lineOpacity, 0); // in the pause before the next trace
    EXPECT_EQ(looping.GetPose().opacity, 0);
    Advance(root, 0.5f);
    EXPECT_EQ(looping.GetPose().frame, 1);

    TutorialHand once;
    once.Initialize(slots, stage, false);
    once.Open(&root);
    Advance(root, 0.5f + 1.75f + 0.5f + 0.05f);
    EXPECT_FALSE(root.HasElement(&once));
}

TEST(Tutorial, TheAutomaticHandPlaysAWordOnTheWheel) {
    UIElement root;
    LetterGrid grid;
    grid.Initialize();
    grid.SetPos({0, 200, 0});
    grid.SetRadii(174, 120);
    grid.Start(L"tea");
    grid.Open(&root);
    AutoPlayHand hand;
    hand.Open(&root);
    Advance(root, 1);
    EXPECT_EQ(hand.GetState(), AutoPlayHand::Waiting);

    QEL::Array<int> slots;
    for (int s : {2, 0, 1})
        slots.Push(s);
    hand.Initialize(slots, grid);
    // The bound of 600 steps makes a hand that never lifts fail the assertion below instead of
    // hanging the test.
    for (int i = 0; i < 600 && hand.GetState() != AutoPlayHand::Lifting; ++i)
        root.SimulateAll(kStep);
    ASSERT_EQ(hand.GetState(), AutoPlayHand::Lifting);
    EXPECT_TRUE(grid.IsWordSubmitted());
    QEL::Array<int> chosen;
    grid.GetSelectedSlots(chosen);
    ASSERT_EQ(chosen.Count(), 3);
    EXPECT_EQ(chosen[0], 2);
    EXPECT_EQ(chosen[2], 1);
    Advance(root, 1.2f);
    EXPECT_EQ(hand.GetState(), AutoPlayHand::Waiting); // back at rest
}
