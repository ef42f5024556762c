/*
 * Runs the prize reels on a root element in fixed steps and checks when each reel stops, on which
 * digit, and whether coins follow.
 */
#include "game/puzzle/PrizeSlots.h"

#include "FixedSteps.h"

#include <gtest/gtest.h>

TEST(PrizeSlots, ReelsStopRightToLeftOnTheReward) {
    UIElement root;
    PrizeSlots slots;
    slots.Initialize({0, 0, 0}, 350, 2);
    slots.Open(&root);
    EXPECT_EQ(slots.GetReel(0).target, 3);
    EXPECT_EQ(slots.GetReel(1).target, 5);
    EXPECT_EQ(slots.GetReel(2).target, 0);
    // Reel 2 has stopped by 1.01 s, reel 1 by 1.61 s and reel 0 by 2.21 s; only then is the whole
    // thing done.
    Advance(root, 1.01f);
    EXPECT_TRUE(slots.GetReel(2).stopped);
    EXPECT_FALSE(slots.GetReel(1).stopped);
    Advance(root, 0.6f);
    EXPECT_TRUE(slots.GetReel(1).stopped);
    EXPECT_FALSE(slots.GetReel(0).stopped);
    EXPECT_FALSE(slots.IsDone());
    Advance(root, 0.6f);
    EXPECT_TRUE(slots.IsDone());
    // Each reel shows every digit once per turn.
    for (int j = 0; j < 3; ++j) {
        int seen = 0;
        for (int d : slots.GetReel(j).order)
            seen |= 1 << d;
        // Ten digits set bits 0 to 9, which is 0x3FF; a missing digit would leave a gap.
        EXPECT_EQ(seen, 0x3FF);
    }
}

TEST(PrizeSlots, LargeRewardsRainCoinsAndSmallOnesDoNot) {
    struct Case {
        int sizeClass;
        bool coins;
    };
    for (Case c : {Case{0, false}, Case{1, true}, Case{2, true}}) {
        UIElement root;
        PrizeSlots slots;
        // The reward stays 7 throughout, so only the size class can make the difference.
        slots.Initialize({0, 0, 0}, 7, c.sizeClass);
        slots.Open(&root);
        Advance(root, 2.3f);
        ASSERT_TRUE(slots.IsDone());
        Advance(root, 0.7f); // the sparkles of the spin are gone
        EXPECT_EQ(slots.GetParticles().GetActiveCount() > 0, c.coins) << c.sizeClass;
    }
}
