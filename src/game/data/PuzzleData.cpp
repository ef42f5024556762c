/*
 * Copies puzzles and tells which of their words have been found. The found states are ordered
 * numbers, so asking about any play or about the current one differs only in the bound a word's
 * state is compared with.
 */
#include "game/data/PuzzleData.h"

namespace {

bool Same(PuzzleWord const& a, PuzzleWord const& b) {
    return a.type == b.type && a.text == b.text;
}

} // namespace

// Unlike assignment, this takes over freeHints too.
PuzzleData::PuzzleData(PuzzleData const& other)
    : pack(other.pack),
      index(other.index),
      plays(other.plays),
      freeHints(other.freeHints),
      letters(other.letters),
      words(other.words) {}

PuzzleData& PuzzleData::operator=(PuzzleData const& other) {
    if (this == &other)
        return *this;
    pack = other.pack;
    index = other.index;
    plays = other.plays;
    letters = other.letters;
    words.RemoveAll();
    words.EnsureCapacity(other.words.Count());
    for (PuzzleWord const& word : other.words)
        words.Push(word);
    return *this;
}

bool PuzzleData::IsValidLength(int length) const {
    for (PuzzleWord const& word : words)
        if (word.type == WordType::Board && word.text.Length() == length)
            return true;
    return false;
}

int PuzzleData::GetRemaining(WordType type, bool everPlay) const {
    // A word found in an earlier play has state 1: it still remains against the bound 2, but not
    // against 1.
    const int bound = everPlay ? kFoundBefore : kFoundThisPlay;
    int n = 0;
    for (PuzzleWord const& word : words)
        n += word.type == type && word.state < bound ? 1 : 0;
    return n;
}

void PuzzleData::WordFound(PuzzleWord const& found) {
    for (PuzzleWord& word : words) {
        if (Same(word, found)) {
            word.state = kFoundThisPlay;
            word.revealed = 0;
        }
    }
}

bool PuzzleData::IsWordFound(PuzzleWord const& found, bool everPlay) const {
    // The bounds of GetRemaining, tested the other way round, so a word is either found or
    // remaining.
    const int bound = everPlay ? kFoundBefore : kFoundThisPlay;
    for (PuzzleWord const& word : words)
        if (Same(word, found) && word.state >= bound)
            return true;
    return false;
}
