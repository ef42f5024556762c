/*
 * Lays out the board words of a puzzle on cards from one pool, reveals their letters and pays the
 * coins on them. Start needs Initialize first: it copies the words, gives each letter a pool index
 * and takes positions from the layout. After that a reveal sets a card's letter and starts its
 * animation, Simulate turns the card's timer into alpha and scale, and the render passes turn
 * those into sprites. Puzzle words and board words are numbered separately, so the two are matched
 * by text.
 */
#include "game/puzzle/Board.h"

#include "core/math/Parametric.h"
#include "core/math/Scalar.h"
#include "core/sound/Sound.h"
#include "core/sound/SoundIds.h"
#include "game/puzzle/LetterEntry.h"
#include "game/puzzle/Orb.h"
#include "game/save/PlayerRecord.h"
#include "game/theme/Theme.h"
#include "render/device/Graphics.h"
#include "render/device/VertexBuffer.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr float kLetterTime = 1.5f;
constexpr float kShakeTime = 0.75f;
constexpr float kShakeSize = 0.3f;
// A hinted letter takes its frame from this lower base, 32 frames past the plain one: for L'c' the
// plain frame is 2 and the highlighted one 34.
constexpr int kHighlightedBase = L'A';

// With no tiles the user record is not touched; three tiles add 3 * 5 = 15 coins.
void PayTiles(CoinPayment const& paid) {
    if (paid.from.IsEmpty())
        return;
    ChangeUser([&](UserData& user) { user.coins += paid.Total(); });
}

} // namespace

void BoardCard::Initialize() {
    for (Sprite* s : {&m_back, &m_coinSprite, &m_letterSprite}) {
        s->SetVertexBuffer(VB::pGameVB);
        s->SetShader(Shader::Texture);
        s->SetOrigin({0.5f, 0.5f});
        s->SetColor(0xff000000);
        s->SetOpacity(0);
    }
    transform.Identity();
    anim = Idle;
    letter = kHidden;
    opacity = 1;
    letterScale = cardScale = 1;
    index = -1;
    hinted = coin = false;
    animTime = letterAlpha = 0;
}

// Leaves the letter invisible: the animation is idle, so Simulate(0) keeps the alpha at zero until
// StartLetter or SnapLetter.
void BoardCard::Reset() {
    transform.Identity();
    anim = Idle;
    animTime = 0;
    letterAlpha = 0;
    Simulate(0);
}

void BoardCard::StartLetter(float delay) {
    anim = Appearing;
    animTime = -delay;
}

void BoardCard::SnapLetter() {
    letterAlpha = letterScale = cardScale = 1;
}

void BoardCard::Shake(float delay) {
    // A letter still appearing is left alone, because a shake would take over its animation and
    // stop the fade part-way.
    if (anim != Idle)
        return;
    anim = Shaking;
    animTime = -delay;
}

void BoardCard::Simulate(float dt) {
    animTime += dt;
    transform.Identity();
    if (anim == Appearing) {
        const float u = std::clamp(animTime / kLetterTime, 0.0f, 1.0f);
        // Rises fast, then eases: halfway, at 0.75 seconds, the alpha is 1 - 0.5^4 = 0.9375.
        letterAlpha = 1 - std::pow(1 - u, 4.0f);
        letterScale = gLetterEnter.Interpolate(u);
        if (animTime >= kLetterTime) {
            animTime = 0;
            anim = Idle;
        }
    } else if (anim == Shaking) {
        const float u = std::clamp(animTime / kShakeTime, 0.0f, 1.0f);
        // The decay both damps the sine and drives its phase, so the scale starts and ends at 1:
        // after 0.15 seconds v is 0.64 and the scale about 1.17.
        const float v = (1 - u) * (1 - u);
        letterScale = 1 + kShakeSize * v * std::sin((1 - v) * QEL::kPi);
        if (animTime >= kShakeTime) {
            animTime = 0;
            anim = Idle;
        }
    }
}

void BoardCard::DrawPicture(Sprite& sprite, AnimationData const& pic, int frame, float scale, float alpha,
                            Renderer& renderer) {
    QEL::Transform t = transform;
    t.SetTranslation(t.GetTranslation() + position);
    sprite.SetAnimation(pic);
    sprite.SetFrame(frame);
    // The card's own transform applies first and the board's placement last, so moving the board
    // carries the card along.
    sprite.SetTransform(t * m_board);
    sprite.SetScale({scale, scale});
    sprite.SetOpacity(alpha);
    sprite.Render(renderer);
}

