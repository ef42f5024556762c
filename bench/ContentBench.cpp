// Reading the game's content as it opens: the settings, the word list into the dictionary, every level with the
// extra words its letters spell, the coin tiles, the challenges and the strings. The game must be done in 60 ms,
// and the time must grow in step with the levels: the figure is also taken with ten times the levels.
#include "Content.h"
#include "Parts.h"
#include "Probe.h"
#include "Seams.h"
#include "game/data/GameData.h"
#include "game/data/GameStrings.h"
#include "support/ShippedText.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <limits>

namespace {

constexpr int kRuns = 15;
constexpr int kQuickRuns = 2;
constexpr int kTenTimes = 10;
constexpr double kNanosPerMs = 1e6;

} // namespace

ContentTexts ShippedTexts(int copies) {
    ContentTexts texts = ShippedTexts();
    const CString<wchar_t> levels = texts.levels;
    const CString<wchar_t> stars = texts.levelstars;
    texts.levels = CString<wchar_t>();
    texts.levelstars = CString<wchar_t>();
    for (int i = 0; i < copies; ++i) {
        texts.levels += levels;
        texts.levels += L"\n";
        texts.levelstars += stars;
    }
    return texts;
}

XMLParser ShippedSettings() {
    return XMLParser(ShippedText("xml_settings.xml"));
}

namespace {

void ReadOnce(XMLParser const& settings, ContentTexts const& texts) {
    GameData::Destroy();
    GameStrings::Destroy();
    GameData::GetInstance()->ReadContent(settings, texts);
}

// The fastest of `runs` readings, in ms, and how many levels were read.
double FastestReading(int copies, int runs, int* levels) {
    const ContentTexts texts = ShippedTexts(copies);
    const XMLParser settings = ShippedSettings();
    double fastest = std::numeric_limits<double>::max();
    for (int i = 0; i < runs; ++i) {
        const std::int64_t start = Seams::Now();
        ReadOnce(settings, texts);
        fastest = std::min(fastest, static_cast<double>(Seams::Now() - start) / kNanosPerMs);
    }
    *levels = GameData::GetInstance()->GetPuzzleCount();
    return fastest;
}

void ReadAllContent(benchmark::State& state) {
    const ContentTexts texts = ShippedTexts(1);
    const XMLParser settings = ShippedSettings();
    for (auto _ : state) {
        ReadOnce(settings, texts);
        benchmark::DoNotOptimize(GameData::GetInstance()->GetPuzzleCount());
    }
    state.counters["levels"] = GameData::GetInstance()->GetPuzzleCount();
}
BENCHMARK(ReadAllContent)->Unit(benchmark::kMillisecond);

} // namespace

namespace Parts {

int Content(bool quick) {
    const int runs = quick ? kQuickRuns : kRuns;
    int levels = 0;
    Probe::Emit("content_ms", FastestReading(1, runs, &levels));
    Probe::Emit("content_levels", levels);
    Probe::Emit("content_ten_ms", FastestReading(kTenTimes, runs, &levels));
    Probe::Emit("content_ten_levels", levels);
    return 0;
}

} // namespace Parts
