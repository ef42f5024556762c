// The help a play screen gives on its own when the player is stuck: the hint button glows after a while without
// progress or after a few rejected words, and a hand traces the shortest word left for beginners who stop.
//
//     IdleHelp idle;
//     idle.Start();                                      // each puzzle
//     if (idle.Simulate(dt, focused)) hint.Glow();      // every step; true when the glow is due
//     idle.AddBadWord(); idle.RestartGlowClock();       // after a miss
//     if (idle.HandDue(allowed, open, lesson, focused)) OpenHand(IdleHelp::HandSlots(...));
//
// Plain clocks and counters; main thread.
#pragma once

#include "core/containers/Array.h"

class PuzzleData;
class LetterGrid;

/// Only players whose highest level is below this get the idle word hand (15).
extern int gWordHintProgress;

class IdleHelp {
public:
    static constexpr float kGlowAfter = 15;    ///< seconds without a judged word
    static constexpr int kBadWordsForGlow = 2; ///< more rejected words than this make it glow at once
    static constexpr float kHandAfter = 12;    ///< seconds before the hand first traces a word
    static constexpr float kHandRepeat = 5;
    static constexpr float kLessonHandAfter = 2;

    void Start();
    /// Advances the clocks while the screen has focus; true when the hint button should glow now.
    bool Simulate(float dt, bool focused);
    /// Judged words and hint presses put the glow off.
    void RestartGlowClock() { m_idleHintTime = kGlowAfter; }
    /// A rejected word counts towards the impatient glow; an accepted new word clears the count.
    void AddBadWord() { ++m_badWords; }
    void ResetBadWords() { m_badWords = 0; }

    /// The hand's clock for this frame: `open` the hand is showing, `lesson` the first lesson runs, `allowed` no
    /// letter is selected, no other lesson runs and the player is a beginner. True when the hand should open now.
    bool HandDue(bool allowed, bool open, bool lesson, bool focused);
    float GetHandTime() const { return m_handTime; }
    float GetIdleTime() const { return m_idleHintTime; }
    int GetBadWords() const { return m_badWords; }

    /// The slots the hand traces for the board word with the fewest letters not yet found in this play (the last
    /// of equals), each letter on the first unused piece with that letter; empty when none is left.
    static void HandSlots(PuzzleData const& puzzle, LetterGrid const& grid, QEL::Array<int>& slots);

private:
    float m_idleHintTime = kGlowAfter;
    float m_handTime = kHandAfter;
    int m_badWords = 0;
};
