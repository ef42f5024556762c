// Wall-clock time for the game: whole seconds since 1970-01-01 00:00 UTC from the system's real-time clock.
// A test host may set the clock to a time of its own; from then on it stands still until set again or
// released. Safe from any thread.
#pragma once

#include <cstdint>

namespace Engine {

uint64_t EpochSeconds();
/// Makes `EpochSeconds` return `seconds` from now on.
void SetEpochSeconds(uint64_t seconds);
/// Returns `EpochSeconds` to the real clock.
void UseRealClock();

} // namespace Engine
