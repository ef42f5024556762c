/*
 * Moves letter cards and score stars toward their goals a little on each Simulate. For the board,
 * a card's index is shared by m_cards, m_placements and the targets in m_words: a word or hint
 * changes the layout targets, its own cards jump there, and the other cards glide after theirs.
 * AddWord hands back world positions, from which AddStars launches stars that carry the points to
 * the meter. There m_added takes the points at once, while m_shown follows as the stars land. Both
 * widgets need Initialize first.
 */
#include "shell/challenge/ChallengeBoard.h"

#include "core/math/Parametric.h"
#include "core/math/Scalar.h"
#include "core/system/RNG.h"
#include "render/device/Graphics.h"
#include "render/device/VertexBuffer.h"
#include "render/draw/Renderer.h"
#include "render/ui/Fonts.h"
#include "render/ui/Palette.h"
#include "render/ui/UIPlace.h"
#include "render/ui/ViewArea.h"
#include "shell/kit/ScreenParts.h"

#include <algorithm>
#include <cmath>

namespace {

// The lines curve around a point this far below the view.
constexpr float kArcBelowView = 128 + 290;
// Rates are the share of the remaining way covered per second: at 6, a step of 1/60 s closes a
// tenth of the gap.
constexpr float kGlideRate = 6;
constexpr float kGrowRate = 4;
constexpr float kLetterStagger = 0.03f;
constexpr float kShakeStagger = 0.05f;
constexpr float kHintDelay = 0.35f;
constexpr int kLastPass = 3;

int LetterOf(ChallengeBoardWords::Word const& w, int i) {
    return static_cast<int>(static_cast<uint32_t>(w.letters[i]));
}

Vec3 Toward(Vec3 const& from, Vec3 const& to, float f) {
    return from + (to - from) * f;
}

Vec3 Normalised(Vec3 v) {
    const float length = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
    // A zero vector is returned as it is, to avoid dividing by zero.
    return length > 0 ? v * (1 / length) : v;
}

// The star meter's end size and how far its stars are drawn past their size.
constexpr float kStarEndSize = 26;
constexpr float kStarDrawScale = 32.0f / 27.0f;
constexpr float kFillRate = 8;
constexpr float kBurstGap = 0.02f;

} // namespace

// Makes one hidden card for each letter of each candidate up front, then replays the puzzle's
// saved progress through the same calls that play uses. m_arcY has to be set before that replay,
// since adding a word lays out the board.
void ChallengeBoard::Initialize(Vec2 const& size, PuzzleData const& puzzle,
                                QEL::Array<CString<wchar_t>> const& candidates) {
    const Vec2 frame = FrameSize("board_card");
    GetLayout().origin = Anchor::Centre;
    GetLayout().size = size;
    m_arcY = gMaxPos.y + kArcBelowView;
    m_words.Initialize(frame, size, candidates);
    m_cards.RemoveAll();
    m_placements.RemoveAll();
    for (int i = 0; i < m_words.GetCandidateCount(); ++i) {
        ChallengeBoardWords::Word const& w = m_words.GetCandidate(i);
        for (int k = 0; k < w.length; ++k) {
            BoardCard& card = m_cards.Push();
            card.Initialize();
            card.SetActive(false);
            card.size = frame;
            card.opacity = 0;
            card.index = k;
            card.letter = BoardCard::kHidden;
            m_placements.Push(QEL::Transform());
        }
    }
    // The positions are thrown away here, so restored words send no stars to the meter.
    QEL::Array<Vec3> scratch;
    for (PuzzleWord const& word : puzzle.words) {
        if (word.state > 0) {
            AddWord(word.text, scratch);
        } else if (word.revealed > 0) {
            const int row = AddWord(m_words.FindCandidate(word.text));
            if (row < 0)
                continue;
            // A saved count longer than the word is cut to its length.
            const int revealed = std::min(word.revealed, m_words.GetRow(row).length);
            for (int i = 0; i < revealed; ++i)
                AddHintInternal(m_words.FindRow(word.text), nullptr);
        }
    }
}

// Puts the row's cards at their targets at full size and opacity, without a glide. The layout must
// be up to date before this is called, or the cards jump to old places.
void ChallengeBoard::Show(int row) {
    ChallengeBoardWords::Word const& w = m_words.GetRow(row);
    for (int i = 0; i < w.length; ++i) {
        BoardCard& card = m_cards[w.cards[i]];
        card.opacity = 1;
        card.size = m_words.GetCardSize();
        card.SetActive(true);
        m_placements[w.cards[i]] = m_words.GetTarget(w.cards[i]);
    }
}

int ChallengeBoard::AddWord(int candidate) {
    const int row = m_words.MoveToBoard(candidate);
    if (row >= 0)
        m_words.CalcBoardParams(m_arcY);
    return row;
}

