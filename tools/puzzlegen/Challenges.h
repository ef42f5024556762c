#pragma once

// The daily challenges: one line for every day of the calendar, five words whose letters make the day's five
// rounds. A round asks for words of at least a minimum length that together score the round's target, so each
// day's words must hold enough common words to make the target easy to reach.

#include "Lexicon.h"

#include <cstdint>
#include <string>

namespace puzzlegen {

// The key of the challenges' generator: the shipped calendar comes from it.
constexpr std::uint32_t kChallengeSeed = 20401231u;

// Days from the calendar's first day (1 August 2017) through 31 December 2040.
constexpr int kChallengeDays = 8554;

// What the common words that `letters` spells are worth in a round: the points by length, summed over the words
// of at least the round's minimum length.
int ChallengeValue(const Lexicon& lexicon, const std::string& letters);

// The round's target score, by round from 0.
int ChallengeTarget(int round);

std::string ChallengesText(const Lexicon& lexicon, std::uint32_t seed, std::string& error);

} // namespace puzzlegen
