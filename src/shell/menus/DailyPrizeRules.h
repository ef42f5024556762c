// What the daily prize pays: five day tabs of coins, taken in turn along the player's run of days (DailyRun.h) and
// starting over after the fifth; and when the next reminder is due.
//
//     const int day = DailyPrizeDay(stats.consecutiveDays);   // today's tab, or gDailyPrizeCount for none
//     if (day < gDailyPrizeCount) coins += gDailyPrizeValue[day];
//
// Pure functions; NextPrizeReminder uses mktime, so main thread.
#pragma once

#include <ctime>

inline constexpr int gDailyPrizeCount = 5;
inline constexpr int gDailyPrizeValue[gDailyPrizeCount] = {100, 100, 100, 200, 300};
/// The coins a collected tab flies to the counter: five for the first day, one more each day.
inline constexpr int kDailyPrizeFirstPieces = 5;
/// The reminder of the next prize comes at this local hour of the next day.
inline constexpr int kDailyPrizeReminderHour = 15;

/// Today's tab 0..4 for a run of `consecutiveDays`, or gDailyPrizeCount when the run has not begun.
inline int DailyPrizeDay(int consecutiveDays) {
    return consecutiveDays > 0 ? (consecutiveDays - 1) % gDailyPrizeCount : gDailyPrizeCount;
}

/// Whether tab `tab` shows as collected: the days before today, and today once its prize is no longer pending.
inline bool DailyPrizeCollected(int tab, int today, bool pending) {
    return tab < today || (tab == today && !pending);
}

/// The seconds from `now` to the next day's reminder hour, local time (on either side of a change of the clocks).
long DailyPrizeReminderDelay(std::time_t now);
