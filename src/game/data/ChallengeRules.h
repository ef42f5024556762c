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
/// Points by word length 0..9 (a word of nine letters cannot come from a seven-letter wheel).
inline constexpr int kPoints[kLongestScored + 1] = {0, 0, 10, 25, 50, 75, 100, 125, 150, 175};
inline constexpr int kTargets[kRounds] = {95, 200, 250, 300, 400};

inline int Points(int length) {
    return length < 0 ? 0 : kPoints[length > kLongestScored ? kLongestScored : length];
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
