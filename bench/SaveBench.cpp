// Saving the player's progress with every shipped level finished: what the game writes after each word found.
// The files go to a directory of their own under the temporary directory.
#include "Content.h"
#include "game/save/PuzzleState.h"
#include "game/save/SaveFiles.h"
#include "platform/assets/Files.h"

#include <benchmark/benchmark.h>

#include <filesystem>

namespace {

// Every level finished, its board words in the mastery list; the last level is left open to be saved.
int FinishEveryLevel() {
    static const std::filesystem::path dir = std::filesystem::temp_directory_path() / "quillory_save_bench";
    std::filesystem::create_directories(dir);
    Engine::Files::Get().SetWritablePath(dir.string());
    GameData* data = GameData::GetInstance();
    if (data->GetPuzzleCount() == 0)
        data->ReadContent(ShippedSettings(), ShippedTexts(1));
    GetPuzzleState().Initialize();
    const int count = data->GetPuzzleCount();
    for (int level = 0; level + 1 < count; ++level) {
        PuzzleData puzzle = data->GetPuzzle(level);
        for (PuzzleWord& w : puzzle.words)
            if (w.type == WordType::Board) {
                w.state = kFoundBefore;
                GetPuzzleState().AddWordMastery(w.text);
            }
        puzzle.plays = 1;
        GetPuzzleState().SavePuzzle(level, puzzle);
    }
    return count - 1;
}

// One word found on the open level: its progress kept, then both files written as the puzzle screen does.
void SaveFoundWord(benchmark::State& state) {
    const int level = FinishEveryLevel();
    PuzzleData puzzle = GameData::GetInstance()->GetPuzzle(level);
    int next = 0;
    for (auto _ : state) {
        PuzzleWord& word = puzzle.words[next++ % puzzle.words.Count()];
        word.state = word.state == kFoundThisPlay ? kNotFound : kFoundThisPlay;
        GetPuzzleState().SavePuzzle(level, puzzle);
        SaveGameData();
        SavePuzzleData();
    }
}
BENCHMARK(SaveFoundWord)->Unit(benchmark::kMillisecond);

void SavePuzzleFile(benchmark::State& state) {
    FinishEveryLevel();
    for (auto _ : state)
        SavePuzzleData();
}
BENCHMARK(SavePuzzleFile)->Unit(benchmark::kMillisecond);

void SavePlayerFile(benchmark::State& state) {
    FinishEveryLevel();
    for (auto _ : state)
        SaveGameData();
}
BENCHMARK(SavePlayerFile)->Unit(benchmark::kMillisecond);

} // namespace