// Handles three cases: a word already found leaves `positions` empty, a hinted word completes the
// row it has, and a new word is first moved from the candidates. Text that is neither on the board
// nor a candidate also leaves `positions` empty.
void ChallengeBoard::AddWord(CString<wchar_t> const& text, QEL::Array<Vec3>& positions) {
    positions.RemoveAll();
    int row = m_words.FindRow(text);
    if (row >= 0 && m_words.GetRow(row).state == ChallengeBoardWords::kFound)
        return;
    if (row < 0)
        row = AddWord(m_words.FindCandidate(text));
    if (row < 0)
        return;
    ChallengeBoardWords::Word& w = m_words.GetRow(row);
    w.state = ChallengeBoardWords::kFound;
    Show(row);
    const QEL::Transform board = GetLayout().GetTransform();
    for (int i = 0; i < w.length; ++i) {
        BoardCard& card = m_cards[w.cards[i]];
        card.letter = LetterOf(w, i);
        card.hinted = false;
        card.StartLetter(kLetterStagger * static_cast<float>(i));
        Vec3 p = m_words.GetTarget(w.cards[i]).GetTranslation();
        board.TransformPos(p);
        positions.Push(p);
    }
    // A zero step glides nothing, but runs each card's own Simulate with its new state.
    Simulate(0);
}

// Reveals strictly left to right. With next = 2 in a five-letter word, letters 0 and 1 stay shown,
// letter 2 is animated and marked as hinted, and 3 and 4 stay hidden. Just whether `from` is null
// matters here, as it picks the delay; its coordinates are not read.
PuzzleWord ChallengeBoard::AddHintInternal(int row, Vec3 const* from) {
    ChallengeBoardWords::Word const& w = m_words.GetRow(row);
    const int next = m_words.RevealNext(row);
    if (next < 0)
        return PuzzleWord();
    Show(row);
    for (int i = 0; i < w.length; ++i) {
        BoardCard& card = m_cards[w.cards[i]];
        if (i < next) {
            card.letter = LetterOf(w, i);
        } else if (i == next) {
            card.letter = LetterOf(w, i);
            card.hinted = true;
            card.StartLetter(from ? kHintDelay : 0);
        } else {
            card.letter = BoardCard::kHidden;
        }
    }
    Simulate(0);
    PuzzleWord hinted(CString<wchar_t>(w.letters), WordType::Board);
    // `w` refers to the row itself, so this is the count after RevealNext.
    hinted.revealed = w.revealed;
    return hinted;
}

PuzzleWord ChallengeBoard::AddHint(Vec3 const& from, int minimumLength) {
    const int row = m_words.ChooseHintRow(minimumLength, gRng);
    if (row < 0)
        return PuzzleWord();
    // The text is kept so that the row can be looked up again after the new layout, instead of
    // relying on its earlier number.
    const CString<wchar_t> text(m_words.GetRow(row).letters);
    m_words.CalcBoardParams(m_arcY);
    return AddHintInternal(m_words.FindRow(text), &from);
}

void ChallengeBoard::StartWordFound(CString<wchar_t> const& text) {
    const int row = m_words.FindRow(text);
    if (row < 0)
        return;
    ChallengeBoardWords::Word const& w = m_words.GetRow(row);
    // Card j starts 0.05 s after the one before it, so the fifth begins at 0.2 s.
    for (int j = 0; j < w.length; ++j)
        m_cards[w.cards[j]].Shake(kShakeStagger * static_cast<float>(j));
}

// Eases every card toward its target, hidden ones included. The shares are capped at 1 so that a
// long frame lands on the target instead of overshooting it.
void ChallengeBoard::Simulate(float dt) {
    const float f = std::min(1.0f, kGlideRate * dt);
    const float g = std::min(1.0f, kGrowRate * dt);
    for (int i = 0; i < m_cards.Count(); ++i) {
        QEL::Transform& at = m_placements[i];
        QEL::Transform const& to = m_words.GetTarget(i);
        // Blending two unit axes shortens them, to about 0.71 halfway between perpendicular ones,
        // so each row is brought back to length 1 or the cards would shrink as they turn.
        for (int r = 0; r < 3; ++r)
            at.SetRow(r, Normalised(Toward(at.GetRow(r), to.GetRow(r), f)));
        at.SetTranslation(Toward(at.GetTranslation(), to.GetTranslation(), f));
        BoardCard& card = m_cards[i];
        card.size = card.size + (m_words.GetCardSize() - card.size) * g;
        card.Simulate(dt);
    }
}

