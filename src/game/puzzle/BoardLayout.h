// Where the letter cards of the board words go: the words sorted by length and then alphabetically, in one to
// three columns, the cards shrunk step by step until the columns fit the board's width and height.
//
//     BoardLayout layout;
//     layout.Compute(texts, {cardW, cardH}, 384);       // the board words in puzzle order
//     Vec3 at = layout.GetCardPos(word, letter);       // centre of a card, relative to the board centre
//
// Plain data, no drawing; main thread. Any number of words is laid out; the columns grow with them.
#pragma once

#include "core/containers/Array.h"
#include "core/math/Vector.h"
#include "core/text/CString.h"

class BoardLayout {
public:
    static constexpr float kWidth = 530;       ///< the board's width in UI units
    static constexpr float kStartScale = 1.3f; ///< cards start this much larger than their picture
    static constexpr float kScaleStep = 0.025f;
    static constexpr int kFitSteps = 50;
    static constexpr float kCardGap = 2;      ///< picture pixels between neighbouring cards
    static constexpr float kColumnGap = 0.8f; ///< in card pitches
    static constexpr float kRowGap = 2;

    /// Lays out `words` (in puzzle order) for a card picture of `frame` pixels in a board `height` units high.
    void Compute(QEL::Array<CString<wchar_t>> const& words, Vec2 const& frame, float height);

    int GetColumns() const { return m_columns; }
    int GetRows() const { return m_rows; }
    Vec2 const& GetCardSize() const { return m_cardSize; }
    Vec2 const& GetPitch() const { return m_pitch; }
    Vec2 const& GetBoardSize() const { return m_boardSize; }
    float GetTotalWidth() const { return m_totalWidth; }
    /// Puzzle-order indices of the words in layout order.
    QEL::Array<int> const& GetOrder() const { return m_order; }
    int GetColumn(int word) const { return m_placed[word].column; }
    int GetRow(int word) const { return m_placed[word].row; }
    /// Centre of card `letter` of puzzle word `word`, relative to the board's centre.
    Vec3 GetCardPos(int word, int letter) const;

    static int ColumnsFor(int words);

private:
    struct Placed {
        int column = 0;
        int row = 0;
        int length = 0;
        float left = 0;
    };
    void Place(float columnGap);

    QEL::Array<int> m_order;
    QEL::Array<Placed> m_placed;
    QEL::Array<float> m_columnWidth;
    int m_columns = 1;
    int m_rows = 0;
    float m_rowHeight = 0;
    float m_totalWidth = 0;
    Vec2 m_cardSize;
    Vec2 m_pitch;
    Vec2 m_boardSize;
};
