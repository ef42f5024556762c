/*
 * Reports the system time unless a fixed time has been set.
 */
#include "platform/engine/Clock.h"

#include <atomic>
#include <ctime>

namespace Engine {

namespace {
std::atomic<bool> g_fixed{false};
std::atomic<uint64_t> g_seconds{0};
} // namespace

uint64_t EpochSeconds() {
    if (g_fixed.load())
        return g_seconds.load();
    return static_cast<uint64_t>(std::time(nullptr));
}

void SetEpochSeconds(uint64_t seconds) {
    // The time goes in before the flag, so a reader that sees the flag finds the time already set.
    g_seconds.store(seconds);
    g_fixed.store(true);
}

void UseRealClock() {
    g_fixed.store(false);
}

} // namespace Engine
