/*
 * Exercises Board in two settings: its rules for coins, hints and word animations against a
 * temporary save, and the vertices it writes when drawn. In the first, a test edits the puzzle,
 * builds the board from it, then acts on the board and compares cards and the player's coins. In
 * the second, a board already simulated past its start draws into a stream buffer whose memory the
 * tests read directly. Rows passed to GetCard follow the order of the puzzle's board words, not
 * their sorted place on screen.
 */
#include "game/puzzle/Board.h"

#include "game/puzzle/LetterEntry.h"
#include "game/save/SaveState.h"
#include "platform/assets/Files.h"
#include "render/device/VertexBuffer.h"
#include "render/draw/Renderer.h"
#include "render/draw/Sprite.h"
#include "support/DrawTest.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

namespace {

class BoardTest : public testing::Test {
protected:
    // The writable path is set before the save state is initialised, so what it keeps there
    // belongs to this test's own directory. The extra word comes last, which keeps puzzle indexes
    // 0 to 3 equal to board rows.
    void SetUp() override {
        Engine::Files::Get().SetWritablePath(m_dir.Path().string() + "/");
        gSaveState.Initialize();
        InitLetterEnter();
        puzzle.letters = L"stone";
        puzzle.words.Push(PuzzleWord(L"stone", WordType::Board));
        puzzle.words.Push(PuzzleWord(L"note", WordType::Board));
        puzzle.words.Push(PuzzleWord(L"tone", WordType::Board));
        puzzle.words.Push(PuzzleWord(L"one", WordType::Board));
        puzzle.words.Push(PuzzleWord(L"ones", WordType::Extra));
    }
    // Kept out of SetUp because Start reads coins, states and revealed counts from the puzzle, so
    // a test has to set them first.
    void Build() {
        board.Initialize();
        board.Start(puzzle, 384);
    }
    int Coins() const { return GetState().GetUserData().coins; }

