// Reading the game's content as it opens: the settings, the word list into the dictionary, every level with the
// extra words its letters spell, the coin tiles, the challenges and the strings. The game must be done in 60 ms.
#include "game/data/GameData.h"
#include "game/data/GameStrings.h"

#include <benchmark/benchmark.h>

#include <fstream>
#include <sstream>
#include <string>

namespace {

CString<wchar_t> ReadText(char const* name) {
    std::ifstream in(std::string(QUILLORY_SOURCE_DIR "/content/text/") + name, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    const std::string text = bytes.str();
    CString<wchar_t> wide;
    wide.SetLength(static_cast<int>(text.size()));
    for (size_t i = 0; i < text.size(); ++i)
        wide[static_cast<int>(i)] = static_cast<wchar_t>(static_cast<unsigned char>(text[i]));
    return wide;
}

void ReadAllContent(benchmark::State& state) {
    ContentTexts texts;
    texts.wordlist = ReadText("wordlist.txt");
    texts.levels = ReadText("levels.txt");
    texts.levelstars = ReadText("levelstars.txt");
    texts.challenges = ReadText("challenges.txt");
    texts.strings = ReadText("strings.txt");
    const CString<wchar_t> settings = ReadText("xml_settings.xml");
    for (auto _ : state) {
        GameData::Destroy();
        GameStrings::Destroy();
        GameData* data = GameData::GetInstance();
        data->ReadContent(XMLParser(settings), texts);
        benchmark::DoNotOptimize(data->GetPuzzle(data->GetPuzzleCount() - 1).words.Count());
    }
    state.counters["levels"] = GameData::GetInstance()->GetPuzzleCount();
}
BENCHMARK(ReadAllContent)->Unit(benchmark::kMillisecond);

} // namespace
