#include "shell/menus/DailyPrizeRules.h"

long DailyPrizeReminderDelay(std::time_t now) {
    std::tm local{};
    localtime_r(&now, &local);
    local.tm_mday += 1;
    local.tm_hour = kDailyPrizeReminderHour;
    local.tm_min = 0;
    local.tm_sec = 0;
    // Tomorrow's own offset: when the clocks change tonight, today's flag would put the reminder an hour off.
    local.tm_isdst = -1;
    return static_cast<long>(std::mktime(&local) - now);
}
