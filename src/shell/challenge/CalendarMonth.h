// The month of the challenge calendar as data: which of the 42 cells (six weeks of seven days, Sunday first) hold
// which days, the challenge day each of them stands for, the rounds the player won on it, and what the month earns.
// The calendar screen draws this; tests read it.
//
//     CalendarMonth month;
//     if (BuildCalendarMonth(now, -1, GetState(), month))    // last month, as the player's saves tell it
//         int crowns = month.crowns;
//
// Months are counted back from the local month of `now`; none lies after it or before the challenges began.
// Day indices go up by one from cell to cell; in the current month they are anchored on today's index
// (GameData::GetDailyDayIndex), so that today's cell is always the challenge the game calls today's, also on a
// night when the clocks change.
//
// Pure functions of the time, the local time zone and the saves given; main thread (they use mktime).
#pragma once

#include "game/data/ChallengeRules.h"

#include <ctime>

class SaveState;
class GameData;

inline constexpr int kCalendarColumns = 7;
inline constexpr int kCalendarRows = 6;
inline constexpr int kCalendarCells = kCalendarColumns * kCalendarRows;

/// One cell of the grid; all zero for a cell outside the month.
struct CalendarDay {
    int year = 0;      ///< e.g. 2026; 0 for a cell outside the month
    int dayOfYear = 0; ///< 0..365
    int month = 0;     ///< 0..11
    int day = 0;       ///< day of the month - 1
    int dayIndex = 0;  ///< challenge day: days since the challenges began
    int rounds = 0;    ///< rounds won that day, 0..5
};

struct CalendarMonth {
    int year = 0;
    int month = 0;      ///< 0..11
    int firstCell = 0;  ///< the weekday of the 1st, 0 = Sunday
    int days = 0;       ///< 28..31
    int todayCell = -1; ///< -1 outside the current month
    int todayIndex = 0; ///< today's challenge day
    int crowns = 0;     ///< days of the month with a round won
    CalendarDay cells[kCalendarCells];

    /// The cell of the last day of the month.
    int LastCell() const { return firstCell + days - 1; }
};

/// True when the month `offset` months from now (0 this month, -1 the one before) may be shown.
bool IsValidCalendarMonth(std::time_t now, int offset);
/// Fills `month`; false (and `month` untouched) for a month that may not be shown.
bool BuildCalendarMonth(std::time_t now, int offset, SaveState const& saves, CalendarMonth& month);

/// The crown picture of a day with `rounds` won: 0 for 1-2, 1 for 3-4, 2 for all five; -1 for none.
inline int CalendarCrownFrame(int rounds) {
    return rounds <= 0 ? -1 : (rounds - 1) / 2;
}

/// The month's trophy: 3 when every day has a crown, else 2 from 20 crowns, 1 from 10, 0 below.
int CalendarTrophyFrame(int crowns, int daysInMonth);

/// True when the challenges hold a whole day for `day`: a line with a word for every round.
bool HasChallengeDay(GameData const& data, int day);
