/*
 * Checks the tutorials without a real puzzle screen: which lesson is due on a level, how a popup's
 * demonstration runs and repeats, and how the pointing hand moves. FakeStage stands in for the
 * board and counts what TutorialDemo asks of it. Each demo is started once, then stepped at 120
 * steps a second until it may be dismissed, and after Exit it is stepped on until Simulate returns
 * true. TraceHand, LookOf and InputHandSlots are checked straight from their arguments.
 */
#include "game/puzzle/TutorialPlan.h"

#include "core/system/FrameTime.h"
#include "game/data/PuzzleData.h"
#include "game/save/SaveState.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

constexpr float kStep = 1.0f / 120;

struct FakeStage : ITutorialStage {
    Vec3 GetSlotPos(int slot) const override { return {float(slot) * 100, 0, 0}; }
    void ResetHints() override { ++resets; }
    void ShowHint(PuzzleData& puzzle) override {
        ++hints;
        // Only the address is kept, to tell whether the demo passed on the very puzzle it was
        // given.
        shownOn = &puzzle;
    }
    void ShuffleWheel() override { ++shuffles; }
    void BumpButton(TutorialKind kind) override { bumps.push_back(kind); }

    int resets = 0, hints = 0, shuffles = 0;
    PuzzleData const* shownOn = nullptr;
    std::vector<TutorialKind> bumps;
};

void Advance(TutorialDemo& demo, float seconds) {
    // Each call rounds to whole steps on its own: 0.41 s gives 49 steps and 0.05 s gives 6. The
    // time limits below are met or missed by these counts.
    for (int i = 0; i < int(seconds * 120 + 0.5f); ++i)
        demo.Simulate(kStep);
}

} // namespace

TEST(TutorialPlan, EachLessonBelongsToOneLevelAndIsTaughtOnce) {
    struct Case {
        int pack, index;
        std::optional<TutorialKind> due;
    };
    const Case cases[] = {
        {0, 0, TutorialKind::Input}, {0, 1, std::nullopt}, {0, 2, TutorialKind::Hint},
        {0, 4, TutorialKind::Star},  {1, 0, std::nullopt}, {2, 0, TutorialKind::Shuffle},
        {3, 2, TutorialKind::Ask},   {3, 0, std::nullopt}, {4, 2, std::nullopt},
    };
    for (Case const& c : cases) {
        EXPECT_EQ(DueLevelTutorial({c.pack, c.index}, 0), c.due) << c.pack << "/" << c.index;
        // Once the lesson's own bit is set in the seen mask, the same level has nothing due.
        if (c.due) {
            EXPECT_EQ(DueLevelTutorial({c.pack, c.index}, SeenBit(*c.due)), std::nullopt);
        }
    }
    // The bits are the player record's, all different.
    EXPECT_EQ(SeenBit(TutorialKind::Input), uint32_t(kBasicTutorialDone));
    EXPECT_EQ(SeenBit(TutorialKind::Extra), uint32_t(kExtraWordTutorialDone));
    EXPECT_EQ(SeenBit(TutorialKind::Shop), uint32_t(kShopTutorialDone));
    uint32_t all = 0;
    for (int k = 0; k <= 6; ++k) {
        // Each kind's bit is tested against all bits before it and then added, so two kinds
        // sharing a bit would fail here; one lesson would then mark another as seen.
        EXPECT_EQ(all & SeenBit(TutorialKind(k)), 0u);
        all |= SeenBit(TutorialKind(k));
    }
}