    TempDir m_dir;
    PuzzleData puzzle;
    Board board;
};

// Coins fill a word from its first letter: 3 coins on "stone" mark cards 0 to 2 and leave card 3
// bare. A word found in an earlier play gets no tiles, yet its letters start hidden again.
TEST_F(BoardTest, CoinTilesShowOnlyOnWordsNeverFoundAndPayWhenRevealed) {
    puzzle.words[0].coins = 3;
    puzzle.words[1].coins = 2;
    puzzle.words[1].state = kFoundBefore;
    Build();
    ASSERT_EQ(board.GetWordCount(), 4); // the extra word has no row
    EXPECT_TRUE(board.GetCard(0, 2).coin);
    EXPECT_FALSE(board.GetCard(0, 3).coin);
    EXPECT_FALSE(board.GetCard(1, 0).coin);
    EXPECT_EQ(board.GetCard(1, 0).letter, BoardCard::kHidden);

    const int before = Coins();
    CoinPayment paid;
    board.AddWord(L"stone", 0, &paid);
    EXPECT_EQ(paid.from.Count(), 3);
    // Three uncovered tiles pay 5 coins each.
    EXPECT_EQ(Coins(), before + 15);
    EXPECT_EQ(board.GetCard(0, 4).letter, L'e');
    EXPECT_FALSE(board.GetCard(0, 0).coin);
}

TEST_F(BoardTest, ShowsWordsFoundThisPlayAndHintLettersAtOnce) {
    puzzle.words[3].state = kFoundThisPlay;
    // Two revealed letters overlap the three coin tiles on cards 0 to 2, so just card 2 keeps its
    // coin.
    puzzle.words[0].revealed = 2;
    puzzle.words[0].coins = 3;
    Build();
    EXPECT_EQ(board.GetCard(3, 2).letter, L'e');
    EXPECT_EQ(board.GetCard(0, 1).letter, L't');
    EXPECT_TRUE(board.GetCard(0, 1).hinted);
    EXPECT_FALSE(board.GetCard(0, 1).coin); // an uncovered card loses its coin
    EXPECT_TRUE(board.GetCard(0, 2).coin);
    EXPECT_EQ(board.GetCard(0, 2).letter, BoardCard::kHidden);
}

TEST_F(BoardTest, ShowPuzzleUncoversEveryWordAtOnce) {
    puzzle.words[0].revealed = 1;
    Build();
    // A nonzero offset and one hinted letter give ShowPuzzle something to clear.
    board.GetLayout().offset = {0, 30, 0};
    board.ShowPuzzle();
    EXPECT_EQ(board.GetLayout().offset, Vec3{});
    for (int row = 0; row < board.GetWordCount(); ++row) {
        for (int i = 0; i < board.GetWord(row).Length(); ++i) {
            BoardCard const& card = board.GetCard(row, i);
            EXPECT_EQ(card.letter, board.GetWord(row)[i]);
            EXPECT_FALSE(card.hinted);
            EXPECT_EQ(card.opacity, 1);
            EXPECT_EQ(card.anim, BoardCard::Appearing);
            EXPECT_EQ(card.animTime, 0);
        }
    }
}

TEST_F(BoardTest, HintsGoToTheLeastUncoveredShortestWord) {
    Build();
    auto next = [&] {
        const Board::Hint h = board.AddHint(puzzle, true, 0);
        return h.word;
    };
    EXPECT_EQ(next(), 3); // "one": shortest of those with nothing uncovered
    EXPECT_EQ(next(), 1); // "note" and "tone" tie on length: the first in the puzzle
    EXPECT_EQ(next(), 2);
    // "ones" is shorter than "stone" and has nothing uncovered either, so reaching "stone" here
    // shows that extra words take no part in board hints.
    EXPECT_EQ(next(), 0);
    EXPECT_EQ(next(), 3); // every word has one letter now: the shortest again
    EXPECT_EQ(puzzle.words[3].revealed, 2);
    EXPECT_EQ(board.GetCard(3, 1).letter, L'n');
    EXPECT_TRUE(board.GetCard(3, 1).hinted);

    puzzle.words[3].revealed = 3; // fully uncovered: no longer a candidate
    EXPECT_NE(board.AddHint(puzzle, false, 0).word, 3);
    for (PuzzleWord& w : puzzle.words)
        w.state = kFoundThisPlay;
    EXPECT_FALSE(board.IsHintAvailable(puzzle));
}

TEST_F(BoardTest, AHintOnACoinTilePaysItsCoins) {
    puzzle.words[3].coins = 1;
    Build();
    const int before = Coins();
    CoinPayment paid;
    // With nothing uncovered, the hint goes to "one", the shortest word, and opens its first card,
    // the one holding the coin; the tile pays 5.
    EXPECT_EQ(board.AddHintWithEffect(puzzle, &paid), 3);
    EXPECT_EQ(paid.from.Count(), 1);
    EXPECT_EQ(Coins(), before + 5);
    EXPECT_FALSE(board.GetCard(3, 0).coin);
}

TEST_F(BoardTest, AWordEnteredAgainShakesOnlyIdleCards) {
    Build();
    board.AddWord(L"one", 0);
    board.StartWordFound(L"one"); // still appearing
    EXPECT_EQ(board.GetCard(3, 0).anim, BoardCard::Appearing);
    // 240 steps of 1/120 s make two seconds, enough for the appearing animation to end and leave
    // the cards idle.
    for (int i = 0; i < 240; ++i)
        board.Simulate(1.0f / 120);
    board.StartWordFound(L"one");
    EXPECT_EQ(board.GetCard(3, 0).anim, BoardCard::Shaking);
    // No step has run since the shake started, so the scale still has its resting value.
    EXPECT_FLOAT_EQ(board.GetCard(3, 0).letterScale, 1); // before it begins
}

TEST_F(BoardTest, TheCardPoolGrowsForALargePuzzle) {
    puzzle.words.RemoveAll();
    for (int i = 0; i < 30; ++i) {
        CString<wchar_t> w;
        // The second letter changes after 26 words, which keeps the texts distinct: word 0 is
        // "aarest", word 26 "abrest" and word 29 "dbrest".
        w += static_cast<wchar_t>(L'a' + i % 26);
        w += static_cast<wchar_t>(L'a' + i / 26);
        w += L"rest";
        puzzle.words.Push(PuzzleWord(w, WordType::Board));
    }
    Build(); // 180 letters
    EXPECT_EQ(board.GetCard(29, 5).letter, BoardCard::kHidden);
    board.AddWord(puzzle.words[29].text, 0);
    EXPECT_EQ(board.GetCard(29, 5).letter, puzzle.words[29].text[5]);
    // Cards from the grown pool need places of their own too: "cbrest" and "dbrest" must not land
    // on the same row.
    EXPECT_NE(board.GetCard(29, 5).position.y, board.GetCard(28, 5).position.y);
}

// A board drawn on the game's stream buffer, its cards faded in.
class BoardDrawTest : public DrawTest {
public:
    // The global stream buffer has to exist before anything is drawn. One simulated second then
    // takes the cards through their fade.
    BoardDrawTest() {
        VB::pGameVB = MakeStreamBuffer(4096);
        InitLetterEnter();
        puzzle.words.Push(PuzzleWord(L"stone", WordType::Board));
        puzzle.words.Push(PuzzleWord(L"note", WordType::Board));
        board.Initialize();
        board.Start(puzzle, 384);
        board.Simulate(1);
    }
    // The buffer is global, so it is cleared here to keep it from outliving the test that set it.
    ~BoardDrawTest() override { VB::pGameVB = nullptr; }

