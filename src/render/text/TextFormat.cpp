/*
 * Lays a string out in a box in three steps that Format runs in order: the filter shortens the
 * stored text, a pass over the characters breaks it into lines and sets each pen x, and alignment
 * shifts those positions and sets y. Lines and positions are indices into the filtered text, so
 * the filter has to come first. The pass is a small state machine whose Step returns the index to
 * go on with, which lies behind the current one when a word wraps. The setters here end in Format
 * unless they find their value unchanged.
 */
#include "render/text/TextFormat.h"

#include "render/text/CharClass.h"
#include "render/text/Font.h"

#include <algorithm>
#include <cmath>

using Text::IsWhiteSpace;

namespace {

constexpr wchar_t kLineFeed = 0x000A;
constexpr wchar_t kLineSeparator = 0x2028;
constexpr wchar_t kParagraphSeparator = 0x2029;
constexpr wchar_t kHyphen = 0x002D;
constexpr wchar_t kSpace = 0x0020;

// Explicit breaks a character makes: a paragraph separator ends two lines.
int LineBreaksOf(wchar_t c) {
    if (c == kLineFeed || c == kLineSeparator)
        return 1;
    return c == kParagraphSeparator ? 2 : 0;
}

// Spaces that justification may widen.
bool IsStretchable(wchar_t c) {
    return c == 0x0009 || c == kSpace || c == 0x3000;
}

// A glyph without a texture still counts if it has a character code, so it keeps its advance.
bool HasGlyph(_Glyph const& g) {
    return g.texture != nullptr || g.character != 0;
}

} // namespace

// The state of one layout run over the text.
struct TextFormat::Pass {
    TextFormat& format;
    wchar_t const* text;
    int n;
    float boxWidth;
    bool multiLine;
    tLine line;
    // Index where the line could be broken, and the line's width up to there. A value not beyond
    // line.first means there is no usable break.
    int candidate = -1;
    float candidateWidth = 0;
    float penX = 0;
    wchar_t previous;

    // An explicit break can lie before line.first once leading white space has been skipped; a
    // start of 3 and a break at 2 give -1, which becomes 0, an empty line.
    void Complete(int count, float width) { format.m_lines.Push(tLine{line.first, std::max(count, 0), width}); }
    void StartLine(int first) {
        line = tLine{first, 0, 0};
        penX = 0;
    }
    void SkipLeadingWhiteSpace() {
        while (line.first < n && IsWhiteSpace(text[line.first])) {
            ++line.first;
            line.count = 0;
            line.width = 0;
        }
    }
    bool MayBreakBefore(int i, wchar_t c) const {
        using namespace Text;
        // In a run of spaces only the first becomes a candidate, so the run stays out of the
        // line's width. In "well-known" the candidate is index 5, the k, and the hyphen stays on
        // the upper line.
        return i > line.first && !IsWhiteSpace(previous) && IsBeginningChar(c) && IsEndingChar(previous) &&
               (IsWhiteSpace(c) || IsEastAsianChar(c) || IsEastAsianChar(previous) || previous == kHyphen);
    }
    // Places character i on the current line; returns its right edge.
    float Place(int i, _Glyph const& g) {
        format.m_positions[i] = Vec2{penX, 0};
        const bool last = i == n - 1;
        const float advance = format.GetAdvanceX(g);
        // The last character has no successor, so text[i + 1] must not be used for it. The line's
        // width ends at the right edge, before tracking and kerning.
        const float tracking = last ? 0.0f : format.GetTrackingH();
        const float kerning = last ? 0.0f : format.m_font->GetKerning(text[i], text[i + 1]);
        const float right = penX + advance;
        line.width = right;
        format.m_textSize.x = std::max(format.m_textSize.x, right);
        penX += advance + tracking + kerning;
        return right;
    }
    // Returns the index to go on with.
    int Step(int i);
};

