/*
 * Turns words into card positions around the board's centre. Compute sorts the words, fixes
 * columns and rows, then calls Place with smaller and smaller cards until they fit. m_order holds
 * the layout order while m_placed keeps the caller's order, so GetCardPos takes the caller's index
 * without a search.
 */
#include "game/puzzle/BoardLayout.h"

#include "core/text/StringUtil.h"

namespace {

constexpr int kOneColumnMax = 5;
constexpr int kTwoColumnsMax = 16;

bool Precedes(CString<wchar_t> const& a, CString<wchar_t> const& b) {
    if (a.Length() != b.Length())
        return a.Length() < b.Length();
    return QEL::StringCmpW_i(a.Str(), b.Str()) < 0;
}

} // namespace

int BoardLayout::ColumnsFor(int words) {
    if (words <= kOneColumnMax)
        return 1;
    return words <= kTwoColumnsMax ? 2 : 3;
}

void BoardLayout::Compute(QEL::Array<CString<wchar_t>> const& words, Vec2 const& frame, float height) {
    const int count = words.Count();
    m_order.RemoveAll();
    m_placed.RemoveAll();
    for (int i = 0; i < count; ++i) {
        int at = 0;
        // The search moves past equal words, so they stay in the order given.
        while (at < m_order.Count() && !Precedes(words[i], words[m_order[at]]))
            ++at;
        m_order.Insert(at, i);
        m_placed.Push().length = words[i].Length();
    }
    m_columns = ColumnsFor(count);
    // Rounds up: 7 words in 2 columns give (7 - 1) / 2 + 1 = 4 rows.
    m_rows = count > 0 ? (count - 1) / m_columns + 1 : 0;
    m_rowHeight = m_rows > 0 ? height / static_cast<float>(m_rows) - kRowGap : 0;
    // Scales run from 1.3 down to 1.3 - 49 * 0.025 = 0.075; if none fits, the last one stays.
    for (int step = 0; step < kFitSteps; ++step) {
        const float s = kStartScale - kScaleStep * static_cast<float>(step);
        m_cardSize = Vec2{frame.x * s, frame.y * s};
        m_pitch = Vec2{(frame.x + kCardGap) * s, (frame.y + kCardGap) * s};
        Place(kColumnGap * m_pitch.x);
        const float rowsHeight = static_cast<float>(m_rows) * m_rowHeight;
        if (m_totalWidth <= kWidth && rowsHeight <= height && m_pitch.y <= m_rowHeight)
            break;
    }
    m_boardSize = Vec2{kWidth, static_cast<float>(m_rows) * m_rowHeight};
}

void BoardLayout::Place(float columnGap) {
    m_columnWidth.RemoveAll();
    for (int c = 0; c < m_columns; ++c)
        m_columnWidth.Push(0.0f);
    for (int j = 0; j < m_order.Count(); ++j) {
        Placed& p = m_placed[m_order[j]];
        // Columns fill from the top: with 4 rows, j = 5 lands in column 1, row 1. The loop runs
        // only when there are words, so m_rows is at least 1 here.
        p.column = j / m_rows;
        p.row = j % m_rows;
        const float width = static_cast<float>(p.length) * m_pitch.x;
        if (width > m_columnWidth[p.column])
            m_columnWidth[p.column] = width;
    }
    m_totalWidth = static_cast<float>(m_columns - 1) * columnGap;
    for (float w : m_columnWidth)
        m_totalWidth += w;
    for (Placed& p : m_placed) {
        // A single column centres each word; in several, words start at their column's left edge.
        if (m_columns == 1) {
            p.left = m_totalWidth / 2 - static_cast<float>(p.length) * m_pitch.x / 2;
            continue;
        }
        p.left = static_cast<float>(p.column) * columnGap;
        for (int c = 0; c < p.column; ++c)
            p.left += m_columnWidth[c];
    }
}

Vec3 BoardLayout::GetCardPos(int word, int letter) const {
    Placed const& p = m_placed[word];
    // Centres the block on zero: two rows 100 high have their centres at -50 and 50.
    const float x0 = m_cardSize.x / 2 - m_totalWidth / 2;
    const float rows = static_cast<float>(m_rows);
    return Vec3{x0 + p.left + static_cast<float>(letter) * m_pitch.x,
                m_rowHeight / 2 - rows * m_rowHeight / 2 + static_cast<float>(p.row) * m_rowHeight, 0};
}
