// Measuring one group of figures in a process of its own and handing them to the table.
//
//     TestHost host(Probe::View());
//     const Probe::Frame f = Probe::MeasureFrame(host);   // one frame of 1/60 s, drawn and shown
//     Probe::Emit("puzzle_own_ms", f.ownMs);             // a line "puzzle_own_ms 0.083" on standard output
//
// A frame's own time is the wall time of the engine's frame with the time inside GL calls, the disk's sync and the
// renames that put saved files in place taken out (see Seams.h); its whole time adds those and showing the
// picture. Main thread only.
#pragma once

#include "platform/java/JavaCall.h"
#include "support/TestHost.h"

#include <cstdint>
#include <vector>

namespace Probe {

/// The view every figure of the game is measured in: 576 x 1024, like the floor.
TestHost::Settings View();

/// While it lives, the Java calls reach the answers installed before it through a stretch that is not the game's
/// own (Seams::NotOurs): on a phone that side is Java's, and here a script that keeps a record of every call.
class PhoneSide : public Java::IBackend {
public:
    PhoneSide();
    ~PhoneSide() override;
    PhoneSide(const PhoneSide&) = delete;
    PhoneSide& operator=(const PhoneSide&) = delete;
    Java::Answer Call(std::string_view method, std::string_view signature, Java::Arguments args) override;

private:
    Java::IBackend* m_answers;
};

struct Frame {
    double ownMs = 0;
    double wholeMs = 0;
    double syncMs = 0;
    std::int64_t syncs = 0;
    double renameMs = 0;
    std::int64_t renames = 0;
    std::int64_t drawCalls = 0;
    std::int64_t allocations = 0;
};

Frame MeasureFrame(TestHost& host, double dt = 1.0 / 60);

/// Own times of a run of frames, summed up.
struct Run {
    double meanMs = 0;
    double p99Ms = 0;
    double maxMs = 0;
    std::int64_t maxDrawCalls = 0;
    std::int64_t allocations = 0;
    std::int64_t allocatingFrames = 0; ///< frames that allocated at all
};
Run Summarise(const std::vector<Frame>& frames);

/// The process's peak and present resident memory, in MiB.
double PeakMiB();
double ResidentMiB();

void Emit(const char* key, double value);

} // namespace Probe
