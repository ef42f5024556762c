/*
 * Holds the board's words in two arrays, waiting and placed, and works out where each placed
 * letter's card goes. Initialize fills the waiting words; MoveToBoard and the hint methods shift
 * them to the rows, and a word takes its card indexes with it, so targets need no renumbering.
 * Moving a word changes no placement: CalcBoardParams must run afterwards, trying scales through
 * Flow and then bending the flat lines onto arcs.
 */
#include "shell/challenge/ChallengeBoardWords.h"

#include "core/math/Scalar.h"
#include "core/system/RNG.h"

#include <algorithm>
#include <cmath>

namespace {

// Cards overlap their neighbours by the picture's soft edge.
constexpr float kOverlapX = 9;
constexpr float kOverlapY = 12;
constexpr float kLineGap = 8;
constexpr float kWordGap = 0.65f;
// A line takes the next word past the board's width only while it holds this few letters.
constexpr int kShortestLine = 4;
constexpr float kLargestScale = 1.3f;
constexpr float kScaleStep = 0.025f;
// Fifty tries run from 1.3 down to 1.3 - 49 * 0.025 = 0.075; if none fits, the last stays in
// force.
constexpr int kScaleSteps = 50;

} // namespace

void ChallengeBoardWords::Initialize(Vec2 const& frame, Vec2 const& area,
                                     QEL::Array<CString<wchar_t>> const& candidates) {
    m_frame = frame;
    m_area = area;
    m_cardSize = frame;
    m_pitch = {frame.x - kOverlapX, frame.y - kOverlapY};
    m_scale = 1;
    m_candidates.RemoveAll();
    m_rows.RemoveAll();
    m_targets.RemoveAll();
    for (CString<wchar_t> const& text : candidates) {
        if (text.Length() < 1 || text.Length() > kMaxLetters)
            continue;
        Word& w = m_candidates.Push();
        w.length = text.Length();
        for (int i = 0; i < w.length; ++i) {
            w.letters[i] = text[i];
            // Cards are numbered across all words: after a three-letter word with cards 0 to 2, a
            // five-letter one gets 3 to 7.
            w.cards[i] = m_targets.Count();
            m_targets.Push(QEL::Transform());
        }
    }
}

int ChallengeBoardWords::FindCandidate(CString<wchar_t> const& text) const {
    for (int i = 0; i < m_candidates.Count(); ++i)
        if (text == m_candidates[i].letters)
            return i;
    return -1;
}

int ChallengeBoardWords::FindRow(CString<wchar_t> const& text) const {
    for (int i = 0; i < m_rows.Count(); ++i)
        if (text == m_rows[i].letters)
            return i;
    return -1;
}

int ChallengeBoardWords::MoveToBoard(int candidate) {
    if (candidate < 0 || candidate >= m_candidates.Count())
        return -1;
    const Word w = m_candidates[candidate];
    int row = 0;
    // Passing equal lengths keeps earlier words first: with rows of 3, 4, 4 and 6 letters a new 4
    // lands at index 3.
    while (row < m_rows.Count() && m_rows[row].length <= w.length)
        ++row;
    m_rows.Insert(row, w);
    m_candidates.Remove(candidate);
    return row;
}

int ChallengeBoardWords::ChooseHintRow(int minimum, IRNG& rng) {
    // A hinted row blocks new ones even when fully uncovered, until its state is changed through
    // GetRow.
    for (int i = 0; i < m_rows.Count(); ++i)
        if (m_rows[i].state == kHinted)
            return m_rows[i].revealed < m_rows[i].length ? i : -1;
    int shortest = 0;
    for (Word const& w : m_candidates)
        if (w.length >= minimum && (shortest == 0 || w.length < shortest))
            shortest = w.length;
    if (shortest == 0)
        return -1;
    QEL::Array<int> pick;
    for (int i = 0; i < m_candidates.Count(); ++i)
        if (m_candidates[i].length == shortest)
            pick.Push(i);
    // At least one candidate has the shortest length, so Count() - 1 cannot wrap below zero.
    const auto drawn = rng.GenerateU32(0, static_cast<uint32_t>(pick.Count() - 1));
    return MoveToBoard(pick[static_cast<int>(drawn)]);
}

