/*
 * Hands every caller the same generator, so reseeding affects all later draws.
 */
#include "platform/engine/Random.h"

namespace Engine {

std::mt19937& SharedRandom() {
    static std::mt19937 engine{std::random_device{}()};
    return engine;
}

void SeedSharedRandom(uint32_t seed) {
    SharedRandom().seed(seed);
}

} // namespace Engine
