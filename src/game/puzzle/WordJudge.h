// Judging a swiped word against the puzzle, apart from any drawing, so that both play screens and the tests share
// one set of rules.
//
//     Judgement j = JudgeWord(puzzle, grid.GetSelectedWord(), JudgeMode::Normal);
//     switch (j.verdict) {
//     case Verdict::NewBoardWord: ...   // reveal its cards; j.firstEver picks the gentle bounce
//     case Verdict::Miss: if (j.lengthMessage) ShowMessage("ExtraWordLength"); ...
//     }
//     if (singles.Submit(word.Length(), message.IsOpen())) ShowMessage("SwipeLetters");
//
// A word is matched by its text; when the puzzle lists the same text twice the later entry is the one judged.
// Plain functions over borrowed data; main thread; total (every word gets a verdict).
#pragma once

#include "core/text/CString.h"
#include "game/data/PuzzleData.h"

enum class Verdict {
    Cancel,         ///< fewer than two letters: nothing to judge
    Miss,           ///< not a word of the puzzle
    WrongLength,    ///< a word of the puzzle, but no board word is that long
    NewBoardWord,   ///< a board word not yet found in this play
    BoardWordAgain, ///< a board word already found in this play
    NewExtraWord,   ///< an extra word never found in any play
    ExtraWordAgain, ///< an extra word found before
};

enum class JudgeMode {
    Normal,
    ShortWordsOnly, ///< the first lesson: only words of at most two letters can match
};

struct Judgement {
    Verdict verdict = Verdict::Cancel;
    int match = -1;             ///< index of the matched word in the puzzle, -1 for none
    bool firstEver = false;     ///< the matched word was never found in any play
    bool lengthMessage = false; ///< the player is told that no board word has that length
};

inline constexpr int kShortestWord = 2;
inline constexpr int kLessonWordLength = 2;

/// The verdict on a word swiped on the wheel.
Judgement JudgeWord(PuzzleData const& puzzle, CString<wchar_t> const& word, JudgeMode mode);
/// The verdict on the puzzle's word `index` when it is found (by a swipe or by a hint that uncovers its last
/// letter); never Cancel, Miss or WrongLength.
Judgement JudgeFound(PuzzleData const& puzzle, int index);

/// Counts single letters submitted in a row: the second one in a row asks the player to swipe.
class SingleLetters {
public:
    /// Whether the "swipe the letters" message is due after a word of `length` letters. A single letter while
    /// that message is still open starts the count again.
    bool Submit(int length, bool messageOpen);
    int Count() const { return m_count; }
    void Reset() { m_count = 0; }

private:
    static constexpr int kLettersBeforeMessage = 2;
    int m_count = 0;
};