int BoardCard::RenderPass(int pass, Renderer& renderer) {
    // Pass 0 draws the back and the coin, pass 1 the letter; a result of 1 tells the caller that
    // this card has nothing left.
    if (!IsActive() || pass >= 2)
        return 1;
    const float f = size.x / kPictureSize;
    if (pass == 0) {
        DrawPicture(m_back, Theme::GetAnim(Theme::Pic::Card), 0, f * cardScale, opacity, renderer);
        if (coin)
            DrawPicture(m_coinSprite, Theme::GetAnim(Theme::Pic::CardCoin), 0, f * cardScale, opacity, renderer);
        return 0;
    }
    if (letter != kHidden) {
        const int frame = hinted ? letter - kHighlightedBase : letter - L'a';
        DrawPicture(m_letterSprite, Theme::GetAnim(Theme::Pic::BoardLetters), frame, f * letterScale,
                    opacity * letterAlpha, renderer);
    }
    return 0;
}

void Board::Initialize() {
    Layout& l = GetLayout();
    l.transform.Identity();
    l.origin = {0.5f, 0.5f};
    m_cardPicture = Theme::GetAnim(Theme::Pic::Card);
    m_words.RemoveAll();
    m_cardPool.RemoveAll();
    m_used = 0;
    m_cardPool.EnsureCapacity(kStartCards);
    for (int i = 0; i < kStartCards; ++i) {
        BoardCard& card = m_cardPool.Push();
        card.Initialize();
        card.SetActive(false);
        card.size = {0, 0};
        card.opacity = 1;
    }
    m_hintEffects.Refill(kHintBursts);
    for (int i = 0; i < kHintBursts; ++i)
        m_hintEffects.GetItem(i).Initialize();
}

// The first loop hands out cards in pool order, the second places them and uncovers letters
// revealed earlier. `texts` is filled in step with m_words, so one index serves both the board
// word and the layout.
void Board::Start(PuzzleData const& puzzle, float height) {
    m_words.RemoveAll();
    QEL::Array<CString<wchar_t>> texts;
    int next = 0;
    for (PuzzleWord const& pw : puzzle.words) {
        if (pw.type != WordType::Board)
            continue;
        Word& w = m_words.Push();
        w.text = pw.text;
        w.revealed = pw.revealed;
        texts.Push(pw.text);
        for (int i = 0; i < pw.text.Length(); ++i) {
            if (next >= m_cardPool.Count()) {
                BoardCard& grown = m_cardPool.Push();
                grown.Initialize();
            }
            BoardCard& card = m_cardPool[next];
            w.cards.Push(next++);
            card.SetActive(true);
            // Starts from nothing; Simulate then fades the card in over kFadeIn seconds.
            card.opacity = 0;
            card.index = i;
            card.letter = BoardCard::kHidden;
            card.hinted = false;
            // Only a word not yet found carries coins, on its first letters: with coins = 2,
            // "stone" has them on the s and the t.
            card.coin = pw.state == kNotFound && i < pw.coins;
            if (pw.state == kFoundThisPlay) {
                card.letter = LetterCode(pw.text[i]);
                card.SnapLetter();
            }
        }
    }
    m_used = std::max(m_used, next);
    const Vec2 frame{static_cast<float>(m_cardPicture.width), static_cast<float>(m_cardPicture.height)};
    m_layout.Compute(texts, frame, height);
    GetLayout().size = m_layout.GetBoardSize();
    for (BoardCard& card : m_cardPool)
        card.size = m_layout.GetCardSize();
    for (int wi = 0; wi < m_words.Count(); ++wi) {
        Word& w = m_words[wi];
        w.column = m_layout.GetColumn(wi);
        w.row = m_layout.GetRow(wi);
        // Revealed letters count from the front: with 2, an unfound "stone" shows s and t as
        // hinted, without coins. A found word has no hidden card, so its count goes unused.
        int hints = w.revealed;
        for (int i = 0; i < w.cards.Count(); ++i) {
            BoardCard& card = m_cardPool[w.cards[i]];
            card.position = m_layout.GetCardPos(wi, i);
            if (card.letter == BoardCard::kHidden && hints > 0) {
                --hints;
                card.letter = LetterCode(w.text[i]);
                card.hinted = true;
                card.coin = false;
                card.SnapLetter();
            } else if (card.letter != BoardCard::kHidden) {
                card.coin = false;
                card.SnapLetter();
            }
        }
    }
}

