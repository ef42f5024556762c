// The rules of one round of the daily challenge, apart from any drawing: the day's letters in this player's order,
// the shortest word the round takes, the words the letters can spell, the words found or hinted so far, the score
// and the target. The challenge screen plays a round through this; tests drive it directly.
//
//     ChallengeRound round;
//     if (!round.Start(data, gDayIndex, user.challengeRounds, user.seed, saved))   // no challenge that day
//         return;
//     switch (round.Judge(word)) {
//     case ChallengeRound::Verdict::NewWord: ... round.GetScore() ...
//     }
//     if (round.IsWon()) ...
//     GetPuzzleState().SaveChallenge(user.challengeRounds, round.GetPuzzle());
//
// A round keeps its progress in a PuzzleData whose play count is the day it belongs to, so that a slot saved on
// another day is recognised and started afresh.
//
// Ownership: values throughout. Thread: main thread only (the dictionary of GameData). Failure: Start refuses a day
// without a whole challenge line; every word gets a verdict.
#pragma once

#include "core/containers/Array.h"
#include "core/text/CString.h"
#include "game/data/PuzzleData.h"

#include <cstdint>

class GameData;

/// Where the letters of a challenge wheel go.
struct ChallengeWheel {
    float radius = 0;  ///< of the whole wheel
    float spacing = 0; ///< from the centre to each letter's centre
    float chord = 0;   ///< between neighbouring letters' centres
    float drop = 0;    ///< how far an odd wheel is lowered, so that it looks centred in its circle

    /// The wheel for `letters` letters.
    static ChallengeWheel For(int letters);
    /// The wheel's second radius, for letter pictures of `letterSize`: the ring the letters stand on, pulled in by
    /// half a letter where the letters crowd.
    float InnerRadius(float letterSize) const;
};

class ChallengeRound {
public:
    enum class Verdict {
        Cancel,       ///< fewer than two letters
        NotAWord,     ///< not in the dictionary
        TooShort,     ///< a word, shorter than the round allows
        AlreadyFound, ///< found before in this round
        NewWord,      ///< scored and kept
    };

    /// The letter order's shuffle passes; with the day, the round and the player's seed it makes each player's order.
    static constexpr int kShufflePasses = 7;

    /// Sets up round `round` (0..4) of `day` from its saved slot `saved`. False when the day has no challenge.
    bool Start(GameData& data, int day, int round, uint32_t seed, PuzzleData const& saved);

    Verdict Judge(CString<wchar_t> const& word);
    /// Records a letter uncovered by a hint: `hinted` carries the word and its new count of uncovered letters.
    void AddHint(PuzzleWord const& hinted);
    bool IsWon() const { return m_score >= m_target; }

    CString<wchar_t> const& GetLetters() const { return m_letters; }
    QEL::Array<CString<wchar_t>> const& GetCandidates() const { return m_candidates; }
    PuzzleData const& GetPuzzle() const { return m_puzzle; }
    int GetMinimum() const { return m_minimum; }
    int GetTarget() const { return m_target; }
    int GetScore() const { return m_score; }
    int GetRound() const { return m_round; }
    int GetDay() const { return m_day; }
    /// Points of the last new word.
    int GetLastPoints() const { return m_lastPoints; }
    /// True when the round has neither words nor hints yet.
    bool IsFresh() const { return m_puzzle.words.IsEmpty(); }

private:
    int Find(CString<wchar_t> const& word) const;
    bool IsCandidate(CString<wchar_t> const& word) const;

    PuzzleData m_puzzle;
    CString<wchar_t> m_letters;
    QEL::Array<CString<wchar_t>> m_candidates;
    int m_day = 0;
    int m_round = 0;
    int m_minimum = 0;
    int m_target = 0;
    int m_score = 0;
    int m_lastPoints = 0;
};