TEST(TutorialPlan, HintPopupBumpsTheButtonAndRepeatsItsHintEveryTwoSeconds) {
    FakeStage stage;
    PuzzleData copy;
    TutorialDemo demo;
    // The popup opens for about 0.4 s, bumps the button within the next quarter second and shows
    // the hint by step 110, about 0.92 s. Only then can it be dismissed.
    demo.Start(TutorialKind::Hint, &stage, &copy);
    Advance(demo, 0.41f);
    EXPECT_EQ(demo.GetState(), TutorialDemo::HintDemo);
    EXPECT_FALSE(demo.CanDismiss());
    Advance(demo, 0.25f);
    ASSERT_EQ(stage.bumps.size(), 1u);
    EXPECT_EQ(stage.bumps[0], TutorialKind::Hint);
    Advance(demo, 0.26f);
    EXPECT_EQ(stage.hints, 1);
    EXPECT_EQ(stage.shownOn, &copy);
    EXPECT_TRUE(demo.CanDismiss());
    Advance(demo, 2);
    EXPECT_EQ(stage.hints, 2);
    EXPECT_EQ(stage.bumps.size(), 2u);

    const int resets = stage.resets;
    demo.Exit(0);
    EXPECT_EQ(stage.resets, resets + 1); // the board loses the hints it only showed
    EXPECT_FALSE(demo.CanDismiss());
    bool closed = false;
    // After 23 steps the popup is still closing and by the 25th it has closed, which puts the
    // closing time at about 0.2 s with a step to spare on either side. Simulate reports it by
    // returning true.
    for (int i = 0; i < 23 && !closed; ++i)
        closed = demo.Simulate(kStep);
    EXPECT_FALSE(closed);
    for (int i = 0; i < 2 && !closed; ++i)
        closed = demo.Simulate(kStep);
    EXPECT_TRUE(closed);
}

TEST(TutorialPlan, PopupsTakeNoPressForTheirFirstHalfSecond) {
    struct Case {
        TutorialKind kind;
        TutorialDemo::State state;
    };
    const Case cases[] = {{TutorialKind::Shuffle, TutorialDemo::ShuffleDemo},
                          {TutorialKind::Ask, TutorialDemo::AskDemo},
                          {TutorialKind::Star, TutorialDemo::Still},
                          {TutorialKind::Shop, TutorialDemo::Still}};
    for (Case const& c : cases) {
        FakeStage stage;
        TutorialDemo demo;
        demo.Start(c.kind, &stage);
        // The checks fall at 49, 55 and 61 steps. 55 steps are 0.46 s, too early for a press; 61
        // steps are 0.51 s, just past the half second.
        Advance(demo, 0.41f);
        EXPECT_EQ(demo.GetState(), c.state);
        EXPECT_FALSE(demo.CanDismiss()) << int(c.kind);
        Advance(demo, 0.05f);
        EXPECT_FALSE(demo.CanDismiss()) << int(c.kind);
        Advance(demo, 0.05f);
        EXPECT_TRUE(demo.CanDismiss()) << int(c.kind);
    }
    // The input popups are ended by the puzzle screen, never by a press.
    TutorialDemo input;
    // The input popups run without a stage, so none of their steps may call one.
    input.Start(TutorialKind::Input, nullptr);
    Advance(input, 5);
    EXPECT_EQ(input.GetState(), TutorialDemo::Showing);
    EXPECT_FALSE(input.CanDismiss());
}

TEST(TutorialPlan, ShuffleAndAskDemonstrationsRepeat) {
    FakeStage stage;
    TutorialDemo demo;
    demo.Start(TutorialKind::Shuffle, &stage);
    // This adds up to 590 steps, about 4.92 s. The first shuffle comes at about 0.92 s and two
    // more follow 2 s apart, the third right at the end.
    Advance(demo, 0.41f + 0.25f + 0.26f + 4);
    EXPECT_EQ(stage.shuffles, 3);
    EXPECT_EQ(stage.bumps.size(), 3u);

    FakeStage asked;
    TutorialDemo ask;
    ask.Start(TutorialKind::Ask, &asked);
    // About 4.5 s in all: bumps at roughly 0.4, 2.4 and 4.4 s, with no wait between the opening
    // and the first.
    Advance(ask, 0.41f + 4.1f);
    EXPECT_EQ(asked.bumps.size(), 3u); // at once, then every 2 s
    EXPECT_EQ(asked.shuffles + asked.hints, 0);
}

TEST(TutorialPlan, ExtraWordPopupFreezesTheGameOnItsOwnClock) {
    TutorialDemo demo;
    demo.Start(TutorialKind::Extra, nullptr);
    Advance(demo, 0.41f);
    float scale = 1;
    for (int i = 0; i < 61; ++i) {
        // The order matters in each frame: the game asks for normal speed, the popup may replace
        // that request, and ChangeFrameTimeScale makes it current for the next step. The popup
        // thus has to ask anew every frame to keep the game frozen.
        NextFrameTimeScale(1);
        demo.Simulate(kStep * scale);
        ChangeFrameTimeScale();
        scale = GetFrameTimeScale();
    }
    EXPECT_NEAR(scale, 0, 1e-3f);
    EXPECT_TRUE(demo.CanDismiss()); // unscaled: half a second of steps has passed
    demo.Exit(0);
    NextFrameTimeScale(1);
    // The game is still frozen, so the popup gets a step of 0. It must let the speed return to 1
    // all the same, or the game would stay stopped for good.
    demo.Simulate(0);
    ChangeFrameTimeScale();
    EXPECT_EQ(GetFrameTimeScale(), 1); // once it closes, the game runs again
}