int TextFormat::Pass::Step(int i) {
    const wchar_t c = text[i];
    _Glyph const& g = format.GetGlyph(c);
    if (!HasGlyph(g) && !IsWhiteSpace(c)) {
        // Takes no room; the line still spans it.
        if (i == line.first) {
            line.first = i + 1;
            line.count = 0;
        } else {
            ++line.count;
        }
        return i + 1;
    }
    // The first line keeps its leading spaces. Later lines drop theirs, and with them the space at
    // which a line was wrapped.
    if (format.m_lines.Count() > 0)
        SkipLeadingWhiteSpace();
    if (MayBreakBefore(i, c)) {
        candidate = i;
        candidateWidth = line.width;
    }
    if (const int breaks = multiLine ? LineBreaksOf(c) : 0) {
        // A paragraph separator goes round twice: the first round closes the line, the second adds
        // an empty one. Without the reset of candidateWidth the empty line would get the width of
        // the line before it.
        for (int b = 0; b < breaks; ++b) {
            Complete(i - line.first, candidateWidth);
            StartLine(i);
            candidate = i;
            candidateWidth = 0;
        }
        previous = c;
        return i + 1;
    }
    // The skip has already moved the line's start past this character, so it is neither placed nor
    // counted.
    if (i < line.first) {
        previous = c;
        return i + 1;
    }
    const float right = Place(i, g);
    // The edge is rounded: in a box 100 wide, 100.4 fits and 100.5 wraps. With characters 20 wide,
    // "aaa bbb" reaches 120 at index 5, so the line closes with 3 characters and width 60, and the
    // pass goes back to index 3. The new line starts at the candidate, so candidate > line.first
    // fails until another is found; a word wider than the box therefore sticks out instead of
    // wrapping forever.
    if (multiLine && i > line.first && candidate > line.first && std::trunc(right + 0.5f) > boxWidth &&
        !IsWhiteSpace(c)) {
        // Wrap at the last candidate and lay its word out again on the new line.
        Complete(candidate - line.first, candidateWidth);
        StartLine(candidate);
        return candidate;
    }
    ++line.count;
    previous = c;
    return i + 1;
}

void TextFormat::Filter() {
    // An empty list with keep set does not return here: nothing is listed, so the whole text is
    // removed.
    if (m_filter.IsEmpty() && !m_filterKeeps)
        return;
    CString<wchar_t> kept;
    for (int i = 0; i < m_text.Length(); ++i) {
        const wchar_t c = m_text[i];
        bool listed = false;
        for (int f = 0; f < m_filter.Length() && !listed; ++f)
            listed = m_filter[f] == c;
        if (listed == m_filterKeeps)
            kept += c;
    }
    // The stored text itself is replaced, so removed characters do not come back when the filter
    // changes.
    m_text = kept;
}

void TextFormat::BreakLines() {
    const int n = m_text.Length();
    m_positions.RemoveAll();
    // One entry per character, placed or not, so that positions share the text's indices.
    m_positions.Push(Vec2{}, n);
    m_textSize = Vec2{};
    Pass pass{*this,
              m_text.Str(),
              n,
              m_formatSize.x,
              (m_format & MultiLine) != 0,
              tLine{},
              -1,
              0,
              0,
              n > 0 ? m_text[0] : L'\0'};
    for (int i = 0; i < n;)
        i = pass.Step(i);
    // The last line has no break to close it. After a final explicit break the count is 0 and no
    // further line is added.
    if (pass.line.count > 0)
        pass.Complete(pass.line.count, pass.line.width);
}

