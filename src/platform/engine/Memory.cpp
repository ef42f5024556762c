#include "platform/engine/Memory.h"

#include <cstdlib> // defines __GLIBC__ under the GNU C library

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace Engine {

namespace {

// Blocks from this size on get a mapping of their own: larger than the game's everyday blocks, smaller than the
// pixels of the smallest picture worth a texture of its own.
constexpr int kLargeBlockBytes = 256 * 1024;

} // namespace

void GiveBackLargeBlocks() {
#if defined(__GLIBC__)
    mallopt(M_MMAP_THRESHOLD, kLargeBlockBytes);
#endif
}

} // namespace Engine
