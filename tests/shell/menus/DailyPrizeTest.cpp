/*
 * Checks the date arithmetic behind the daily prize: which tab a run of days falls on, when a new
 * local day extends or restarts the run, and how long to wait before the reminder. PassMidnight
 * works on state carried from call to call, comparing the time with user.nextMidnight and moving
 * that on when it has passed. The dates are local ones and include both changes of the clocks,
 * where a day doesn't have 24 hours.
 */
#include "game/save/DailyRun.h"
#include "shell/menus/DailyPrizeRules.h"
#include "support/BerlinTime.h"

#include <gtest/gtest.h>

#include <ctime>

namespace {

using DailyPrizeTest = BerlinTime;

TEST_F(DailyPrizeTest, TabsFollowTheRunAndStartOver) {
    struct Case {
        // The tab is (run - 1) % 5, so run 6 starts over at tab 0 and run 10 ends on tab 4 again.
        int run, tab, coins;
    } const cases[] = {{1, 0, 100}, {3, 2, 100}, {4, 3, 200}, {5, 4, 300}, {6, 0, 100}, {10, 4, 300}, {11, 0, 100}};
    for (Case const& c : cases) {
        EXPECT_EQ(DailyPrizeDay(c.run), c.tab) << c.run;
        EXPECT_EQ(gDailyPrizeValue[DailyPrizeDay(c.run)], c.coins) << c.run;
    }
    // A run of zero or less has no tab, and the count comes back in its place, so test for it
    // before using the result as an index.
    EXPECT_EQ(DailyPrizeDay(0), gDailyPrizeCount);
    EXPECT_EQ(DailyPrizeDay(-2), gDailyPrizeCount);
    // The arguments are the tab, today's tab and whether the prize is still due. Earlier tabs
    // count as collected, later ones don't, and today's depends on the last argument.
    EXPECT_TRUE(DailyPrizeCollected(1, 2, true));
    EXPECT_FALSE(DailyPrizeCollected(2, 2, true));
    EXPECT_TRUE(DailyPrizeCollected(2, 2, false));
    EXPECT_FALSE(DailyPrizeCollected(3, 2, false));
}

// A player who plays every evening, skips a day, and plays across a change of the clocks.
TEST_F(DailyPrizeTest, TheRunCountsLocalDatesAndRestartsAfterAGap) {
    UserData user;
    StatData stats;
    user.nextMidnight = NextLocalMidnight(Local(2026, 3, 26, 20));
    EXPECT_EQ(user.nextMidnight, static_cast<uint32_t>(Local(2026, 3, 27, 0)));
    struct Step {
        std::time_t now;
        bool passes;
        int run;
    } const steps[] = {
        {Local(2026, 3, 26, 23, 59), false, 0}, {Local(2026, 3, 27, 0, 0), false, 0}, // not past midnight yet
        {Local(2026, 3, 27, 0, 1), true, 1},    {Local(2026, 3, 27, 22), false, 1},
        {Local(2026, 3, 28, 9), true, 2},       {Local(2026, 3, 29, 23, 30), true, 3}, // a 23-hour day
        {Local(2026, 3, 31, 0, 30), true, 1},                                          // the 30th went by unplayed
        {Local(2026, 4, 1, 0, 1), true, 2},
    };
    // user and stats carry over between steps; only the flags are cleared, so a set kDailyPrizeDue
    // must come from this very call.
    for (Step const& s : steps) {
        user.flagsA = 0;
        EXPECT_EQ(PassMidnight(user, stats, static_cast<uint32_t>(s.now)), s.passes) << s.now;
        EXPECT_EQ(stats.consecutiveDays, s.run) << s.now;
        EXPECT_EQ((user.flagsA & kDailyPrizeDue) != 0, s.passes);
        EXPECT_GE(user.nextMidnight, s.now);
        // A local day lasts up to 25 hours, when the clocks go back.
        EXPECT_LE(user.nextMidnight - s.now, 25u * 3600);
    }
    // The restart on the 31st resets the current run but leaves the best one at 3.
    EXPECT_EQ(stats.bestConsecutiveDays, 3);
    EXPECT_EQ(user.nextMidnight, static_cast<uint32_t>(Local(2026, 4, 2, 0)));
}

TEST_F(DailyPrizeTest, TheReminderComesAtThreeNextAfternoon) {
    struct Case {
        std::time_t now, at;
    } const cases[] = {
        {Local(2026, 6, 10, 9), Local(2026, 6, 11, 15)}, // before three today: still tomorrow's
        {Local(2026, 6, 10, 16), Local(2026, 6, 11, 15)},
        {Local(2026, 3, 28, 20), Local(2026, 3, 29, 15)},       // the clocks go forward tonight
        {Local(2026, 10, 24, 23, 30), Local(2026, 10, 25, 15)}, // and back
        {Local(2026, 12, 31, 14), Local(2027, 1, 1, 15)},
    };
    // The delay is real elapsed seconds: from 20:00 on 28 March to 15:00 the next day it is 18
    // hours, not 19, because the clocks skip one.
    for (Case const& c : cases)
        EXPECT_EQ(c.now + DailyPrizeReminderDelay(c.now), c.at) << c.now;
}

} // namespace
