#include "game/puzzle/WordJudge.h"

#include <gtest/gtest.h>

namespace {

// Board words of three and four letters; one extra word of each kind; "tea" listed twice.
PuzzleData Sample() {
    PuzzleData p;
    p.letters = L"teams";
    p.words.Push(PuzzleWord(L"team", WordType::Board));
    p.words.Push(PuzzleWord(L"tea", WordType::Board));
    p.words.Push(PuzzleWord(L"mat", WordType::Board));
    p.words.Push(PuzzleWord(L"seat", WordType::Extra));
    p.words.Push(PuzzleWord(L"steam", WordType::WrongLength));
    p.words.Push(PuzzleWord(L"tea", WordType::Extra));
    return p;
}

struct Case {
    wchar_t const* word;
    int boardState; ///< state given to every board word first
    int extraState; ///< and to every extra word
    Verdict verdict;
    int match;
    bool firstEver;
    bool lengthMessage;
};

TEST(WordJudge, GivesEachWordItsVerdict) {
    const Case cases[] = {
        {L"t", kNotFound, kNotFound, Verdict::Cancel, -1, false, false},
        {L"meat", kNotFound, kNotFound, Verdict::Miss, -1, false, false}, // a board length: no message
        {L"ma", kNotFound, kNotFound, Verdict::Miss, -1, false, true},    // no board word has two letters
        {L"steam", kNotFound, kNotFound, Verdict::WrongLength, 4, false, true},
        {L"team", kNotFound, kNotFound, Verdict::NewBoardWord, 0, true, false},
        {L"team", kFoundBefore, kNotFound, Verdict::NewBoardWord, 0, false, false}, // earlier play: hard bounce
        {L"team", kFoundThisPlay, kNotFound, Verdict::BoardWordAgain, 0, false, false},
        {L"seat", kNotFound, kNotFound, Verdict::NewExtraWord, 3, true, false},
        {L"seat", kNotFound, kFoundBefore, Verdict::ExtraWordAgain, 3, false, false},
        {L"seat", kNotFound, kFoundThisPlay, Verdict::ExtraWordAgain, 3, false, false},
        {L"tea", kNotFound, kNotFound, Verdict::NewExtraWord, 5, true, false}, // the later entry is judged
    };
    int row = 0;
    for (Case const& c : cases) {
        SCOPED_TRACE(row++);
        PuzzleData p = Sample();
        for (PuzzleWord& w : p.words)
            w.state = w.type == WordType::Board ? c.boardState : c.extraState;
        const Judgement j = JudgeWord(p, c.word, JudgeMode::Normal);
        EXPECT_EQ(j.verdict, c.verdict);
        EXPECT_EQ(j.match, c.match);
        EXPECT_EQ(j.firstEver, c.firstEver);
        EXPECT_EQ(j.lengthMessage, c.lengthMessage);
    }
}

TEST(WordJudge, TheFirstLessonTakesOnlyShortWords) {
    PuzzleData p = Sample();
    p.words.Push(PuzzleWord(L"at", WordType::Board));
    EXPECT_EQ(JudgeWord(p, L"team", JudgeMode::ShortWordsOnly).verdict, Verdict::Miss);
    EXPECT_EQ(JudgeWord(p, L"at", JudgeMode::ShortWordsOnly).verdict, Verdict::NewBoardWord);
}

TEST(SingleLetters, TheSecondInARowAsksForASwipe) {
    SingleLetters singles;
    EXPECT_FALSE(singles.Submit(1, false));
    EXPECT_TRUE(singles.Submit(1, false));
    EXPECT_FALSE(singles.Submit(1, false)); // the count starts again after the message

    SingleLetters broken;
    EXPECT_FALSE(broken.Submit(1, false));
    EXPECT_FALSE(broken.Submit(4, false)); // a word between them
    EXPECT_FALSE(broken.Submit(1, false));

    SingleLetters open;
    EXPECT_FALSE(open.Submit(1, false));
    EXPECT_FALSE(open.Submit(1, true)); // the message is still up
    EXPECT_EQ(open.Count(), 0);
}

} // namespace