// Pass 0 must come first in a frame: it places the active cards and collects the list that the
// later passes draw. The list points into m_cards, so that array must not change between passes.
// Each pass covers all listed cards before the next begins.
int ChallengeBoard::RenderPass(int pass, Renderer& renderer) {
    if (pass == 0) {
        const QEL::Transform board = GetLayout().GetTransform();
        m_drawList.RemoveAll();
        for (int i = 0; i < m_cards.Count(); ++i) {
            if (!m_cards[i].IsActive())
                continue;
            m_cards[i].SetBoardTransform(m_placements[i] * board);
            m_drawList.Push(&m_cards[i]);
        }
    }
    for (BoardCard* card : m_drawList)
        card->RenderPass(pass, renderer);
    return pass >= kLastPass ? 1 : 0;
}

// ---- the score meter ----

void ChallengeStars::Initialize(int target) {
    m_shown = m_added = 0;
    // At least 1, because the target is a divisor below.
    m_target = std::max(1, target);
    m_fillFraction = 0;
    // Differs from any shown count, so the first Simulate writes the text.
    m_written = -1;
    m_burstClock = 10;
    m_stars.RemoveAll();
    m_stars.EnsureCapacity(kStarPool);
    GetLayout().origin = Anchor::Centre;
    InitSprite(m_bar, "ui_dailymeter", Shader::Texture, Anchor::Left);
    const Vec2 bar = m_bar.GetLayout().size;
    GetLayout().size = bar;
    Place(m_bar, Anchor::Left, GetLayout(), Anchor::Left);
    InitSprite(m_fill, "ui_dailymeter", Shader::Texture, Anchor::Left);
    m_fill.Bit().SetFrame(1);
    Place(m_fill, Anchor::Left, GetLayout(), Anchor::Left);
    InitText(m_count, Fonts::Small, TextFormat::Label, L"", Palette::White, bar);
    m_count.GetLayout().scale = {0.8f, 0.8f, 1};
    Place(m_count, Anchor::Centre, GetLayout(), Anchor::Centre);
    m_starSprites.RemoveAll();
    // The flying stars are the gold sparkle's star, tinted like the sparkles they burst into.
    for (int i = 0; i < kStarPool; ++i) {
        Sprite& star = m_starSprites.Push();
        InitSprite(star, "sparkles", Shader::ColourMask, Anchor::Centre);
        star.SetColor(Sparkles::kGold);
    }
    m_sparkles.Initialize(VB::pGameVB);
}

// Launches about one star per ten points, but at least two. With target 500, 100 points before and
// 100 new, ten stars carry 10 points each and land between 0.4 and 0.2 of the bar. If the pool
// fills up, fewer fly, yet m_added has the full sum, so the missing stars' points show at the next
// step.
void ChallengeStars::AddStars(QEL::Array<Vec3> const& positions, int points, float size, float delay) {
    if (positions.IsEmpty())
        return;
    const int before = m_added;
    m_added += points;
    const int e = static_cast<int>(std::lround(static_cast<float>(points) / 10));
    const int m = std::max(e, 2);
    const float f = Clamp01(static_cast<float>(before + points) / static_cast<float>(m_target));
    const float g = Clamp01(static_cast<float>(before) / static_cast<float>(m_target));
    const Vec3 meter = GetLayout().GetTransform().GetTranslation();
    const Vec2 bar = m_bar.GetLayout().size;
    const int cards = positions.Count();
    for (int i = 0; i < m && m_stars.Count() < kStarPool; ++i) {
        const float u = static_cast<float>(i) / static_cast<float>(std::max(e - 1, 1));
        // Spreads the stars along the word: with four cards, u = 0.5 gives v = 1.5, midway between
        // cards 1 and 2. The wrap in b keeps the index valid at the last card.
        const float v = std::min(u, 1.0f) * static_cast<float>(cards - 1);
        const int a = static_cast<int>(v);
        const int b = (a + 1) % cards;
        const float t = v - static_cast<float>(a) + gRngFast.GenerateF32(-0.2f, 0.2f);
        // Stars live in the meter's space from here on, so its world position is taken off.
        Vec3 start = positions[a] + (positions[b] - positions[a]) * t - meter;
        start.y += (i % 2 ? 1.0f : -1.0f) * gRngFast.GenerateF32(2, 8);
        const float angle = gRngFast.GenerateF32(0, 2 * QEL::kPi);
        StarP& s = m_stars.Push();
        s.pos = start;
        s.first = start + Vec3{std::cos(angle), -std::sin(angle), 0} * gRngFast.GenerateF32(8, 32);
        const float along = f * (1 - std::min(u, 1.0f)) + g * std::min(u, 1.0f);
        // Leaves 8 units free at both ends of the bar, measured from its centre.
        s.end = {8 + (bar.x - 16) * along - bar.x / 2, -3, 0};
        s.startSize = size * (0.75f + 0.5f * gRngFast.GenerateF32(0, 1));
        s.size = 0;
        // Together with `rise` this sets when a star leaves for the bar: the first after 0.5 s,
        // the last after 0.1 + 0.15 = 0.25 s, both plus the delay. The last star aims at the old
        // end of the fill, so arrivals run outward as the bar grows.
        s.clock = -0.1f * u - delay;
        s.rise = 0.15f + 0.35f * (1 - std::min(u, 1.0f));
        s.pull = size * static_cast<float>(cards) * (1 - std::min(u, 1.0f));
        s.points = static_cast<float>(points) / static_cast<float>(m);
        s.phase = 1;
    }
}