TEST(TutorialPlan, TheHandSlidesOnSwipesAndLifts) {
    const Vec3 slots[] = {{0, 0, 0}, {100, 0, 0}, {100, 100, 0}};
    // During the lead-in the hand is still to the right of the first letter, lifted and without a
    // line; by 0.4 s it presses exactly on it.
    HandPose start = TraceHand(0.01f, slots, 3);
    EXPECT_GT(start.pos.x, 0);
    EXPECT_EQ(start.frame, 0);
    EXPECT_EQ(start.lineNodes, 0);

    HandPose pressed = TraceHand(0.4f, slots, 3);
    EXPECT_EQ(pressed.frame, 1);
    EXPECT_EQ(pressed.pos, slots[0]);
    EXPECT_EQ(pressed.opacity, 1);

    // 3 slots: the swipe takes 1.75 s after the lead-in; halfway it is at the middle letter.
    HandPose middle = TraceHand(0.5f + 1.75f / 2, slots, 3);
    EXPECT_NEAR(middle.pos.x, 100, 1e-3f);
    EXPECT_NEAR(middle.pos.y, 0, 1e-3f);
    EXPECT_EQ(middle.lineNodes, 3);

    HandPose last = TraceHand(0.5f + 1.75f, slots, 3);
    EXPECT_NEAR(last.pos.y, 100, 1e-3f);
    EXPECT_FALSE(last.finished);
    // Halfway through the 0.5 s lift the line is already gone while the hand is still fading. The
    // whole trace takes 0.5 + 1.75 + 0.5 = 2.75 s.
    HandPose lifting = TraceHand(0.5f + 1.75f + 0.25f, slots, 3);
    EXPECT_EQ(lifting.frame, 0);
    EXPECT_LT(lifting.opacity, 1);
    EXPECT_EQ(lifting.lineOpacity, 0);
    EXPECT_FALSE(lifting.finished);
    EXPECT_TRUE(TraceHand(0.5f + 1.75f + 0.5f, slots, 3).finished);

    EXPECT_EQ(TraceHand(1, slots, 1).opacity, 0); // one slot traces nothing
}

TEST(TutorialPlan, PopupsSitWhereTheirControlIs) {
    const TutorialLook first = LookOf(TutorialKind::Input, 0, {0, 200, 0}, -288);
    // The first input popup takes its x from the left edge of the view, -288 + 32 = -256, and only
    // its y from the given place. The second one stands at the given place itself.
    EXPECT_EQ(first.place, (Vec3{-256, 200, 0}));
    EXPECT_EQ(first.anchor, (Vec2{0, 0.5f}));
    EXPECT_FALSE(first.arrow);
    const TutorialLook second = LookOf(TutorialKind::Input, 1, {10, 20, 0}, -288);
    EXPECT_EQ(second.place, (Vec3{10, 20, 0}));
    EXPECT_STREQ(second.mask, L"tutorial_input2_mask");
    EXPECT_TRUE(LookOf(TutorialKind::Shuffle, 0, {}, 0).arrowMirrorX);
    EXPECT_TRUE(LookOf(TutorialKind::Shop, 0, {}, 0).arrowMirrorY);
    EXPECT_FALSE(LookOf(TutorialKind::Extra, 0, {}, 0).arrow);

    int slots[3];
    ASSERT_EQ(InputHandSlots(0, slots), 3);
    EXPECT_EQ(slots[2], 2);
    // The second lesson traces two slots starting at slot 1. Only the entries below the returned
    // count belong to the path, so the array holds 3 for the longer lesson.
    ASSERT_EQ(InputHandSlots(1, slots), 2);
    EXPECT_EQ(slots[0], 1);
}
