/*
 * Sorts a word into a verdict by its text, its length and what the puzzle records as found.
 * JudgeWord filters and looks up, then hands matches to JudgeFound. Nothing here marks a word as
 * found, so judge before recording it.
 */
#include "game/puzzle/WordJudge.h"

namespace {

int FindLast(PuzzleData const& puzzle, CString<wchar_t> const& word) {
    for (int i = puzzle.words.Count() - 1; i >= 0; --i)
        if (puzzle.words[i].text == word)
            return i;
    return -1;
}

} // namespace

Judgement JudgeFound(PuzzleData const& puzzle, int index) {
    PuzzleWord const& word = puzzle.words[index];
    Judgement j;
    j.match = index;
    // A board word found in an earlier play but not in this one gives NewBoardWord with firstEver
    // false.
    j.firstEver = !puzzle.IsWordFound(word, true);
    if (word.type == WordType::Board)
        j.verdict = puzzle.IsWordFound(word, false) ? Verdict::BoardWordAgain : Verdict::NewBoardWord;
    else
        j.verdict = j.firstEver ? Verdict::NewExtraWord : Verdict::ExtraWordAgain;
    return j;
}

Judgement JudgeWord(PuzzleData const& puzzle, CString<wchar_t> const& word, JudgeMode mode) {
    const int length = word.Length();
    if (length < kShortestWord)
        return {};
    int match = FindLast(puzzle, word);
    // In the lesson even a listed three-letter word becomes a Miss.
    if (mode == JudgeMode::ShortWordsOnly && length > kLessonWordLength)
        match = -1;
    const bool validLength = puzzle.IsValidLength(length);
    if (match < 0)
        return {Verdict::Miss, -1, false, !validLength};
    if (puzzle.words[match].type != WordType::Board && !validLength)
        return {Verdict::WrongLength, match, false, true};
    return JudgeFound(puzzle, match);
}

bool SingleLetters::Submit(int length, bool messageOpen) {
    if (length >= kShortestWord) {
        m_count = 0;
        return false;
    }
    if (messageOpen) {
        m_count = 0;
        return false;
    }
    // Two single letters in a row give false, then true, and the count starts over.
    if (++m_count < kLettersBeforeMessage)
        return false;
    m_count = 0;
    return true;
}
