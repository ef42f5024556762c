// What the benchmark counts by standing in front of the C library, the GL driver and the disk.
//
//     Seams::Begin();                       // zero the tally and start counting
//     host.Frame();
//     const Seams::Tally t = Seams::End();  // t.glNanos, t.drawCalls, t.allocations, t.syncNanos
//
// The benchmark program defines malloc, calloc, realloc, every GL ES 2.0 entry point, fsync and rename itself; the
// game's library, loaded after the program, reaches those definitions first, and each passes the call on to the
// real one. While counting, time spent inside GL calls, inside fsync and inside rename is summed apart from the
// rest, draw calls are counted, and allocations are counted only outside GL calls: what the driver allocates is not
// the game's. A rename is the disk's time as much as a sync is: where the file system gives the replaced file's
// blocks back to the disk as it frees them (ext4 mounted with "discard"), the rename waits for the device.
// Under the address sanitizer the allocator is its own, and allocations are not counted.
//
// Main thread only.
#pragma once

#include <cstdint>

namespace Seams {

struct Tally {
    std::int64_t allocations = 0;
    std::int64_t drawCalls = 0;
    std::int64_t glCalls = 0;
    std::int64_t glNanos = 0;
    std::int64_t syncs = 0;
    std::int64_t syncNanos = 0;
    std::int64_t renames = 0;
    std::int64_t renameNanos = 0;
};

/// Monotonic time in nanoseconds, the same clock in every process of the machine.
std::int64_t Now();

void Begin();
/// Stops counting and gives what was counted since `Begin`.
Tally End();

/// Whether allocations are counted in this build.
bool CountsAllocations();

/// While one lives, allocations are not the game's: it marks the phone's side of the Java calls, which the
/// benchmark answers with a script. Its time still counts.
class NotOurs {
public:
    NotOurs();
    ~NotOurs();
    NotOurs(const NotOurs&) = delete;
    NotOurs& operator=(const NotOurs&) = delete;
};

} // namespace Seams
