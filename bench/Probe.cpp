/*
 * Times single frames, condenses a run of them into mean, 99th percentile and maximum, and prints
 * figures as one `key value` line each. MeasureFrame brackets the draw with Seams::Begin and
 * Seams::End, so the buffer swap stays out of the tally yet counts towards the whole time. Java
 * calls that pass through PhoneSide run under NotOurs: their allocations are left out, while their
 * time remains part of the frame. Memory figures come from Linux's /proc/self/status.
 */
#include "Probe.h"

#include "Seams.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <string>

namespace Probe {

namespace {

constexpr int kViewWidth = 576;
constexpr int kViewHeight = 1024;
constexpr double kNanosPerMs = 1e6;
constexpr double kKibPerMib = 1024;
constexpr double kPercentile = 0.99;

// Finds the line that starts with the field name and a colon; std::stod skips the padding and
// stops at the unit, so "VmRSS:  20480 kB" gives 20. A field that is not found gives 0.
double StatusMiB(const char* field) {
    std::ifstream status("/proc/self/status");
    const std::string prefix = std::string(field) + ":";
    for (std::string line; std::getline(status, line);)
        if (line.rfind(prefix, 0) == 0)
            return std::stod(line.substr(prefix.size())) / kKibPerMib;
    return 0;
}

} // namespace

TestHost::Settings View() {
    TestHost::Settings settings;
    settings.width = kViewWidth;
    settings.height = kViewHeight;
    return settings;
}

PhoneSide::PhoneSide() : m_answers(Java::NativeBackend()) {
    Java::SetNativeBackend(this);
}

PhoneSide::~PhoneSide() {
    Java::SetNativeBackend(m_answers);
}

Java::Answer PhoneSide::Call(std::string_view method, std::string_view signature, Java::Arguments args) {
    if (!m_answers)
        return {};
    const Seams::NotOurs notOurs;
    return m_answers->Call(method, signature, args);
}

Frame MeasureFrame(TestHost& host, double dt) {
    Seams::Begin();
    const std::int64_t start = Seams::Now();
    const bool drew = host.Draw(dt);
    const std::int64_t drawn = Seams::Now();
    const Seams::Tally tally = Seams::End();
    if (drew)
        host.Gl().Swap();
    const std::int64_t shown = Seams::Now();
    Frame f;
    // The three sums do not overlap, because Seams times just the outermost call: 10 ms with 3 in
    // GL, 2 in syncs and 1 in renames leaves 4.
    f.ownMs = static_cast<double>(drawn - start - tally.glNanos - tally.syncNanos - tally.renameNanos) / kNanosPerMs;
    f.wholeMs = static_cast<double>(shown - start) / kNanosPerMs;
    f.syncMs = static_cast<double>(tally.syncNanos) / kNanosPerMs;
    f.syncs = tally.syncs;
    f.renameMs = static_cast<double>(tally.renameNanos) / kNanosPerMs;
    f.renames = tally.renames;
    f.drawCalls = tally.drawCalls;
    f.allocations = tally.allocations;
    return f;
}

Run Summarise(const std::vector<Frame>& frames) {
    Run run;
    if (frames.empty())
        return run;
    std::vector<double> own;
    for (const Frame& f : frames) {
        own.push_back(f.ownMs);
        run.meanMs += f.ownMs;
        run.maxDrawCalls = std::max(run.maxDrawCalls, f.drawCalls);
        run.allocations += f.allocations;
        run.allocatingFrames += f.allocations > 0;
    }
    run.meanMs /= static_cast<double>(frames.size());
    std::sort(own.begin(), own.end());
    // Nearest rank on indices 0 to size - 1: for 600 frames 0.99 * 599 = 593.01, so own[593]; a
    // single frame gives index 0.
    const auto p99 = static_cast<size_t>(std::lround(kPercentile * static_cast<double>(own.size() - 1)));
    run.p99Ms = own[p99];
    run.maxMs = own.back();
    return run;
}

double PeakMiB() {
    return StatusMiB("VmHWM");
}

double ResidentMiB() {
    return StatusMiB("VmRSS");
}

void Emit(const char* key, double value) {
    // Every digit: the clock readings are nanoseconds since boot, which six digits would round to tens of ms.
    std::printf("%s %.17g\n", key, value);
    std::fflush(stdout);
}

} // namespace Probe
