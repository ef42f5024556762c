// The scoring of the daily challenge: points by word length, the target of each of the five rounds, and the
// shortest word a round accepts. The challenge screen scores with these, and the content is checked against them.
//
//     int points = ChallengeRules::Points(word.Length());
//     if (score >= ChallengeRules::Target(round)) ...
//
// Pure functions over constant tables; any thread.
#pragma once

namespace ChallengeRules {

inline constexpr int kRounds = 5;
inline constexpr int kLongestScored = 9;
/// Points by word length 0..9; from three letters on each letter is worth 25 more.
inline constexpr int kPoints[kLongestScored + 1] = {0, 0, 10, 25, 50, 75, 100, 125, 150, 175};
inline constexpr int kPointsPerLetter = 25;
inline constexpr int kTargets[kRounds] = {95, 200, 250, 300, 400};

/// The points of a word of `length` letters; longer words than the table goes on rising by a letter's worth.
inline int Points(int length) {
    if (length < 0)
        return 0;
    if (length <= kLongestScored)
        return kPoints[length];
    return kPoints[kLongestScored] + (length - kLongestScored) * kPointsPerLetter;
}

/// The target score of round 0..4.
inline int Target(int round) {
    return kTargets[round < 0 ? 0 : (round >= kRounds ? kRounds - 1 : round)];
}

/// The shortest word a round with `letters` letters on its wheel accepts.
inline int MinimumLength(int letters) {
    return letters >= 6 ? 4 : letters - 2;
}

} // namespace ChallengeRules
