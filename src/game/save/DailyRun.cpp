#include "game/save/DailyRun.h"

namespace {

constexpr uint32_t kSecondsPerDay = 86400;

} // namespace

uint32_t NextLocalMidnight(std::time_t now) {
    std::tm local{};
    localtime_r(&now, &local);
    local.tm_mday += 1;
    local.tm_hour = 0;
    local.tm_min = 0;
    local.tm_sec = 0;
    local.tm_isdst = -1;
    std::time_t midnight = std::mktime(&local);
    while (midnight - static_cast<std::time_t>(kSecondsPerDay) > now)
        midnight -= kSecondsPerDay;
    return static_cast<uint32_t>(midnight);
}

bool PassMidnight(UserData& user, StatData& stats, uint32_t now) {
    if (now <= user.nextMidnight)
        return false;
    user.flagsA |= kDailyPrizeDue;
    if (now - user.nextMidnight > kSecondsPerDay)
        stats.consecutiveDays = 0;
    stats.consecutiveDays += 1;
    if (stats.consecutiveDays > stats.bestConsecutiveDays)
        stats.bestConsecutiveDays = stats.consecutiveDays;
    user.nextMidnight = NextLocalMidnight(static_cast<std::time_t>(now));
    return true;
}
