#pragma once

// The levels of the main game and their coin tiles. Levels are grouped in packs (chapters); each level is a line
// of words whose first word also gives the wheel's letters. Saves refer to levels by number, so once shipped the
// output must only ever grow at the end.

#include "Lexicon.h"

#include <cstdint>
#include <string>
#include <vector>

namespace puzzlegen {

// The key of the levels' generator: the shipped levels come from it, and saves refer to them by number.
constexpr std::uint32_t kLevelSeed = 20170801u;

struct Level {
    int pack = 0;
    std::vector<std::string> words; // board words; the first is the longest and holds every letter of the wheel
};

std::vector<Level> MakeLevels(const Lexicon& lexicon, std::uint32_t seed);

// The text of the "levels" resource: one line per level, an empty line before each new pack.
std::string LevelsText(const std::vector<Level>& levels);

// The coin-tile plan, one line per level: "word index<TAB>coins", "0<TAB>0" for a level without coins (the last
// level never has any). The game's developer reports compute the same plan from the loaded levels; the two must
// agree.
std::string CoinPlanText(const std::vector<Level>& levels);

// The wheel of each level as the game will show it at first: the game shuffles every level's letters with one
// generator keyed once, so each level's order depends on the lengths of all levels before it.
std::vector<std::string> ShuffledWheels(const std::vector<Level>& levels);

} // namespace puzzlegen