void TextFormat::AlignLines() {
    FontMetrics const& m = m_font->GetMetrics();
    const float advance = m.lineAdvance + GetTrackingV();
    const float boxW = m_formatSize.x;
    const float boxH = m_formatSize.y;
    const int lineCount = m_lines.Count();
    // Measured afresh, because Place also counted characters that wrapped afterwards.
    m_textSize.x = 0;
    // With firstLineOffset 30, heightOffset 6 and an advance of 40, three lines are 24 + 80 = 104
    // high, and Middle in a box of 200 gives dy = 48.
    m_textSize.y = lineCount > 0 ? m.firstLineOffset - m.heightOffset + static_cast<float>(lineCount - 1) * advance : 0;

    float dy = m.lineOffsetY;
    if (m_format & Middle)
        dy = (boxH - m_textSize.y) / 2;
    else if (m_format & Bottom)
        dy = boxH - m_textSize.y;

    for (int j = 0; j < lineCount; ++j) {
        tLine& line = m_lines[j];
        int spaces = 0;
        for (int l = 1; l < line.count - 1; ++l)
            spaces += IsWhiteSpace(m_text[line.first + l]) ? 1 : 0;
        const float w = line.width;
        float extra = 0;
        float dx = m.lineOffsetX;
        if ((m_format & Justify) && w >= boxW * m.justifyThreshold && w < boxW && spaces > 0) {
            extra = (boxW - w) / static_cast<float>(spaces);
            line.width = boxW;
        } else if (m_format & Centre) {
            dx = (boxW - w) / 2;
        } else if (m_format & Right) {
            dx = boxW - w;
        }
        m_textSize.x = std::max(m_textSize.x, std::trunc(line.width + 0.5f));
        const float y = m.firstLineOffset + static_cast<float>(j) * advance + dy;
        for (int l = 0; l < line.count; ++l) {
            const int index = line.first + l;
            if (l != 0 && l != line.count - 1 && IsStretchable(m_text[index]))
                dx += extra;
            m_positions[index].y = y;
            m_positions[index].x += dx;
        }
    }
}

void TextFormat::Format() {
    m_lines.RemoveAll();
    if (!m_font)
        return;
    Filter();
    BreakLines();
    AlignLines();
}

void TextFormat::SetText(wchar_t const* text) {
    m_text = text;
    Format();
}

void TextFormat::SetText(CString<wchar_t> const& text) {
    m_text = text;
    Format();
}

void TextFormat::SetFont(Font* font) {
    if (font == m_font)
        return;
    m_font = font;
    Format();
}

void TextFormat::SetFormatSize(Vec2 const& size) {
    if (size == m_formatSize)
        return;
    m_formatSize = size;
    Format();
}

void TextFormat::SetFormat(unsigned format) {
    // A line too short to justify falls through to the Centre and Right tests, so those flags go
    // and it stays at the left. This precedes the comparison so that 0xC4 and its stored form 0xC1
    // count as equal.
    if (format & Justify)
        format = (format & ~(Right | Centre)) | Left;
    if (format == m_format)
        return;
    m_format = format;
    Format();
}

void TextFormat::SetTrackingH(float h) {
    m_trackingH = h;
    Format();
}

void TextFormat::SetTrackingV(float v) {
    m_trackingV = v;
    Format();
}

void TextFormat::SetSpaceWidth(float width) {
    m_spaceWidth = width;
    Format();
}

void TextFormat::SetFilter(bool keep, wchar_t const* chars) {
    m_filterKeeps = keep;
    m_filter = chars;
    Format();
}

int TextFormat::GetLength() const {
    return m_text.Length();
}

CString<wchar_t> TextFormat::GetLineText(int i) const {
    tLine const& line = m_lines[i];
    const int length = m_text.Length();
    // An empty last line can start at the text's length, so both values are clamped.
    const int first = std::min(line.first, length);
    return m_text.SubString(first, std::min(line.count, length - first));
}

float TextFormat::GetTrackingH() const {
    return m_trackingH + (m_font ? m_font->GetMetrics().trackingH : 0.0f);
}

float TextFormat::GetTrackingV() const {
    return m_trackingV + (m_font ? m_font->GetMetrics().trackingV : 0.0f);
}

_Glyph const& TextFormat::GetGlyph(wchar_t c) const {
    return m_font->GetGlyph(m_mask ? m_mask : c);
}

float TextFormat::GetAdvanceX(_Glyph const& glyph) {
    // The default of -1 leaves the font's advance in force. The glyph is tested, not the text, so
    // a masked space is as wide as the mask character.
    return m_spaceWidth > 0 && glyph.character == kSpace ? m_spaceWidth : glyph.advanceX;
}

float TextFormat::GetAdvanceY(_Glyph const& glyph) {
    return glyph.advanceY;
}
