/*
 * Runs two countdowns, one for the hint glow and one for the tracing hand, and picks the pieces
 * the hand traces. Only Simulate makes the clocks run down, and only with focus. HandDue caps,
 * refills and tests the hand's clock, so it depends on Simulate being called each step.
 */
#include "game/puzzle/IdleHelp.h"

#include "game/data/PuzzleData.h"
#include "game/puzzle/LetterGrid.h"

#include <algorithm>

int gWordHintProgress = 15;

void IdleHelp::Start() {
    m_idleHintTime = kGlowAfter;
    m_handTime = kHandAfter;
    m_badWords = 0;
}

bool IdleHelp::Simulate(float dt, bool focused) {
    if (!focused)
        return false;
    m_handTime -= dt;
    m_idleHintTime -= dt;
    // The third rejected word triggers the glow, whatever the clock says.
    if (m_idleHintTime >= 0 && m_badWords <= kBadWordsForGlow)
        return false;
    m_idleHintTime = kGlowAfter;
    m_badWords = 0;
    return true;
}

bool IdleHelp::HandDue(bool allowed, bool open, bool lesson, bool focused) {
    if (!allowed) {
        m_handTime = kHandAfter;
        return false;
    }
    // Once the hand has closed, this cuts the 5 s refill below to 2 s for a lesson.
    if (lesson)
        m_handTime = std::min(m_handTime, kLessonHandAfter);
    if (open) {
        m_handTime = kHandRepeat;
        return false;
    }
    if (m_handTime >= 0 || !focused)
        return false;
    m_handTime = kHandRepeat;
    return true;
}

void IdleHelp::HandSlots(PuzzleData const& puzzle, LetterGrid const& grid, QEL::Array<int>& slots) {
    slots.RemoveAll();
    int best = -1;
    for (int i = 0; i < puzzle.words.Count(); ++i) {
        PuzzleWord const& w = puzzle.words[i];
        if (w.type != WordType::Board || w.state >= kFoundThisPlay)
            continue;
        if (best < 0 || w.text.Length() <= puzzle.words[best].text.Length())
            best = i;
    }
    if (best < 0)
        return;
    CString<wchar_t> const& word = puzzle.words[best].text;
    QEL::Array<bool> used;
    used.Push(false, grid.GetOrbCount());
    for (int i = 0; i < word.Length(); ++i) {
        // With pieces L, A, L the word ALL gives slots 1, 0, 2.
        for (int s = 0; s < grid.GetOrbCount(); ++s) {
            if (used[s] || grid.GetOrb(s).letter != word[i])
                continue;
            used[s] = true;
            slots.Push(s);
            break;
        }
    }
}
