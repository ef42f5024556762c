// The extra words of a puzzle as the extra-words panel lists them, and what the panel's buttons do to the pot.
//
//     ExtraWordList list;
//     list.Build(puzzle);                                     // puzzle order, and sorted by length, then text
//     list.Arrange(corner, width, height, rowHeight,           // shrinks the grid until it fits the board
//                  [&](ExtraWordList::Entry const& e) { return TextWidth(e.shown); });
//     int w = ChooseExtraHint(puzzle);                        // the word a hint uncovers a letter of, or -1
//     ExtraHintResult r = ApplyExtraHint(puzzle, w);          // pays 100 coins and saves
//     int paid = CollectPot();                                // a full pot's coins, and the next pot
//
// Only extra words of a length some board word has are listed; the others are never offered. Not found words
// show kMask for every letter a hint has not uncovered; the panel draws each as an empty card of the theme
// (Theme::GetHiddenLetter).
//
// Ownership: the list owns its entries. Thread: main thread only. Failure: a hint or a collect that cannot be
// paid changes nothing and says so in its result.
#pragma once

#include "core/containers/Array.h"
#include "core/math/Vector.h"
#include "core/text/CString.h"

#include <functional>

class PuzzleData;

class ExtraWordList {
public:
    static constexpr wchar_t kMask = L'#';

    struct Entry {
        CString<wchar_t> word;  ///< upper case
        CString<wchar_t> shown; ///< upper case, masked where not uncovered
        int length = 0;
        int source = 0; ///< index of the word in the puzzle
        int row = 0;
        int column = 0;
        bool found = false;
        int revealed = 0;
        Vec3 centre; ///< where Arrange put the entry's box
        float width = 0;
    };

    /// Rebuilds the entries from the puzzle's listed extra words.
    void Build(PuzzleData const& puzzle);
    /// Takes the puzzle word's progress into its entry again.
    void Refresh(PuzzleData const& puzzle, int source);

    int Count() const { return m_entries.Count(); }
    Entry const& Get(int i) const { return m_entries[i]; }
    /// By length, then by case-insensitive text; equal words in puzzle order.
    Entry const& Sorted(int i) const { return m_entries[m_sorted[i]]; }
    int SortedIndex(int i) const { return m_sorted[i]; }
    /// The entry of a puzzle word, or -1.
    int FindSource(int source) const;

    int GetRows() const { return m_rows; }
    int GetColumns() const { return m_columns; }
    float GetScale() const { return m_scale; }
    float GetRowHeight() const { return m_rowHeight; }

    /// Lays the entries out in columns inside the area whose top-left corner is `corner`, shrinking them until
    /// they fit. `boxHeight` is the entry box's height at scale 1; `textWidth` measures an entry's text at scale 1.
    void Arrange(Vec3 const& corner, float width, float height, float boxHeight,
                 std::function<float(Entry const&)> const& textWidth);

    /// The text shown for a word: upper case, every letter from `revealed` on masked unless found.
    static CString<wchar_t> Shown(CString<wchar_t> const& word, int revealed, bool found);

private:
    void Place(Vec3 const& corner, float width, float height, float scale, float boxHeight,
               QEL::Array<float> const& textWidths);

    QEL::Array<Entry> m_entries;
    QEL::Array<int> m_sorted;
    QEL::Array<float> m_columnWidths; // one per column, however many the puzzle needs
    int m_rows = 0;
    int m_columns = 0;
    float m_scale = 1;
    float m_rowHeight = 0;
    float m_totalWidth = 0;
    float m_pitch = 0;
};

/// Words per column for a list of `count` words.
int ExtraWordsPerColumn(int count);

/// The puzzle word an extra-word hint uncovers a letter of: among listed extra words never found with letters
/// left to uncover, the least uncovered, then the shortest, then the first. -1 when there is none.
int ChooseExtraHint(PuzzleData const& puzzle);

struct ExtraHintResult {
    enum Kind {
        Nothing, ///< no word to hint
        NoCoins, ///< fewer coins than a hint costs: nothing spent
        Letter,  ///< one more letter shown
        Word,    ///< the last letter: the word counts as found and fills the pot
    };
    Kind kind = Nothing;
    int word = -1;    ///< puzzle word index
    int revealed = 0; ///< its letters shown now
    bool potFilled = false;
};

inline constexpr int kExtraHintPrice = 100;

/// Spends a hint's coins on `word` of the live puzzle of `level`, fills the pot when the word is complete, and
/// saves the record and the word progress.
ExtraHintResult ApplyExtraHint(PuzzleData& puzzle, int word, int level);

/// Pays a full pot: its coins, the next pot level, the words beyond the pot carried over, the next pot's size;
/// saved. 0, changing nothing, when the pot is not full.
int CollectPot();
