/*
 * Tests the list of extra words, the choice of the next hint among them, and the coins and pot
 * that hints and collecting change. List tests build from a puzzle and then check order, masking,
 * grid shape or the arranged positions. Hint tests pass the index from ChooseExtraHint, or a fixed
 * one, to ApplyExtraHint, which changes both the puzzle and the saved player. Tests that touch the
 * player use the fixture; the others need just a puzzle.
 */
#include "game/puzzle/ExtraWordList.h"

#include "PlayerFixture.h"
#include "game/data/PuzzleData.h"

#include <gtest/gtest.h>

#include <string>

namespace {

PuzzleData Puzzle(std::initializer_list<std::pair<wchar_t const*, WordType>> words) {
    PuzzleData p;
    for (auto const& [text, type] : words)
        p.words.Push(PuzzleWord(text, type));
    return p;
}

// A board word comes first, so the extras start at puzzle index 1. Their texts count up from
// "100", which keeps them distinct and, for the sizes used here, three characters long.
PuzzleData ManyExtras(int n) {
    PuzzleData p;
    p.words.Push(PuzzleWord(L"board", WordType::Board));
    for (int i = 0; i < n; ++i)
        p.words.Push(PuzzleWord(CString<wchar_t>(std::to_wstring(100 + i).c_str()), WordType::Extra));
    return p;
}

// Stands in for font measuring with a fixed 20 units per letter, so "100" is 60 wide before
// scaling.
float TextWidth(ExtraWordList::Entry const& e) {
    return 20.0f * float(e.length);
}

// Has a name apart from the plain tests' suite because GoogleTest does not let TEST and TEST_F
// share one.
class ExtraWordListTest : public PlayerFixture {};

} // namespace

TEST(ExtraWordList, ListsExtraWordsByLengthThenTextMaskedWhereNotShown) {
    PuzzleData p = Puzzle({{L"tone", WordType::Board},
                           {L"note", WordType::Extra},
                           {L"on", WordType::WrongLength},
                           {L"Eon", WordType::Extra},
                           {L"ten", WordType::Extra},
                           {L"neo", WordType::Extra},
                           {L"eon", WordType::Extra}});
    // A found word is shown whole and a hinted one up to its revealed count, both in capitals:
    // "NOTE" and "T##". Sorting uses the real text, so masked words keep their places.
    p.words[1].state = kFoundBefore;
    p.words[4].revealed = 1;
    ExtraWordList list;
    list.Build(p);
    ASSERT_EQ(list.Count(), 5);
    std::wstring order;
    for (int i = 0; i < list.Count(); ++i)
        order += std::wstring(list.Sorted(i).shown.Str()) + L" ";
    EXPECT_EQ(order, L"### ### ### T## NOTE ");
    // "Eon" and "eon" compare equal and keep puzzle order; "neo" sorts after them.
    EXPECT_EQ(list.Sorted(0).source, 3);
    EXPECT_EQ(list.Sorted(1).source, 6);
    EXPECT_EQ(list.Sorted(2).source, 5);
    EXPECT_TRUE(list.Sorted(4).found);
}

TEST(ExtraWordList, FillsColumnsFirstWithMoreWordsPerColumnForLongerLists) {
    struct Case {
        int words, columns, rows;
    };
    // Rows are the words divided by columns, rounded up: 19 in 3 columns gives 7, and 60 in 9 also
    // gives 7.
    for (Case c :
         {Case{1, 1, 1}, Case{4, 1, 4}, Case{5, 2, 3}, Case{6, 2, 3}, Case{11, 2, 6}, Case{19, 3, 7}, Case{60, 9, 7}}) {
        ExtraWordList list;
        list.Build(ManyExtras(c.words));
        EXPECT_EQ(list.GetColumns(), c.columns) << c.words;
        EXPECT_EQ(list.GetRows(), c.rows) << c.words;
        if (c.columns > 1) { // the word after a full first column starts the second
            EXPECT_EQ(list.Sorted(c.rows).column, 1) << c.words;
        }
    }
}

TEST(ExtraWordList, ShrinksTheGridUntilItFitsTheBoard) {
    for (int n : {3, 19, 60}) {
        ExtraWordList list;
        list.Build(ManyExtras(n));
        const Vec3 corner{-200, -100, 0};
        list.Arrange(corner, 400, 300, 40, TextWidth);
        EXPECT_LE(list.GetScale(), 2.0f);
        for (int i = 0; i < list.Count(); ++i) {
            ExtraWordList::Entry const& e = list.Get(i);
            // The box runs from -200 to 200 across and from -100 to 200 down. The sides allow one
            // unit of slack for rounding.
            EXPECT_GE(e.centre.x - e.width / 2, corner.x - 1) << n;
            EXPECT_LE(e.centre.x + e.width / 2, corner.x + 400 + 1) << n;
            EXPECT_GE(e.centre.y, corner.y) << n;
            EXPECT_LE(e.centre.y, corner.y + 300) << n;
        }
        // Columns do not overlap: each starts right of the one before.
        for (int i = 0; i + list.GetRows() < list.Count(); ++i) {
            // Adding the row count to a sorted position gives the word in the same row of the next
            // column.
            ExtraWordList::Entry const& a = list.Sorted(i);
            ExtraWordList::Entry const& b = list.Sorted(i + list.GetRows());
            EXPECT_LE(a.centre.x + a.width / 2, b.centre.x - b.width / 2 + 1) << n;
        }
    }
    // A short list is drawn large, in one centred column.
    ExtraWordList few;
    few.Build(ManyExtras(2));
    few.Arrange({-200, -100, 0}, 400, 300, 40, TextWidth);
    EXPECT_EQ(few.GetScale(), 2.0f);
    // The middle of the box is -200 + 400 / 2 = 0.
    EXPECT_EQ(few.Get(0).centre.x, 0);
}