    // Where the first card's picture lies when the board is drawn in a new frame.
    Vec3 FirstPicture() {
        // Rewinding the stream puts the next draw at the start of the buffer, so the first vertex
        // read below belongs to this frame. The position is returned by value and survives the
        // next rewind.
        VB::pGameVB->ResetStream();
        renderer.Clear();
        board.Render(renderer);
        const auto* v = reinterpret_cast<const Sprite::Vertex*>(VB::pGameVB->GetData());
        return {v->x, v->y, v->z};
    }

    PuzzleData puzzle;
    Board board;
    Renderer renderer{4096};
};

// The pictures of a card are placed where the board and the card are at each draw.
TEST_F(BoardDrawTest, CardPicturesFollowTheBoardAndTheCard) {
    board.SetPos({10, 20, 0});
    const Vec3 first = FirstPicture();
    EXPECT_FLOAT_EQ(first.x, board.GetCard(0, 0).position.x + 10);
    EXPECT_FLOAT_EQ(first.y, board.GetCard(0, 0).position.y + 20);
    // Drawing again with nothing moved must give the same place; an offset added up from draw to
    // draw would show here.
    EXPECT_EQ(FirstPicture(), first);
    board.SetPos({110, 20, 0});
    const Vec3 moved = FirstPicture();
    EXPECT_FLOAT_EQ(moved.x, first.x + 100);
    EXPECT_FLOAT_EQ(moved.y, first.y);
    // The card is moved directly, without a Start or Simulate, so the draw itself has to pick up
    // the new position.
    board.GetCard(0, 0).position += Vec3{0, 50, 0};
    const Vec3 shifted = FirstPicture();
    EXPECT_FLOAT_EQ(shifted.x, moved.x);
    EXPECT_FLOAT_EQ(shifted.y, moved.y + 50);
}

// Each card is drawn whole, its letter right after its picture, the deepest card first.
TEST_F(BoardDrawTest, RenderPuzzleDrawsEachCardWholeTheDeepestFirst) {
    board.SetPos({10, 20, 0});
    board.ShowPuzzle();
    board.Simulate(2);
    // Depth 5 on the "t" of "note" must bring it to the front of the draw order, though it is
    // neither the first word nor a first letter.
    board.GetCard(1, 2).transform.SetTranslation({0, 0, 5});
    VB::pGameVB->ResetStream();
    board.RenderPuzzle(renderer);
    const auto* v = reinterpret_cast<const Sprite::Vertex*>(VB::pGameVB->GetData());
    constexpr int kPerPicture = 4;
    const int cards = 9; // "stone" and "note"
    // Nine cards with two pictures of four vertices each come to 72 vertices.
    EXPECT_EQ(VB::pGameVB->GetDirtyEnd() / static_cast<int>(sizeof(Sprite::Vertex)), cards * 2 * kPerPicture);
    const Vec3 deepest = board.GetCard(1, 2).position + Vec3{10, 20, 5};
    for (int picture = 0; picture < 2; ++picture) { // its card, then its letter
        const Sprite::Vertex* quad = v + picture * kPerPicture;
        // Corners 0 and 2 are opposite, so their midpoint is the picture's centre whatever its
        // size.
        EXPECT_NEAR((quad[0].x + quad[2].x) / 2, deepest.x, 1e-3f) << picture;
        EXPECT_NEAR((quad[0].y + quad[2].y) / 2, deepest.y, 1e-3f) << picture;
    }
}

} // namespace
