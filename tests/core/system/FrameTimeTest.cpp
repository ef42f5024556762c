/*
 * Steps the frame clock, then checks the pause flag and the number helpers against fixed values.
 * The clock functions share state between calls, so the first test depends on the order in which
 * it calls them.
 */
#include "core/system/FrameTime.h"

#include "core/system/Counters.h"

#include <gtest/gtest.h>

TEST(FrameTime, ARequestedScaleAppliesToTheNextStepOnly) {
    float lengths[3];
    for (int step = 0; step < 3; ++step) {
        // This replaces only the pending request: step 1 still reads the 0.5 that
        // ChangeFrameTimeScale made current at the end of step 0, and step 2 is back at 1.
        NextFrameTimeScale(1.0f);
        lengths[step] = GetFrameTimeScale() / 120;
        AddGlobalTime(lengths[step]);
        if (step == 0)
            NextFrameTimeScale(0.5f); // what the tutorial does while simulating
        ChangeFrameTimeScale();
    }
    EXPECT_FLOAT_EQ(lengths[0], 1.0f / 120);
    EXPECT_FLOAT_EQ(lengths[1], 1.0f / 240);
    EXPECT_FLOAT_EQ(lengths[2], 1.0f / 120);
    EXPECT_FLOAT_EQ(GetGlobalTime(), 2.0f / 120 + 1.0f / 240);

    EXPECT_FALSE(IsGamePaused());
    PauseGame(true);
    EXPECT_TRUE(IsGamePaused());
}

TEST(Counters, BlendsPowersAndRollingValues) {
    EXPECT_FLOAT_EQ(blerp(0, 10, 20, 30, 0.5f, 0.5f), 15);
    EXPECT_FLOAT_EQ(blerp(0, 10, 20, 30, 1, 0), 10);
    // Results start at 2, even for -4, and exact powers stay as they are.
    struct Power {
        int n, expected;
    } powers[] = {{-4, 2}, {1, 2}, {2, 2}, {3, 4}, {5, 8}, {1024, 1024}, {1025, 2048}, {1 << 30, 1 << 30}};
    for (const Power& p : powers)
        EXPECT_EQ(NextPowerOf2(p.n), p.expected) << p.n;

    EXPECT_EQ(GetCounterX(1234, 0.5f, 1), 1220);
    EXPECT_EQ(GetCounterX(1234, 2, 1), 1234); // clamped
    EXPECT_EQ(GetCounterX(1234, -1, 1), 0);
    EXPECT_EQ(GetCounterX(2'000'000'000, 1, 1), 2'000'000'000);
    EXPECT_EQ(GetCounter(1234, 0.5f), 554);
    EXPECT_EQ(GetCounter(1234, 1), 1234);
    EXPECT_EQ(GetCounter(1234, 0), 0);
    EXPECT_EQ(GetCounter(7, 0.5f), 3);
}
