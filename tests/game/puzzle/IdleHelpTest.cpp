#include "game/puzzle/IdleHelp.h"

#include "game/data/PuzzleData.h"
#include "game/puzzle/LetterGrid.h"

#include <gtest/gtest.h>

namespace {

constexpr float kStep = 1.0f / 120;

int StepsUntilGlow(IdleHelp& idle, bool focused, int limit) {
    for (int i = 1; i <= limit; ++i)
        if (idle.Simulate(kStep, focused))
            return i;
    return -1;
}

TEST(IdleHelp, GlowsAfterAQuietWhileOrAfterThreeMisses) {
    IdleHelp idle;
    idle.Start();
    EXPECT_EQ(StepsUntilGlow(idle, false, 20 * 120), -1); // no focus: the clock stands still
    const int steps = StepsUntilGlow(idle, true, 20 * 120);
    EXPECT_NEAR(steps * kStep, IdleHelp::kGlowAfter, 0.02f);

    idle.AddBadWord();
    idle.AddBadWord();
    EXPECT_FALSE(idle.Simulate(kStep, true));
    idle.AddBadWord();
    EXPECT_TRUE(idle.Simulate(kStep, true)); // the third miss
    EXPECT_EQ(idle.GetBadWords(), 0);
    EXPECT_FLOAT_EQ(idle.GetIdleTime(), IdleHelp::kGlowAfter);
}

TEST(IdleHelp, TheHandWaitsItsTurnAndTracesTheShortestWordLeft) {
    IdleHelp idle;
    idle.Start();
    EXPECT_FALSE(idle.HandDue(true, false, true, true)); // the first lesson brings it after two seconds
    idle.Simulate(IdleHelp::kLessonHandAfter + 0.1f, true);
    EXPECT_TRUE(idle.HandDue(true, false, true, true));
    EXPECT_FALSE(idle.HandDue(true, true, false, true)); // while it shows it waits
    EXPECT_FALSE(idle.HandDue(false, false, false, true));
    EXPECT_FLOAT_EQ(idle.GetHandTime(), IdleHelp::kHandAfter); // a selection puts it off again

    PuzzleData puzzle;
    puzzle.letters = L"tseat";
    puzzle.words.Push(PuzzleWord(L"state", WordType::Board));
    puzzle.words.Push(PuzzleWord(L"set", WordType::Board));
    puzzle.words.Push(PuzzleWord(L"tea", WordType::Board));
    puzzle.words.Push(PuzzleWord(L"at", WordType::Extra));
    LetterGrid grid;
    grid.Initialize();
    grid.Start(puzzle.letters);
    QEL::Array<int> slots;
    IdleHelp::HandSlots(puzzle, grid, slots);
    ASSERT_EQ(slots.Count(), 3); // "tea": of the shortest words left, the last
    EXPECT_EQ(slots[0], 0);      // the first free "t"
    EXPECT_EQ(slots[1], 2);
    EXPECT_EQ(slots[2], 3);
    puzzle.words[2].state = kFoundThisPlay;
    IdleHelp::HandSlots(puzzle, grid, slots);
    EXPECT_EQ(slots.Count(), 3); // "set"
    EXPECT_EQ(slots[0], 1);
}

} // namespace
