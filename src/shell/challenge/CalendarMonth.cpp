/*
 * Works out a month's day grid from a time and an offset, leaning on mktime to carry months and
 * days over year ends. BuildCalendarMonth checks the month first, then numbers its challenge days
 * and reads each day's rounds from the saves, counting crowns as it goes. The trophy grade is a
 * separate step that needs just the crown count and the month's length.
 */
#include "shell/challenge/CalendarMonth.h"

#include "game/data/GameData.h"
#include "game/save/SaveState.h"

namespace {

constexpr int kBronzeCrowns = 10;
constexpr int kSilverCrowns = 20;

enum Trophy : int { kNoTrophy = 0, kBronze = 1, kSilver = 2, kGold = 3 };

std::tm LocalTime(std::time_t t) {
    std::tm local{};
    localtime_r(&t, &local);
    return local;
}

// The first of the month `offset` months from now's, at now's time of day, normalised.
std::time_t FirstOfMonth(std::time_t now, int offset, std::tm& out) {
    out = LocalTime(now);
    out.tm_mon += offset;
    // Must be set before mktime: on 31 March with offset -1 the date would otherwise be 31
    // February, which rolls over into March.
    out.tm_mday = 1;
    out.tm_isdst = -1;
    return std::mktime(&out);
}

int DaysInMonth(int year, int month) {
    std::tm t{};
    t.tm_year = year - 1900;
    t.tm_mon = month + 1;
    t.tm_mday = 0; // the day before the 1st of the next month
    // Noon keeps the result clear of clock changes around midnight.
    t.tm_hour = 12;
    t.tm_isdst = -1;
    std::mktime(&t);
    return t.tm_mday;
}

} // namespace

bool IsValidCalendarMonth(std::time_t now, int offset) {
    if (offset > 0)
        return false;
    std::tm first{};
    const std::time_t start = FirstOfMonth(now, offset, first);
    return start >= static_cast<std::time_t>(GameData::GetDailyEpochStart());
}

bool BuildCalendarMonth(std::time_t now, int offset, SaveState const& saves, CalendarMonth& month) {
    if (!IsValidCalendarMonth(now, offset))
        return false;
    std::tm first{};
    const std::time_t start = FirstOfMonth(now, offset, first);
    const std::tm today = LocalTime(now);

    month = CalendarMonth{};
    month.year = first.tm_year + 1900;
    month.month = first.tm_mon;
    month.firstCell = first.tm_wday;
    month.days = DaysInMonth(month.year, month.month);
    month.todayIndex = GameData::GetDailyDayIndex(static_cast<unsigned>(now));
    const bool current = offset == 0;
    // On the 15th with today's index 100, the 1st gets 100 - 14 = 86.
    const int firstIndex =
        current ? month.todayIndex - (today.tm_mday - 1) : GameData::GetDailyDayIndex(static_cast<unsigned>(start));

    for (int d = 0; d < month.days; ++d) {
        // At most 6 + 30 = 36, so a month fits the 42 cells.
        const int cell = month.firstCell + d;
        CalendarDay& c = month.cells[cell];
        c.year = month.year;
        c.dayOfYear = first.tm_yday + d;
        c.month = month.month;
        c.day = d;
        c.dayIndex = firstIndex + d;
        c.rounds = saves.GetDay(c.dayIndex).rounds;
        if (c.rounds > 0)
            ++month.crowns;
        if (current && d == today.tm_mday - 1)
            month.todayCell = cell;
    }
    return true;
}

int CalendarTrophyFrame(int crowns, int daysInMonth) {
    // Tested first because it depends on the month: 28 crowns are gold in a 28-day February but
    // silver in a 31-day month.
    if (crowns >= daysInMonth)
        return kGold;
    if (crowns >= kSilverCrowns)
        return kSilver;
    return crowns >= kBronzeCrowns ? kBronze : kNoTrophy;
}

bool HasChallengeDay(GameData const& data, int day) {
    const int line = GameData::GetDailyPuzzleIndex(day);
    // The range tests come first so that no line outside the data is looked up.
    return line >= 0 && line < data.GetChallengeCount() &&
           data.GetChallengeWords(line).Count() >= ChallengeRules::kRounds;
}
