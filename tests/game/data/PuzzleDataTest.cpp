/*
 * Checks a puzzle's word list on small hand-made puzzles: which lengths count, how finds are
 * recorded and counted, and what an assignment carries over. Each test but the first starts from
 * its own Sample(), and the indices used on its words depend on the order in which they are pushed
 * there.
 */
#include "game/data/PuzzleData.h"

#include <gtest/gtest.h>

namespace {

PuzzleData Sample() {
    PuzzleData p;
    p.pack = 2;
    p.index = 5;
    p.letters = L"tac";
    p.words.Push(PuzzleWord(L"cat", WordType::Board));
    p.words.Push(PuzzleWord(L"act", WordType::Board));
    p.words.Push(PuzzleWord(L"at", WordType::WrongLength));
    p.words.Push(PuzzleWord(L"ta", WordType::WrongLength));
    return p;
}

TEST(PuzzleData, AFreshPuzzleHasNoWords) {
    PuzzleData p;
    EXPECT_EQ(p.pack, -1);
    EXPECT_EQ(p.index, -1);
    EXPECT_FALSE(p.IsValidLength(3));
    EXPECT_EQ(p.GetRemaining(WordType::Board, false), 0);
}

TEST(PuzzleData, OnlyBoardWordsMakeALengthValid) {
    const PuzzleData p = Sample();
    EXPECT_TRUE(p.IsValidLength(3));
    EXPECT_FALSE(p.IsValidLength(2));
}

TEST(PuzzleData, CountsAndFindsByPlay) {
    PuzzleData p = Sample();
    p.words[0].state = kFoundBefore;
    // One of the two board words was found in an earlier play. With false only finds of this play
    // count, so 2 remain; with true the earlier find counts too, which leaves 1.
    EXPECT_EQ(p.GetRemaining(WordType::Board, false), 2);
    EXPECT_EQ(p.GetRemaining(WordType::Board, true), 1);
    EXPECT_TRUE(p.IsWordFound(p.words[0], true));
    EXPECT_FALSE(p.IsWordFound(p.words[0], false));

    p.words[1].revealed = 2;
    // The argument is a new object, so the match goes by text and type, not identity. Finding the
    // word also clears its revealed letters, here from 2 to 0.
    p.WordFound(PuzzleWord(L"act", WordType::Board));
    EXPECT_EQ(p.words[1].state, kFoundThisPlay);
    EXPECT_EQ(p.words[1].revealed, 0);
    EXPECT_TRUE(p.IsWordFound(PuzzleWord(L"act", WordType::Board), false));

    // The same text of another kind is another word.
    p.WordFound(PuzzleWord(L"at", WordType::Board));
    EXPECT_EQ(p.words[2].state, kNotFound);
    EXPECT_FALSE(p.IsWordFound(PuzzleWord(L"cat", WordType::Extra), true));
}

TEST(PuzzleData, AssignmentCopiesDeeplyButKeepsTheFreeHints) {
    PuzzleData source = Sample();
    source.freeHints = 1;
    source.plays = 4;
    PuzzleData copy;
    copy.freeHints = 3;
    copy.words.Push(PuzzleWord(L"old", WordType::Extra));
    copy = source;
    EXPECT_EQ(copy.freeHints, 3);
    EXPECT_EQ(copy.plays, 4);
    EXPECT_EQ(copy.pack, 2);
    // Four, not five: the old word is replaced, not kept in front.
    ASSERT_EQ(copy.words.Count(), 4);
    source.words[0].text = L"zzz";
    EXPECT_TRUE(copy.words[0].text == L"cat");
    PuzzleData const& self = copy; // assigned to itself, through another name
    copy = self;
    EXPECT_EQ(copy.words.Count(), 4);
}

} // namespace
