// PuzzleData: one puzzle, the letters of its wheel and every word it accepts, each with its kind and how far the
// player has found or uncovered it. The game data builds one per level; the puzzle screen plays a private copy into
// which the saved progress is loaded; the board, the extra-words panel and the challenge read it.
//
//     PuzzleData copy;
//     copy = GameData::GetInstance()->GetPuzzle(level);    // deep copy; copy keeps its own free-hint count
//     if (!copy.IsValidLength(word.text.Length())) ...     // no board word that long: tell the player
//     copy.WordFound(word);
//     int left = copy.GetRemaining(WordType::Board, false);
//
// Every rule matches a word by text and kind together. Ownership: a puzzle owns its letters and words; copies are
// deep. Thread: main thread only. Failure: none; the rules are total.
#pragma once

#include "core/containers/Array.h"
#include "core/text/CString.h"

/// The kind of a word of a puzzle.
enum class WordType : int {
    Board = 0,      ///< shown on the board; finding them all completes the puzzle
    Extra = 1,      ///< not on the board, but as long as some board word: it fills the extra-word pot
    WrongLength = 2 ///< not on the board and no board word has its length: answered like a miss
};

/// How far a word has been found.
enum WordState : int {
    kNotFound = 0,     ///< never found
    kFoundBefore = 1,  ///< found in an earlier play of this puzzle
    kFoundThisPlay = 2 ///< found in the current play
};

struct PuzzleWord {
    CString<wchar_t> text;
    WordType type = WordType::Board;
    int state = kNotFound;
    int revealed = 0; ///< letters uncovered by hints, from the first; 0 once the word is found
    int coins = 0;    ///< letters, from the first, whose cards carry a coin while the word is not found

    PuzzleWord() = default;
    PuzzleWord(CString<wchar_t> const& word, WordType kind) : text(word), type(kind) {}
};

class PuzzleData {
public:
    int pack = -1;
    int index = -1;
    int plays = 0;
    int freeHints = 0;
    CString<wchar_t> letters;
    QEL::Array<PuzzleWord> words;

    PuzzleData() = default;
    PuzzleData(PuzzleData const& other);
    /// Copies everything but `freeHints`, which belongs to the play in progress on this object.
    PuzzleData& operator=(PuzzleData const& other);
    ~PuzzleData() = default;

    /// True when some board word has exactly `length` letters.
    bool IsValidLength(int length) const;
    /// Words of `type` not yet found: in any play with `everPlay`, else in the current play.
    int GetRemaining(WordType type, bool everPlay) const;
    /// Marks every word with the same text and kind found in this play, its hint letters cleared.
    void WordFound(PuzzleWord const& word);
    /// True when a word with the same text and kind was found in any play (`everPlay`) or in this one.
    bool IsWordFound(PuzzleWord const& word, bool everPlay) const;

    /// The word a hint goes to, among those `wanted` accepts that still hide a letter: the one with the fewest
    /// letters uncovered, then the shortest, then the first. -1 when there is none.
    template <class Wanted>
    int NextToHint(Wanted const& wanted) const {
        int best = -1;
        for (int i = 0; i < words.Count(); ++i) {
            PuzzleWord const& w = words[i];
            if (!wanted(w) || w.revealed >= w.text.Length())
                continue;
            PuzzleWord const* b = best < 0 ? nullptr : &words[best];
            if (!b || w.revealed < b->revealed || (w.revealed == b->revealed && w.text.Length() < b->text.Length()))
                best = i;
        }
        return best;
    }
};
