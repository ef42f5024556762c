#include "game/save/DailyRun.h"

uint32_t NextLocalMidnight(std::time_t now) {
    // The start of tomorrow's date as the local clock shows it; mktime gives it the day's own offset from UTC, so
    // the days on which the clocks change are 23 or 25 hours long.
    std::tm local{};
    localtime_r(&now, &local);
    local.tm_mday += 1;
    local.tm_hour = 0;
    local.tm_min = 0;
    local.tm_sec = 0;
    local.tm_isdst = -1;
    return static_cast<uint32_t>(std::mktime(&local));
}

bool PassMidnight(UserData& user, StatData& stats, uint32_t now) {
    if (now <= user.nextMidnight)
        return false;
    user.flagsA |= kDailyPrizeDue;
    // A gap is a whole local date without a visit: now lies past the midnight that ends the date just begun. The
    // record's midnight is taken to the next local one, in case it was a midnight of another time zone.
    const uint32_t begun = user.nextMidnight ? NextLocalMidnight(static_cast<std::time_t>(user.nextMidnight) - 1) : 0;
    if (begun == 0 || now > NextLocalMidnight(static_cast<std::time_t>(begun)))
        stats.consecutiveDays = 0;
    stats.consecutiveDays += 1;
    if (stats.consecutiveDays > stats.bestConsecutiveDays)
        stats.bestConsecutiveDays = stats.consecutiveDays;
    user.nextMidnight = NextLocalMidnight(static_cast<std::time_t>(now));
    return true;
}