int ChallengeBoardWords::RevealNext(int row) {
    if (row < 0 || row >= m_rows.Count())
        return -1;
    Word& w = m_rows[row];
    w.state = kHinted;
    if (w.revealed >= w.length)
        return -1;
    return w.revealed++;
}

bool ChallengeBoardWords::IsHintAvailable() const {
    for (Word const& w : m_rows)
        if (w.state == kHinted)
            return w.revealed < w.length;
    return !m_candidates.IsEmpty();
}

void ChallengeBoardWords::Flow(float scale) {
    m_scale = scale;
    m_cardSize = m_frame * scale;
    m_pitch = Vec2{m_frame.x - kOverlapX, m_frame.y - kOverlapY} * scale;
    m_lineHeight = m_pitch.y + kLineGap * scale;
    m_gap = kWordGap * m_pitch.x;
    m_lineWidths.RemoveAll();
    float content = 0;
    int letters = 0;
    for (Word& w : m_rows) {
        const float width = static_cast<float>(w.length) * m_pitch.x;
        if (letters > 0 && content + m_gap + width > m_area.x && letters > kShortestLine) {
            // Letters are counted in pitches, but the last card shows its full width: five at
            // pitch 100 with cards 109 wide make 509.
            m_lineWidths.Push(content + m_cardSize.x - m_pitch.x);
            content = 0;
            letters = 0;
        }
        content += (letters > 0 ? m_gap : 0) + width;
        letters += w.length;
        w.line = m_lineWidths.Count();
    }
    if (letters > 0)
        m_lineWidths.Push(content + m_cardSize.x - m_pitch.x);
    m_lines = m_lineWidths.Count();
    m_widest = 0;
    for (float width : m_lineWidths)
        m_widest = std::max(m_widest, width);
    m_height = static_cast<float>(m_lines) * m_lineHeight;
}

void ChallengeBoardWords::CalcBoardParams(float arcCentreY) {
    for (int k = 0; k < kScaleSteps; ++k) {
        const float s = kLargestScale - kScaleStep * static_cast<float>(k);
        Flow(s);
        if (m_widest < m_area.x && m_height < m_area.y) {
            // The smaller spare share is added to the scale: 30 free of 600 across and 91 of 364
            // down give 0.05. Line breaks depend on the scale, so the words are flowed again.
            Flow(s + std::min((m_area.x - m_widest) / m_area.x, (m_area.y - m_height) / m_area.y));
            break;
        }
    }
    const float top = m_cardSize.y / 2 - m_height / 2;
    int line = -1;
    float x = 0;
    for (Word const& w : m_rows) {
        if (w.line != line) {
            line = w.line;
            x = m_cardSize.x / 2 - m_lineWidths[line] / 2;
        } else {
            x += m_gap;
        }
        const float y = top + static_cast<float>(line) * m_lineHeight;
        for (int i = 0; i < w.length; ++i, x += m_pitch.x)
            m_targets[w.cards[i]] = GetCardArc({x, y, 0}, m_cardSize.y, arcCentreY);
    }
}

QEL::Transform ChallengeBoardWords::GetCardArc(Vec3 const& pos, float cardHeight, float arcCentreY) const {
    // The radius reaches the card's lower edge, and x is spent as arc length along it. With
    // arcCentreY 500, y -48 and height 104, r is 496 and reach 548, so a card at x 0 keeps y -48,
    // while x 62 turns it by 62 / 496 = 0.125 radians.
    const float r = std::fabs(pos.y - arcCentreY + cardHeight / 2);
    const float a = QEL::kPi / 2 - pos.x / r;
    QEL::Transform t;
    t.RotateZ(a - QEL::kPi / 2);
    const float reach = r + cardHeight / 2;
    t.SetTranslation({std::cos(a) * reach, arcCentreY - std::sin(a) * reach, 0});
    return t;
}
