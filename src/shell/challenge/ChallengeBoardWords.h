// The words of the challenge board as data: every word the letters can spell waits as a candidate with one card
// per letter; a word found or hinted moves onto the board, where the rows stand sorted by length, flow into lines
// and curve along a wide arc, scaled as large as the board's area allows. ChallengeBoard draws the cards where this
// puts them; tests read the placements.
//
//     ChallengeBoardWords words;
//     words.Initialize(cardFrame, {width, 364}, candidates);
//     const int row = words.MoveToBoard(words.FindCandidate(L"plane"));
//     words.CalcBoardParams(arcCentreY);          // every card's target placement
//     QEL::Transform const& at = words.GetTarget(words.GetRow(row).cards[0]);
//
// A word longer than a row can hold is no candidate; a row's uncovered letters never run past its word.
// Ownership: values throughout. Thread: main thread only. Failure: lookups answer -1.
#pragma once

#include "core/containers/Array.h"
#include "core/math/Transform.h"
#include "core/math/Vector.h"
#include "core/text/CString.h"

class IRNG;

class ChallengeBoardWords {
public:
    static constexpr int kMaxLetters = 15;

    enum RowState : int { kHidden = 0, kFound = 1, kHinted = 2 };

    struct Word {
        wchar_t letters[kMaxLetters + 1] = {};
        int cards[kMaxLetters + 1] = {};
        int length = 0;
        int line = 0;
        int revealed = 0;
        int state = kHidden;
    };

    /// Candidates and cards for `candidates`; a card picture of `frame` pixels; a board of `area` units.
    void Initialize(Vec2 const& frame, Vec2 const& area, QEL::Array<CString<wchar_t>> const& candidates);

    int FindCandidate(CString<wchar_t> const& text) const;
    int FindRow(CString<wchar_t> const& text) const;
    /// Moves a candidate onto the board after the rows of its length; returns its row (rows after it move down).
    int MoveToBoard(int candidate);
    /// The row to give a hint letter to: the first hinted row while it has letters left (else none); without one, a
    /// candidate of the shortest length from `minimum`, drawn with `rng` and moved onto the board. -1 for none.
    int ChooseHintRow(int minimum, IRNG& rng);
    /// Marks the row hinted and counts one more uncovered letter; returns the index of that letter, or -1 when the
    /// word has none left.
    int RevealNext(int row);
    /// Whether a hint could be given (see ChooseHintRow).
    bool IsHintAvailable() const;

    /// Sets every card's target placement for lines curving around (0, arcCentreY).
    void CalcBoardParams(float arcCentreY);
    /// The placement of a card at `pos` of the flat layout, on its arc.
    QEL::Transform GetCardArc(Vec3 const& pos, float cardHeight, float arcCentreY) const;

    int GetRowCount() const { return m_rows.Count(); }
    Word const& GetRow(int row) const { return m_rows[row]; }
    Word& GetRow(int row) { return m_rows[row]; }
    int GetCandidateCount() const { return m_candidates.Count(); }
    Word const& GetCandidate(int i) const { return m_candidates[i]; }
    int GetCardCount() const { return m_targets.Count(); }
    QEL::Transform const& GetTarget(int card) const { return m_targets[card]; }
    Vec2 const& GetCardSize() const { return m_cardSize; }
    Vec2 const& GetPitch() const { return m_pitch; }
    float GetScale() const { return m_scale; }
    int GetLineCount() const { return m_lines; }
    float GetWidestLine() const { return m_widest; }
    float GetTotalHeight() const { return m_height; }

private:
    void Flow(float scale);

    QEL::Array<Word> m_candidates;
    QEL::Array<Word> m_rows;
    QEL::Array<QEL::Transform> m_targets;
    QEL::Array<float> m_lineWidths;
    Vec2 m_frame;
    Vec2 m_area;
    Vec2 m_cardSize;
    Vec2 m_pitch;
    float m_gap = 0;
    float m_lineHeight = 0;
    float m_scale = 1;
    float m_widest = 0;
    float m_height = 0;
    int m_lines = 0;
};
