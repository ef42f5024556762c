// The engine's shared random engine: a Mersenne Twister seeded from the system's random device the first time
// it is used. The game draws its seeds from it at start-up. A test host seeds it to make a run repeatable.
// Main thread only.
#pragma once

#include <cstdint>
#include <random>

namespace Engine {

std::mt19937& SharedRandom();
/// Restarts the shared engine from a known seed.
void SeedSharedRandom(uint32_t seed);

} // namespace Engine
