#include "shell/challenge/ChallengeBoardWords.h"

#include "core/system/RNG.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

constexpr float kArcY = 930;
const Vec2 kFrame{52, 58};
const Vec2 kArea{512, 364};

QEL::Array<CString<wchar_t>> Words(std::initializer_list<wchar_t const*> list) {
    QEL::Array<CString<wchar_t>> out;
    for (wchar_t const* w : list)
        out.Push(CString<wchar_t>(w));
    return out;
}

// Where a card stands on the flat line before it is bent onto the arc: its arc length and its height.
Vec2 Flat(QEL::Transform const& t) {
    const Vec3 p = t.GetTranslation();
    const float dy = kArcY - p.y;
    return {std::atan2(p.x, dy), std::hypot(p.x, dy)};
}

TEST(ChallengeBoardWords, RowsStandSortedByLengthAndCardsCountThemselves) {
    ChallengeBoardWords board;
    board.Initialize(kFrame, kArea, Words({L"plane", L"ape", L"lean", L"pal", L"averyveryverylongword"}));
    EXPECT_EQ(board.GetCandidateCount(), 4); // the long one could not stand in a row
    EXPECT_EQ(board.GetCardCount(), 5 + 3 + 4 + 3);
    EXPECT_EQ(board.MoveToBoard(board.FindCandidate(L"lean")), 0);
    EXPECT_EQ(board.MoveToBoard(board.FindCandidate(L"ape")), 0);
    EXPECT_EQ(board.MoveToBoard(board.FindCandidate(L"plane")), 2);
    EXPECT_EQ(board.MoveToBoard(board.FindCandidate(L"pal")), 1); // after the other word of three
    EXPECT_EQ(board.FindRow(L"lean"), 2);
    EXPECT_EQ(board.FindCandidate(L"lean"), -1);
    EXPECT_EQ(board.MoveToBoard(-1), -1);
}

TEST(ChallengeBoardWords, HintsFinishAWordBeforeStartingAnother) {
    ChallengeBoardWords board;
    board.Initialize(kFrame, kArea, Words({L"plane", L"ape", L"lean", L"an"}));
    RNGTwister rng;
    rng.SetKey(5u);
    const int row = board.ChooseHintRow(3, rng);
    ASSERT_GE(row, 0);
    EXPECT_EQ(board.GetRow(row).length, 3); // the shortest allowed length; "an" is too short
    EXPECT_EQ(board.RevealNext(row), 0);
    for (int i = 1; i < 3; ++i) {
        EXPECT_EQ(board.ChooseHintRow(3, rng), row);
        EXPECT_EQ(board.RevealNext(row), i);
    }
    EXPECT_FALSE(board.IsHintAvailable());
    EXPECT_EQ(board.ChooseHintRow(3, rng), -1); // though other candidates remain
    EXPECT_EQ(board.RevealNext(row), -1);
    EXPECT_EQ(board.GetRow(row).revealed, 3);
}

TEST(ChallengeBoardWords, LinesFitTheAreaAndFollowTheArc) {
    ChallengeBoardWords board;
    auto all = Words({L"ape", L"pea", L"nap", L"pan", L"ale", L"lap", L"pal", L"lane", L"lean", L"pale", L"peal",
                      L"leap", L"plan", L"plane", L"panel"});
    board.Initialize(kFrame, kArea, all);
    while (board.GetCandidateCount() > 0)
        board.MoveToBoard(0);
    board.CalcBoardParams(kArcY);
    EXPECT_LT(board.GetWidestLine(), kArea.x + 0.5f);
    EXPECT_LT(board.GetTotalHeight(), kArea.y + 0.5f);
    EXPECT_GT(board.GetLineCount(), 1);
    // Neighbouring cards of a word keep their pitch along the arc and stand on one circle.
    ChallengeBoardWords::Word const& w = board.GetRow(board.GetRowCount() - 1);
    const Vec2 a = Flat(board.GetTarget(w.cards[0]));
    const Vec2 b = Flat(board.GetTarget(w.cards[1]));
    EXPECT_NEAR(b.y, a.y, 0.01f);
    EXPECT_NEAR((b.x - a.x) * (a.y - board.GetCardSize().y / 2), board.GetPitch().x, 0.05f);
    // Cards lean with the curve: each one's x axis is the circle's tangent where it stands.
    const QEL::Transform& t = board.GetTarget(w.cards[0]);
    EXPECT_NEAR(std::atan2(t.GetRow(0).y, t.GetRow(0).x), a.x, 0.001f);
}

TEST(ChallengeBoardWords, ALongFirstWordShrinksTheCards) {
    // A line takes a second word while it holds four letters or fewer, even past the width.
    ChallengeBoardWords narrow;
    narrow.Initialize(kFrame, {300, 364}, Words({L"pal", L"planes"}));
    narrow.MoveToBoard(0);
    narrow.MoveToBoard(0);
    narrow.CalcBoardParams(kArcY);
    EXPECT_EQ(narrow.GetLineCount(), 1);
    EXPECT_LT(narrow.GetScale(), 1);
    // Growing by the slack left may overshoot by a hair, never by a card.
    EXPECT_LT(narrow.GetWidestLine(), 300 * 1.02f);
}

} // namespace