TEST(ExtraWordList, HintsTheLeastShownThenShortestThenFirstUnfoundWord) {
    PuzzleData p = Puzzle({{L"tone", WordType::Board},
                           {L"note", WordType::Extra},
                           {L"ten", WordType::Extra},
                           {L"net", WordType::Extra},
                           {L"on", WordType::WrongLength}});
    // "ten" and "net" tie at three letters with nothing shown, so the earlier one wins.
    EXPECT_EQ(ChooseExtraHint(p), 2);
    p.words[2].revealed = 1;
    EXPECT_EQ(ChooseExtraHint(p), 3);
    p.words[3].state = kFoundBefore;
    // "note" is longer than "ten" but has no letter shown, and the shown count is compared before
    // length.
    EXPECT_EQ(ChooseExtraHint(p), 1);
    p.words[1].revealed = 4;
    // "note" is now fully shown and drops out although it was never marked found, leaving "ten"
    // with its one letter.
    EXPECT_EQ(ChooseExtraHint(p), 2);
    p.words[2].state = kFoundThisPlay;
    EXPECT_EQ(ChooseExtraHint(p), -1); // the wrong-length word is never offered
}

TEST_F(ExtraWordListTest, AHintSpendsCoinsAndItsLastLetterFillsThePot) {
    PuzzleData p = Puzzle({{L"tone", WordType::Board}, {L"ten", WordType::Extra}});
    // The pot starts one word short of full, so completing "ten" is what fills it.
    ChangeUser([](UserData& u) {
        u.coins = 250;
        u.potCount = 4;
    });
    for (int letter = 1; letter <= 2; ++letter) {
        const ExtraHintResult r = ApplyExtraHint(p, ChooseExtraHint(p), 7);
        EXPECT_EQ(r.kind, ExtraHintResult::Letter);
        EXPECT_EQ(r.revealed, letter);
    }
    // Each letter costs 100 coins: 250 - 2 * 100 = 50. That is too little for a third, hence the
    // top-up that follows.
    EXPECT_EQ(User().coins, 50);
    ChangeUser([](UserData& u) { u.coins = 100; });
    const ExtraHintResult last = ApplyExtraHint(p, 1, 7);
    EXPECT_EQ(last.kind, ExtraHintResult::Word);
    EXPECT_TRUE(last.potFilled);
    EXPECT_EQ(User().coins, 0);
    EXPECT_EQ(User().potCount, 5);
    EXPECT_EQ(p.words[1].state, kFoundThisPlay);
    // Saved with the level's progress.
    PuzzleData reloaded = Puzzle({{L"tone", WordType::Board}, {L"ten", WordType::Extra}});
    // A fresh puzzle with the same words takes its state from what was saved under level 7, the
    // number given to the hints.
    GetPuzzleState().LoadPuzzle(7, reloaded);
    EXPECT_EQ(reloaded.words[1].state, kFoundThisPlay);
    EXPECT_EQ(ChooseExtraHint(p), -1);
}

TEST_F(ExtraWordListTest, AHintWithoutTheCoinsSpendsNothing) {
    PuzzleData p = Puzzle({{L"tone", WordType::Board}, {L"ten", WordType::Extra}});
    // One coin below the price of a letter, to pin the exact limit.
    ChangeUser([](UserData& u) { u.coins = 99; });
    const ExtraHintResult r = ApplyExtraHint(p, 1, 0);
    EXPECT_EQ(r.kind, ExtraHintResult::NoCoins);
    EXPECT_EQ(User().coins, 99);
    EXPECT_EQ(p.words[1].revealed, 0);
    // -1 is what ChooseExtraHint returns when no word is left, so its result can be passed on
    // unchecked.
    EXPECT_EQ(ApplyExtraHint(p, -1, 0).kind, ExtraHintResult::Nothing);
}

TEST_F(ExtraWordListTest, CollectingAFullPotPaysAndStartsTheNextOne) {
    LoadLevels(L"cat\n");
    ChangeUser([](UserData& u) {
        u.coins = 10;
        u.potCount = 6;
    });
    // The pot pays 25 and the word beyond the five needed carries over, so the next pot starts at
    // 1 of 10.
    EXPECT_EQ(CollectPot(), 25);
    EXPECT_EQ(User().coins, 35);
    EXPECT_EQ(User().potLevel, 1);
    EXPECT_EQ(User().potCount, 1);
    EXPECT_EQ(User().potSize, 10);
    EXPECT_EQ(CollectPot(), 0); // not full: nothing changes
    EXPECT_EQ(User().coins, 35);
    EXPECT_EQ(User().potLevel, 1);
}
