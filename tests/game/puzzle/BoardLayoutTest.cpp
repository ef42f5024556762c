/*
 * Checks how BoardLayout sorts a puzzle's words, splits them into columns and rows, and scales
 * their cards. The tests compute a layout from word lists built by two helpers and read the result
 * back through its getters. A word passed to those getters is an index into the input list, while
 * GetOrder turns a sorted position into such an index. The expected sizes derive from the shared
 * frame and height, so changing either constant shifts the worked numbers.
 */
#include "game/puzzle/BoardLayout.h"

#include <gtest/gtest.h>

namespace {

constexpr Vec2 kFrame{60, 60};
constexpr float kHeight = 384;

QEL::Array<CString<wchar_t>> Words(std::initializer_list<wchar_t const*> list) {
    QEL::Array<CString<wchar_t>> words;
    for (wchar_t const* w : list)
        words.Push(w);
    return words;
}

// Word i starts i letters into the alphabet and runs on from there, wrapping after z: Numbered(2,
// 3) gives "abc" and "bcd". Texts repeat once the count passes 26.
QEL::Array<CString<wchar_t>> Numbered(int count, int length) {
    QEL::Array<CString<wchar_t>> words;
    for (int i = 0; i < count; ++i) {
        CString<wchar_t> w;
        for (int j = 0; j < length; ++j)
            w += static_cast<wchar_t>(L'a' + (i + j) % 26);
        words.Push(w);
    }
    return words;
}

TEST(BoardLayout, ColumnsAndRowsFollowTheWordCount) {
    struct Case {
        int words, columns, rows;
    };
    // 5 and 6 words, and 16 and 17, sit on either side of a step in the column count. Rows round
    // up: 17 words in 3 columns need 6.
    for (Case c : {Case{1, 1, 1}, Case{5, 1, 5}, Case{6, 2, 3}, Case{16, 2, 8}, Case{17, 3, 6}, Case{40, 3, 14}}) {
        BoardLayout layout;
        layout.Compute(Numbered(c.words, 3), kFrame, kHeight);
        EXPECT_EQ(layout.GetColumns(), c.columns) << c.words;
        EXPECT_EQ(layout.GetRows(), c.rows) << c.words;
        EXPECT_FLOAT_EQ(layout.GetBoardSize().y, kHeight - 2.0f * static_cast<float>(c.rows)) << c.words;
    }
}

TEST(BoardLayout, SortsByLengthThenAlphabetically) {
    BoardLayout layout;
    layout.Compute(Words({L"stone", L"Tone", L"one", L"note", L"tone", L"on"}), kFrame, kHeight);
    QEL::Array<int> const& order = layout.GetOrder();
    const int expected[] = {5, 2, 3, 1, 4, 0}; // on, one, note, Tone, tone, stone
    ASSERT_EQ(order.Count(), 6);
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(order[i], expected[i]) << i;
    EXPECT_EQ(layout.GetColumn(5), 0);
    EXPECT_EQ(layout.GetColumn(1), 1); // the fourth word starts the second column of three rows
    EXPECT_EQ(layout.GetRow(1), 0);
}

TEST(BoardLayout, OneColumnIsCentredAtTheLargestScale) {
    BoardLayout layout;
    layout.Compute(Words({L"tea", L"team"}), kFrame, kHeight);
    EXPECT_FLOAT_EQ(layout.GetCardSize().x, 60 * 1.3f);
    const float pitch = 62 * 1.3f;
    // Each word is centred on the board.
    const Vec3 first = layout.GetCardPos(0, 0);
    const Vec3 last = layout.GetCardPos(0, 2);
    EXPECT_NEAR(first.x + last.x, 0, 2 * BoardLayout::kCardGap * 1.3f); // within the gap between cards
    EXPECT_NEAR(layout.GetCardPos(1, 3).x - layout.GetCardPos(1, 0).x, 3 * pitch, 1e-3);
    // The shorter word is on the upper row.
    EXPECT_LT(first.y, layout.GetCardPos(1, 0).y);
}

TEST(BoardLayout, ShrinksCardsUntilTheColumnsFit) {
    BoardLayout layout;
    layout.Compute(Numbered(12, 7), kFrame, kHeight); // two columns of seven-letter words
    const float scale = layout.GetCardSize().x / kFrame.x;
    EXPECT_LT(scale, 1.3f);
    EXPECT_LE(layout.GetTotalWidth(), BoardLayout::kWidth);
    // One step larger would not have fitted.
    const float larger = scale + BoardLayout::kScaleStep;
    const float pitch = (kFrame.x + 2) * larger;
    // Two columns of seven cards plus 0.8 of a pitch make 14.8 pitches; at scale 1.3 that is 14.8
    // * 80.6 = 1192.88.
    EXPECT_GT(pitch * 7 * 2 + 0.8f * pitch, BoardLayout::kWidth);
    // Cards of neighbouring columns never overlap.
    const float rightEdgeOfFirstColumn = layout.GetCardPos(layout.GetOrder()[0], 6).x;
    // Columns fill from the top, so the sorted position equal to the row count holds the second
    // column's first word.
    const float leftOfSecond = layout.GetCardPos(layout.GetOrder()[layout.GetRows()], 0).x;
    EXPECT_GT(leftOfSecond - rightEdgeOfFirstColumn, layout.GetCardSize().x);
}

} // namespace
