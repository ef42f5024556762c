// The run of days on which the player came back: every time the local date changes, a daily prize falls due and the
// run grows by a day, or starts again at one when a whole day went by unplayed. The top bar asks at every step; the
// daily prize pays by the run.
//
//     UserData user = GetState().GetUserData();
//     StatData stats = GetState().GetStatData();
//     if (PassMidnight(user, stats, now)) {          // copy, change,
//         GetState().SetUserData(user);             // store,
//         GetState().SetStatData(stats);
//         SaveGameData();                           // save
//     }
//
// Pure functions of the time and the local time zone; main thread (they use mktime).
#pragma once

#include "game/save/SaveState.h"

#include <cstdint>
#include <ctime>

/// The first local midnight after `now`, on days of 23 or 25 hours too.
uint32_t NextLocalMidnight(std::time_t now);

/// When `now` has passed the record's next midnight: marks a prize due, counts the day into the run (from one again
/// after a day without play), keeps the best run, and moves the next midnight on. Returns whether it did.
bool PassMidnight(UserData& user, StatData& stats, uint32_t now);