// Only the cards handed out since the pool was set up move and draw: the others wait, hidden, as set up.
void Board::Simulate(float dt) {
    for (int i = 0; i < m_used; ++i) {
        BoardCard& card = m_cardPool[i];
        card.opacity = std::clamp(card.opacity + dt / kFadeIn, 0.0f, 1.0f);
        card.Simulate(dt);
    }
    m_hintEffects.Simulate(dt);
}

void Board::Frame() {
    m_hintEffects.Frame();
}

int Board::RenderPass(int pass, Renderer& renderer) {
    const QEL::Transform board = GetLayout().GetTransform();
    int done = 1;
    for (int i = 0; i < m_used; ++i) {
        BoardCard& card = m_cardPool[i];
        if (!card.IsActive())
            continue;
        card.SetBoardTransform(board);
        card.opacity = std::min(card.opacity, 1.0f);
        // One unfinished card keeps the result at 0. So the backs are all drawn in one pass, the
        // letters in the next, and the bursts on top once every card is done.
        done &= card.RenderPass(pass, renderer) != 0 ? 1 : 0;
    }
    if (done)
        m_hintEffects.Render(renderer);
    return done;
}

int Board::FindWord(CString<wchar_t> const& text) const {
    for (int i = 0; i < m_words.Count(); ++i)
        if (m_words[i].text == text)
            return i;
    return -1;
}

// Takes a pool index and gives the card's resting place; the card's own transform is left out.
Vec3 Board::GetCardWorldPos(int card) const {
    Vec3 p = m_cardPool[card].position;
    GetLayout().GetTransform().TransformPos(p);
    return p;
}

// Restarts every letter of the word, those a hint has uncovered included. A text that is not on
// the board gives the board's own position and pays nothing.
Vec3 Board::AddWord(CString<wchar_t> const& text, float delay, CoinPayment* paid) {
    const int wi = FindWord(text);
    if (wi < 0)
        return GetLayout().GetTransform().GetTranslation();
    CoinPayment local;
    CoinPayment& pay = paid ? *paid : local;
    // Emptied first, so that a CoinPayment the caller uses again does not pay its earlier tiles
    // twice.
    pay.from.RemoveAll();
    Word const& w = m_words[wi];
    for (int i = 0; i < w.cards.Count(); ++i) {
        BoardCard& card = m_cardPool[w.cards[i]];
        card.letter = LetterCode(text[i]);
        if (card.coin)
            pay.from.Push(GetCardWorldPos(w.cards[i]));
        // Without its coin the card cannot pay on a repeated call, and without the hint mark
        // ResetHints will not hide a letter of a found word.
        card.coin = card.hinted = false;
        // With delay 0 the third letter starts at 2 * 0.06 = 0.12 seconds.
        const float at = delay + kRevealStagger * static_cast<float>(i);
        card.StartLetter(at);
        AddLetterSparkle(w.cards[i], at);
    }
    PayTiles(pay);
    return GetCardWorldPos(w.cards[0]);
}

void Board::StartWordFound(CString<wchar_t> const& text) {
    const int wi = FindWord(text);
    if (wi < 0)
        return;
    for (int card : m_words[wi].cards)
        m_cardPool[card].Shake(0);
}

Board::Hint Board::FindHint(PuzzleData const& puzzle) const {
    const int best =
        puzzle.NextToHint([](PuzzleWord const& w) { return w.type == WordType::Board && w.state != kFoundThisPlay; });
    // `best` counts all puzzle words, m_words just the board ones: with one word of another type
    // ahead of "stone", best is 1 and wi is 0.
    const int wi = best < 0 ? -1 : FindWord(puzzle.words[best].text);
    if (wi < 0)
        return {};
    for (int i = 0; i < m_words[wi].cards.Count(); ++i) {
        const int ci = m_words[wi].cards[i];
        // The first hidden card from the left comes next, the same order in which Start restores
        // revealed letters.
        if (m_cardPool[ci].letter == BoardCard::kHidden)
            return {best, ci, i};
    }
    return {};
}

