// Writes the game's word list, levels, coin-tile plan and daily challenges from the SCOWL word lists and the
// hand-kept lists beside this file. The output is committed: saves refer to levels by number and the calendar to
// challenges by day, so a run must give the same files every time. It also writes the blocked words with all their
// forms as badwords.txt into LIST_DIR, which the game's developer reports check the content against.
//
//   quillory_puzzlegen SCOWL_DIR LIST_DIR OUT_DIR      (SCOWL_DIR is /usr/share/dict/scowl on Debian)

#include "Challenges.h"
#include "Levels.h"
#include "Lexicon.h"

#include <cstdio>
#include <fstream>
#include <set>

namespace {

bool Write(const std::string& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary);
    out << text;
    out.close();
    if (!out) {
        std::fprintf(stderr, "puzzlegen: cannot write %s\n", path.c_str());
        return false;
    }
    return true;
}

// A list of every distinct board word, to read by eye after each change of the lists.
std::string BoardWordsText(const std::vector<puzzlegen::Level>& levels) {
    std::set<std::string> words;
    for (const auto& level : levels) {
        words.insert(level.words.begin(), level.words.end());
    }
    std::string text;
    for (const std::string& w : words) {
        text += w + "\n";
    }
    return text;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: %s SCOWL_DIR LIST_DIR OUT_DIR\n", argv[0]);
        return 2;
    }
    const std::string out = argv[3];
    puzzlegen::Lexicon lexicon;
    std::string error;
    if (!lexicon.Load(argv[1], argv[2], error)) {
        std::fprintf(stderr, "puzzlegen: %s\n", error.c_str());
        return 1;
    }
    const std::vector<puzzlegen::Level> levels = puzzlegen::MakeLevels(lexicon, puzzlegen::kLevelSeed);
    for (std::size_t i = 0; i < levels.size(); ++i) {
        if (levels[i].words.empty()) {
            std::fprintf(stderr, "puzzlegen: no wheel fits level %zu\n", i + 1);
            return 1;
        }
    }
    const std::string challenges = puzzlegen::ChallengesText(lexicon, puzzlegen::kChallengeSeed, error);
    if (challenges.empty()) {
        std::fprintf(stderr, "puzzlegen: %s\n", error.c_str());
        return 1;
    }
    const bool ok = Write(out + "/wordlist.txt", puzzlegen::WordListText(lexicon)) &&
                    Write(out + "/levels.txt", puzzlegen::LevelsText(levels)) &&
                    Write(out + "/levelstars.txt", puzzlegen::CoinPlanText(levels)) &&
                    Write(out + "/challenges.txt", challenges) &&
                    Write(std::string(argv[2]) + "/badwords.txt", puzzlegen::BlockedText(lexicon));
    std::fprintf(stderr, "puzzlegen: %zu words, %zu levels in %d packs\n", lexicon.Words().size(), levels.size(),
                 levels.back().pack + 1);
    std::fputs(BoardWordsText(levels).c_str(), stdout);
    return ok ? 0 : 1;
}
