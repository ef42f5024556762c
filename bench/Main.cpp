// The benchmark: the game's speed and memory on the shipped content, beside the limits they must reach.
//
//     quillory_bench [--quick]          every figure, in one table (quick: a short run that only shows it works)
//     quillory_bench --part NAME        one group of figures, as "name value" lines (what the table runs)
//     quillory_bench --micro [FLAGS]    the small measures of single modules, with the benchmark library's flags
//
// The table runs the floor program and each group in a process of its own, one after the other, so that start-up
// and peak memory belong to that process alone. A group that fails leaves its figures empty and the benchmark
// exits with 1; a figure that misses its limit is only reported.
#include "Parts.h"
#include "Seams.h"

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

// Starts the measuring programs as child processes and sets the figures they print beside their
// limits in a table. The same executable plays both sides: RunTable has Gather start it again for
// each group through RunChild, and with --part it calls one function of Parts and exits with its
// result. Figures travel through a pipe as text into a map for each child, so the names the Add
// functions look up must match those the children emit. Gather works out the floor's derived
// figures before any row is made, as the launch and memory limits rest on them.
extern char** environ;

namespace {

using Figures = std::map<std::string, double>;

constexpr double kNanosPerMs = 1e6;
constexpr double kLaunchLimit = 4;       // times the floor's first frame
constexpr double kLaunchAim = 2;         // times the floor's first frame
constexpr double kPuzzleMemoryMib = 160; // above the floor's peak
constexpr double kIdleFrameMs = 0.2;
constexpr double kBusyFrameMs = 1;
constexpr double kDrawCalls = 24;
constexpr double kStartMs = 16;
constexpr double kJudgeMs = 4;
constexpr double kContentMs = 60;
constexpr double kLevelsGrowthMib = 10;
constexpr double kKibPerMib = 1024;
constexpr double kTenTimes = 10;
// Stands in the measured column when a figure with a limit is absent, so a group that failed still
// has its rows.
constexpr char kNotYet[] = "not yet measurable";

// The children are found beside this executable whatever the working directory is; the link read
// here is Linux's own.
std::filesystem::path ProgramDir() {
    return std::filesystem::read_symlink("/proc/self/exe").parent_path();
}

// Runs the program with the arguments, reads its "name value" lines into `figures` and gives the time it was
// started at. Its standard error is shown only when it fails.
bool RunChild(const std::vector<std::string>& args, Figures& figures, std::int64_t* startedAt) {
    // The child writes its figures into out[1] and this process reads them from out[0].
    int out[2];
    if (pipe(out) != 0)
        return false;
    // The children run one after the other, so they can share one file name: each start empties it
    // and each end removes it.
    const std::filesystem::path errors = std::filesystem::temp_directory_path() / "quillory_bench_errors.txt";
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    // posix_spawn takes a null-terminated array of plain char pointers. They point into `args`,
    // which must stay unchanged until the spawn returns.
    std::vector<char*> argv;
    argv.reserve(args.size() + 1);
    for (const std::string& a : args)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    pid_t child = 0;
    *startedAt = Seams::Now();
    // argv[0] is used as a path, with no search through PATH, so callers pass the full path. The
    // result is 0 or an error number, never -1.
    const int spawned = posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // The parent's copy of the writing end must go before the reading starts, or the read would
    // never see the end of the output.
    close(out[1]);
    std::string text;
    char buffer[4096];
    // Reads to the end before waiting: a child that fills the pipe blocks until it is drained, and
    // waiting for it first would hang both.
    for (ssize_t n; (n = read(out[0], buffer, sizeof buffer)) > 0;)
        text.append(buffer, static_cast<size_t>(n));
    close(out[0]);
    // Read as a wait status, 1 means ended by a signal, so a waitpid that fails to fill it in
    // counts as a failure.
    int status = 1;
    if (spawned == 0)
        waitpid(child, &status, 0);
    std::istringstream lines(text);
    // A word with no number after it puts the stream in its failed state and ends the loop, so
    // children must print nothing but pairs to standard output. Pairs read before that, or before
    // a child failed, stay in `figures`.
    for (std::string name; lines >> name;) {
        double value = 0;
        if (lines >> value)
            figures[name] = value;
    }
    // A child ended by a signal has no exit code, so WIFEXITED is asked before WEXITSTATUS.
    const bool ok = spawned == 0 && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    if (!ok) {
        std::fprintf(stderr, "quillory_bench: %s failed:\n", args.back().c_str());
        std::ifstream log(errors);
        std::fprintf(stderr, "%s\n", std::string(std::istreambuf_iterator<char>(log), {}).c_str());
    }
    std::filesystem::remove(errors);
    return ok;
}

// Keeps a figure that was never reported apart from one reported as 0, which for allocations is
// the very value wanted.
std::optional<double> Get(const Figures& f, const std::string& name) {
    const auto found = f.find(name);
    return found == f.end() ? std::nullopt : std::optional<double>(found->second);
}

// `format` must take exactly one double. Text beyond 63 characters is cut off.
std::string Format(const char* format, double value) {
    char text[64];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

// One line of the table with its cells already formatted; an empty verdict means that nothing was
// judged.
struct Row {
    std::string figure;
    std::string measured;
    std::string limit;
    std::string verdict;
};

// The verdict on a figure that must stay at or under `limit`.
std::string AtMost(double value, double limit, const char* unit) {
    // The limit itself still passes. With a limit of 4 ms, 4 gives "met" and 5.5 gives "MISSED by
    // 1.5 ms".
    if (value <= limit)
        return "met";
    return "MISSED by " + Format("%.3g", value - limit) + " " + unit;
}

class Table {
public:
    void Add(std::string figure, std::string measured, std::string limit, std::string verdict) {
        m_rows.push_back({std::move(figure), std::move(measured), std::move(limit), std::move(verdict)});
    }
    /// A figure that must stay at or under its limit, or the reason it has no value.
    void AddAtMost(std::string figure, std::optional<double> value, const char* format, double limit, const char* unit,
                   const std::string& beside = "") {
        // Small limits keep their decimals and larger ones are rounded: 0.2 shows as "at most 0.2
        // ms", 187.6 as "at most 188 MiB". The verdict still uses the unrounded limit.
        const std::string limitText = "at most " + Format(limit < 10 ? "%.3g" : "%.0f", limit) + " " + unit;
        // `beside` is dropped here. Callers build it before they know whether there is a value, so
        // they can fill its gaps with 0 and the 0 is not shown for a missing figure.
        if (!value) {
            Add(std::move(figure), kNotYet, limitText, "");
            return;
        }
        std::string measured = Format(format, *value) + " " + unit;
        if (!beside.empty())
            measured += " (" + beside + ")";
        Add(std::move(figure), measured, limitText, AtMost(*value, limit, unit));
    }
    void Print() const {
        // The widths start at the lengths of the headings "Figure", "Measured" and "Must reach",
        // then grow to the longest cell. The verdict comes last and needs no padding.
        size_t widths[3] = {6, 8, 10};
        for (const Row& r : m_rows) {
            widths[0] = std::max(widths[0], r.figure.size());
            widths[1] = std::max(widths[1], r.measured.size());
            widths[2] = std::max(widths[2], r.limit.size());
        }
        const auto line = [&](const Row& r) {
            std::printf("| %-*s | %-*s | %-*s | %s\n", static_cast<int>(widths[0]), r.figure.c_str(),
                        static_cast<int>(widths[1]), r.measured.c_str(), static_cast<int>(widths[2]), r.limit.c_str(),
                        r.verdict.c_str());
        };
        line({"Figure", "Measured", "Must reach", "Verdict"});
        line({std::string(widths[0], '-'), std::string(widths[1], '-'), std::string(widths[2], '-'), "---"});
        for (const Row& r : m_rows)
            line(r);
    }

private:
    std::vector<Row> m_rows;
};

// What every process of a run reported.
struct Run {
    bool allRan = true;
    Figures floor, launch, puzzle, menu, content, levels;
    std::int64_t floorStart = 0;
    std::int64_t launchStart = 0;
    double floorFirstMs = 0;
    double floorPeakMib = 0;
};

Run Gather(bool quick) {
    Run run;
    const std::string self = (ProgramDir() / "quillory_bench").string();
    std::int64_t unused = 0;
    const auto part = [&](const char* name, Figures& into, std::int64_t* start) {
        std::vector<std::string> args{self};
        if (quick)
            args.emplace_back("--quick");
        // The part's name goes last because RunChild names a failed run by its last argument.
        args.insert(args.end(), {"--part", name});
        // RunChild stands first in the condition so that it runs even after an earlier part has
        // failed; the other way round, one failure would skip all later parts.
        run.allRan = RunChild(args, into, start) && run.allRan;
    };
    run.allRan = RunChild({(ProgramDir() / "quillory_floor").string(), "--frames", quick ? "20" : "300"}, run.floor,
                          &run.floorStart);
    part("launch", run.launch, &run.launchStart);
    part("puzzle", run.puzzle, &unused);
    part("levelmenu", run.menu, &unused);
    part("content", run.content, &unused);
    part("levels", run.levels, &unused);
    // The child reports a point in time, not a duration, so the start noted by this process is
    // taken off. That holds only while both read the same clock.
    if (const auto first = Get(run.floor, "first_frame_ns"))
        run.floorFirstMs = (*first - static_cast<double>(run.floorStart)) / kNanosPerMs;
    run.floorPeakMib = Get(run.floor, "peak_kib").value_or(0) / kKibPerMib;
    return run;
}

void AddFloor(Table& t, const Run& run) {
    if (Get(run.floor, "first_frame_ns"))
        t.Add("The floor: launch to its first frame", Format("%.0f ms", run.floorFirstMs), "", "");
    if (Get(run.floor, "peak_kib"))
        t.Add("The floor: peak memory", Format("%.0f MiB", run.floorPeakMib), "", "");
    if (const auto frame = Get(run.floor, "frame_ns"))
        t.Add("The floor: a frame, drawn and shown", Format("%.2f ms", *frame / kNanosPerMs), "", "");
}

void AddLaunch(Table& t, const Run& run) {
    const char* figure = "Launch to the first frame of the main menu";
    const auto at = Get(run.launch, "launch_menu_at_ns");
    // Without a floor time there is nothing to divide by, and the limit can only be given as a
    // multiple.
    if (!at || run.floorFirstMs <= 0) {
        t.Add(figure, kNotYet, "at most 4 x the floor; aim 2 x", "");
        return;
    }
    const double ms = (*at - static_cast<double>(run.launchStart)) / kNanosPerMs;
    const double times = ms / run.floorFirstMs;
    // With a floor of 100 ms, a launch of 180 ms is "met", 300 ms is 3 x and adds that the aim is
    // not, and 450 ms gives "MISSED by 50 ms".
    std::string verdict = times <= kLaunchLimit ? "met" : AtMost(ms, kLaunchLimit * run.floorFirstMs, "ms");
    if (times <= kLaunchLimit && times > kLaunchAim)
        verdict += "; the aim of 2 x is not";
    t.Add(figure, Format("%.0f ms", ms) + Format(" = %.1f x the floor", times),
          Format("at most %.0f ms (4 x); aim ", kLaunchLimit * run.floorFirstMs) +
              Format("%.0f ms (2 x)", kLaunchAim * run.floorFirstMs),
          verdict);
}

void AddFrames(Table& t, const Run& run) {
    const Figures& p = run.puzzle;
    const std::optional<double> peak = Get(p, "puzzle_peak_mib");
    // The limit moves with the machine: a floor that peaks at 40 MiB allows the game 200 MiB.
    t.AddAtMost("Peak memory on a late puzzle", peak, "%.0f", run.floorPeakMib + kPuzzleMemoryMib, "MiB",
                Format("the floor + %.0f MiB", peak.value_or(0) - run.floorPeakMib));
    t.AddAtMost("Own time of a frame, idle puzzle (mean)", Get(p, "puzzle_own_ms"), "%.3f", kIdleFrameMs, "ms",
                Format("99th percentile %.3f ms", Get(p, "puzzle_p99_ms").value_or(0)));
    t.AddAtMost("Own time of a frame, 99th percentile, a chapter's victory", Get(run.levels, "victory_p99_ms"), "%.3f",
                kBusyFrameMs, "ms");
    t.AddAtMost("Own time of a frame, 99th percentile, the level menu scrolling", Get(run.menu, "scroll_p99_ms"),
                "%.3f", kBusyFrameMs, "ms",
                Format("%.0f frames", Get(run.menu, "scroll_frames").value_or(0)) +
                    Format(", the list moved %.0f units", Get(run.menu, "scroll_moved").value_or(0)));
    t.AddAtMost("Draw calls, idle puzzle", Get(p, "puzzle_draw_calls"), "%.0f", kDrawCalls, "calls");
    // `screen` is the prefix the part gave to EmitRun, which leaves the allocation figures out in
    // a build that does not count them. This process is the same build, so it can tell that case
    // from a part that failed.
    const auto allocations = [&](const char* figure, const Figures& f, const std::string& screen) {
        const std::optional<double> n = Get(f, screen + "_allocations");
        if (!n) {
            t.Add(figure, Seams::CountsAllocations() ? kNotYet : "not counted in this build", "0", "");
            return;
        }
        const double frames = Get(f, screen + "_frames").value_or(1);
        const double allocating = Get(f, screen + "_allocating_frames").value_or(0);
        // A single allocation misses the limit: 30 in 600 frames reads "MISSED by 0.05 a frame".
        t.Add(figure,
              Format("%.0f", *n) + Format(" in %.0f frames", frames) + Format(", all in %.0f of them", allocating), "0",
              *n == 0 ? "met" : "MISSED by " + Format("%.2f a frame", *n / frames));
    };
    allocations("Heap allocations by the game, steady main menu frame", run.launch, "menu");
    allocations("Heap allocations by the game, steady puzzle frame", p, "puzzle");
}

void AddActions(Table& t, const Run& run) {
    const Figures& p = run.puzzle;
    const Figures& l = run.levels;
    t.AddAtMost("Starting the next level (own time of the slowest)", Get(l, "next_level_own_ms"), "%.2f", kStartMs,
                "ms", Format("that frame whole, with GL: %.1f ms", Get(l, "next_level_whole_ms").value_or(0)));
    t.AddAtMost("Opening the level menu with all its levels", Get(run.menu, "level_menu_ms"), "%.2f", kStartMs, "ms",
                Format("%.0f levels", Get(run.menu, "level_menu_levels").value_or(0)));
    // JudgeWord has already taken the sync and rename times out of the judged figure, so they are
    // shown beside it and do not count towards the limit.
    t.AddAtMost("Judging and saving a word, every level finished", Get(p, "judge_own_ms"), "%.2f", kJudgeMs, "ms",
                Format("left out: the disk's sync %.1f ms", Get(p, "judge_sync_ms").value_or(0)) +
                    Format(" in %.0f syncs", Get(p, "judge_syncs").value_or(0)) +
                    Format(", replacing the files %.1f ms", Get(p, "judge_rename_ms").value_or(0)) +
                    Format(" in %.0f renames", Get(p, "judge_renames").value_or(0)));
}

void AddData(Table& t, const Run& run) {
    const Figures& c = run.content;
    const std::optional<double> one = Get(c, "content_ms");
    const std::optional<double> ten = Get(c, "content_ten_ms");
    t.AddAtMost("Reading the content", one, "%.1f", kContentMs, "ms",
                Format("%.0f levels", Get(c, "content_levels").value_or(0)));
    const char* tenFigure = "Reading the content with ten times the levels";
    if (one && ten) {
        // Only the levels and their coin tiles are repeated, while the other texts are read once
        // either way, so linear reading should stay within 10 x. Readings of 40 ms and 320 ms give
        // 8.0 x.
        const double times = *ten / *one;
        t.Add(tenFigure,
              Format("%.1f ms", *ten) + Format(" (%.0f levels", Get(c, "content_ten_levels").value_or(0)) +
                  Format(", %.1f x the shipped reading)", times),
              "linear: at most 10 x", times <= kTenTimes ? "met" : "MISSED: it grows faster than the levels");
    } else {
        t.Add(tenFigure, kNotYet, "linear: at most 10 x", "");
    }
    const auto afterTen = Get(run.levels, "levels_ten_mib");
    const auto afterAll = Get(run.levels, "levels_all_mib");
    std::optional<double> growth;
    // Both figures are needed, and the first is emitted only once ten levels are played. 210 MiB
    // after ten and 214.5 at the end show as "+4.5 MiB"; memory that shrank shows a minus and
    // passes.
    if (afterTen && afterAll)
        growth = *afterAll - *afterTen;
    t.AddAtMost("Memory after playing every level, against after ten", growth, "%+.1f", kLevelsGrowthMib, "MiB",
                Format("%.0f levels played", Get(run.levels, "levels_played").value_or(0)));
}

int RunTable(bool quick) {
    const Run run = Gather(quick);
    Table t;
    AddFloor(t, run);
    AddLaunch(t, run);
    AddFrames(t, run);
    AddActions(t, run);
    AddData(t, run);
    if (quick)
        std::printf("A quick run: too few frames and runs for the figures to mean much.\n");
    // Printed only once every row is in, since the column widths depend on all of them.
    t.Print();
    return run.allRan ? 0 : 1;
}

// The names must match those Gather passes. The result becomes the exit code: 0 for success, 1
// from a part that did not get through, 2 for an unknown name.
int RunPart(const std::string& name, bool quick) {
    if (name == "launch")
        return Parts::Launch(quick);
    if (name == "puzzle")
        return Parts::Puzzle(quick);
    if (name == "content")
        return Parts::Content(quick);
    if (name == "levelmenu")
        return Parts::LevelMenuPart(quick);
    if (name == "levels")
        return Parts::Levels(quick);
    std::fprintf(stderr, "quillory_bench: no part called %s\n", name.c_str());
    return 2;
}

} // namespace

int main(int argc, char** argv) {
    bool quick = false;
    std::string part;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--micro") {
            // The library expects a program name first, so --micro is overwritten with it and the
            // array is passed from there. For "quillory_bench --micro FLAG", i is 1 and the
            // library sees two arguments, the program and FLAG. Everything after --micro is the
            // library's, and a --quick before it has no effect.
            argv[i] = argv[0];
            int rest = argc - i;
            benchmark::Initialize(&rest, argv + i);
            benchmark::RunSpecifiedBenchmarks();
            benchmark::Shutdown();
            return 0;
        }
        // A --part with no name after it falls through to the usage text and exit code 2.
        if (arg == "--quick") {
            quick = true;
        } else if (arg == "--part" && i + 1 < argc) {
            part = argv[++i];
        } else {
            std::fprintf(stderr, "usage: quillory_bench [--quick] [--part NAME] | --micro [benchmark flags]\n");
            return 2;
        }
    }
    return part.empty() ? RunTable(quick) : RunPart(part, quick);
}