// Leaves a coin on the card in place and unpaid; AddHintWithEffect is the one that collects it.
Board::Hint Board::AddHint(PuzzleData& puzzle, bool apply, float delay) {
    const Hint hint = FindHint(puzzle);
    if (!apply || hint.card < 0)
        return hint;
    PuzzleWord& word = puzzle.words[hint.word];
    BoardCard& card = m_cardPool[hint.card];
    card.letter = LetterCode(word.text[hint.letter]);
    card.hinted = true;
    card.StartLetter(delay);
    // Counted in the puzzle, so a later Start with it shows the letter again.
    word.revealed += 1;
    return hint;
}

bool Board::IsHintAvailable(PuzzleData const& puzzle) const {
    return FindHint(puzzle).card >= 0;
}

int Board::AddHintWithEffect(PuzzleData& puzzle, CoinPayment* paid) {
    const Hint hint = AddHint(puzzle, true, 0);
    if (hint.card < 0)
        return -1;
    BoardCard& card = m_cardPool[hint.card];
    AddLetterSparkle(hint.card, 0);
    CoinPayment local;
    CoinPayment& pay = paid ? *paid : local;
    pay.from.RemoveAll();
    if (card.coin) {
        // Cleared as it is paid, so AddWord does not pay the same tile when the word is found.
        card.coin = false;
        pay.from.Push(GetCardWorldPos(hint.card));
        PayTiles(pay);
    }
    Sound::PostEvent(Sfx::Hint);
    return hint.word;
}

// Hides the letters that hints uncovered. The puzzle's own revealed counts stay as they are.
void Board::ResetHints() {
    for (BoardCard& card : m_cardPool) {
        if (!card.hinted)
            continue;
        card.hinted = false;
        card.letter = BoardCard::kHidden;
        card.Reset();
    }
}

void Board::ShowPuzzle() {
    GetLayout().offset = {};
    for (Word const& w : m_words) {
        for (int i = 0; i < w.cards.Count(); ++i) {
            BoardCard& card = m_cardPool[w.cards[i]];
            card.opacity = 1;
            card.hinted = false;
            card.letter = LetterCode(w.text[i]);
            card.StartLetter(0);
        }
    }
}

void Board::RenderPuzzle(Renderer& renderer) {
    m_drawList.RemoveAll();
    for (int i = 0; i < m_used; ++i)
        if (m_cardPool[i].IsActive())
            m_drawList.Push(&m_cardPool[i]);
    // Larger z goes first. The sort is stable so that cards at equal depth keep their pool order.
    std::stable_sort(m_drawList.begin(), m_drawList.end(), [](BoardCard const* a, BoardCard const* b) {
        return a->transform.GetTranslation().z > b->transform.GetTranslation().z;
    });
    const QEL::Transform board = GetLayout().GetTransform();
    for (BoardCard* card : m_drawList) {
        card->SetBoardTransform(board);
        // Finishes one card before the next begins, so a nearer card also covers the letters
        // behind it. RenderPass ends the loop by returning 1 at pass 2.
        for (int pass = 0; card->RenderPass(pass, renderer) == 0; ++pass) {
        }
    }
}

// `row` is the word's index in m_words, not the row the layout gave it.
void Board::ShowWord(int row, bool on) {
    if (row < 0 || row >= m_words.Count())
        return;
    for (int card : m_words[row].cards)
        m_cardPool[card].SetActive(on);
}

Layout Board::GetBoardLayout() const {
    Layout world = GetLayout().GetTransformed();
    // Read before the origin changes below, because the position depends on the layout as it
    // stands.
    const Vec3 top = world.GetPos({0.5f, 0});
    world.origin = {0.5f, 0};
    world.size = m_layout.GetBoardSize();
    world.transform.SetTranslation(top);
    return world;
}

void Board::AddLetterSparkle(int card, float delay) {
    HintEffect* burst = m_hintEffects.GetInactive();
    // With no free burst the letter goes without a sparkle; the width test also guards the
    // division below.
    if (!burst || m_cardPicture.width <= 0)
        return;
    const float scale = m_cardPool[card].size.x / static_cast<float>(m_cardPicture.width);
    // For a card 64 wide and a picture 128 wide, the scale is 0.5 and the second argument 4 * 0.5
    // + 5 = 7.
    burst->Start(GetCardWorldPos(card), static_cast<int>(scale * 4 + 5), scale, delay);
}