void ChallengeStars::Simulate(float dt) {
    m_burstClock += dt;
    float flying = 0;
    // Runs backward so that removing a star does not make the loop skip another.
    for (int i = m_stars.Count() - 1; i >= 0; --i) {
        StarP& s = m_stars[i];
        s.clock += dt;
        if (s.phase == 1) {
            s.pos = s.pos + (s.first - s.pos) * std::min(1.0f, 10 * dt);
            s.size += (s.startSize - s.size) * std::min(1.0f, 16 * dt);
            if (s.clock >= s.rise) {
                s.phase = 2;
                s.clock = 0;
                // From now on `first` is the start of the curve, no longer the drift goal.
                s.first = s.pos;
            }
        } else {
            const float p = Curve_bezierX(Clamp01(s.clock), {0.5f, 0}, {1, 0.9f});
            const Vec3 a = s.first;
            const Vec3 b = s.end;
            const float dy = std::fabs(b.y - a.y);
            // Both control points lie to the right, so the path bows out sideways before it
            // reaches the bar.
            const Vec3 c1{a.x + s.pull + dy / 2, a.y, a.z};
            const Vec3 c2{b.x + dy, b.y, b.z};
            const float q = 1 - p;
            s.pos = a * (q * q * q) + c1 * (3 * q * q * p) + c2 * (3 * q * p * p) + b * (p * p * p);
            s.size = p * kStarEndSize + (1 - p) * s.startSize;
            if (s.clock >= 1) {
                // Stars landing within 0.02 s of the last burst make none of their own.
                if (m_burstClock > kBurstGap) {
                    m_burstClock = 0;
                    AddStarBurst(s.pos, 0);
                }
                m_stars.Remove(i);
                continue;
            }
        }
        // A star's points count as landed from 0.9 s, just before it arrives at 1 s.
        if (s.phase == 1 || s.clock < 0.9f)
            flying += s.points;
    }
    // With 130 added and seven stars of 10 points still flying, 60 is shown. The max keeps the
    // count from dropping when new stars start or rounding shifts.
    m_shown = std::max(m_shown, m_added - static_cast<int>(std::lround(flying)));
    m_fillFraction += (Clamp01(static_cast<float>(m_shown) / static_cast<float>(m_target)) - m_fillFraction) *
                      std::min(1.0f, kFillRate * dt);
    if (m_shown != m_written) {
        CString<wchar_t> text;
        // The text stops at the target, while m_shown may go past it.
        text.Format(L"%d/%d", std::min(m_shown, m_target), m_target);
        m_count.SetText(text);
        m_written = m_shown;
    }
    m_sparkles.Simulate(dt);
}

void ChallengeStars::Render(Renderer& renderer) {
    const Vec2 bar = m_bar.GetLayout().size;
    m_bar.Render(renderer);
    m_fill.GetLayout().size = {bar.x * m_fillFraction, bar.y};
    // Scaled by the same fraction as the width, so the picture is cut off instead of squeezed.
    m_fill.Bit().SetUVScale({m_fillFraction, 1});
    if (m_fillFraction > 0.001f)
        m_fill.Render(renderer);
    m_count.Render(renderer);
    const QEL::Transform meter = GetLayout().GetTransform();
    for (int i = 0; i < m_stars.Count() && i < m_starSprites.Count(); ++i) {
        StarP const& s = m_stars[i];
        Sprite& star = m_starSprites[i];
        QEL::Transform t;
        t.SetTranslation(s.pos);
        star.SetTransform(t * meter);
        const float drawn = s.size * kStarDrawScale;
        star.SetSize({drawn, drawn});
        star.Render(renderer);
    }
    // The sparkles' positions are relative to the meter, so its transform is set for them and
    // cleared afterwards to keep it from shifting later drawing.
    renderer.SetTransform(TT_WORLD, meter);
    m_sparkles.Render(renderer);
    renderer.SetTransform(TT_WORLD, QEL::Transform());
}
