#include "Challenges.h"

#include "Twister.h"

#include <algorithm>
#include <map>
#include <vector>

namespace puzzlegen {
namespace {

constexpr int kRounds = 5;
// Points by word length and the target of each round, as the challenge screen scores them.
constexpr int kPoints[] = {0, 0, 10, 25, 50, 75, 100, 125, 150};
constexpr int kTargets[kRounds] = {95, 200, 250, 300, 400};
// Each round's words must be worth this much more than its target.
constexpr double kHeadroom = 1.5;
// A letter set may come back after a year at the earliest.
constexpr int kReturnGap = 365;
// Letters of each round's word: short words first, long ones for the later rounds.
constexpr std::size_t kRoundLetters[kRounds][2] = {{5, 5}, {5, 6}, {6, 6}, {6, 7}, {7, 7}};

int MinimumLength(std::size_t letters) {
    return letters >= 6 ? 4 : int(letters) - 2;
}

struct Candidate {
    std::string word;
    int value;
    int lastDay = -kReturnGap;
};

} // namespace

int ChallengeTarget(int round) {
    return kTargets[round];
}

int ChallengeValue(const Lexicon& lexicon, const std::string& letters) {
    int value = 0;
    for (const std::string& w : lexicon.Formable(letters)) {
        if (int(w.size()) >= MinimumLength(letters.size()) && lexicon.Size(w) <= kBoardSize) {
            value += kPoints[w.size()];
        }
    }
    return value;
}

std::string ChallengesText(const Lexicon& lexicon, std::uint32_t seed, std::string& error) {
    // One candidate per letter set: the commonest word that spells it. A day's words are shown to the player, so
    // they keep to the commonest sizes, like the first levels.
    std::map<std::string, Candidate> bySignature;
    for (const auto& [word, size] : lexicon.Words()) {
        if (word.size() < 5 || !lexicon.BoardFit(word, kEarlyBoardSize)) {
            continue;
        }
        auto [it, added] = bySignature.try_emplace(Signature(word), Candidate{word, 0});
        if (!added && lexicon.Size(word) < lexicon.Size(it->second.word)) {
            it->second.word = word;
        }
    }
    std::vector<Candidate*> pools[kRounds];
    for (auto& [sig, c] : bySignature) {
        c.value = ChallengeValue(lexicon, c.word);
        for (int r = 0; r < kRounds; ++r) {
            const bool length = c.word.size() >= kRoundLetters[r][0] && c.word.size() <= kRoundLetters[r][1];
            if (length && c.value >= kHeadroom * kTargets[r]) {
                pools[r].push_back(&c);
            }
        }
    }
    Twister rng;
    rng.SetKey(seed);
    std::string text;
    for (int day = 0; day < kChallengeDays; ++day) {
        std::string line = std::to_string(day + 1);
        for (int r = 0; r < kRounds; ++r) {
            // Among the sets that rested longest, a random one; a set used today or within a year is skipped.
            std::vector<Candidate*>& pool = pools[r];
            std::vector<Candidate*> rested;
            int oldest = day;
            for (Candidate* c : pool) {
                oldest = std::min(oldest, c->lastDay);
            }
            for (Candidate* c : pool) {
                if (c->lastDay <= oldest + 30 && day - c->lastDay >= kReturnGap) {
                    rested.push_back(c);
                }
            }
            if (rested.empty()) {
                error = "too few letter sets for round " + std::to_string(r + 1);
                return {};
            }
            Candidate* pick = rested[rng.Next(0, std::uint32_t(rested.size() - 1))];
            pick->lastDay = day;
            line += " " + pick->word;
        }
        text += line + "\n";
    }
    return text;
}

} // namespace puzzlegen
