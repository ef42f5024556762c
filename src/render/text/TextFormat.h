// Text laid out with a bitmap font inside a box.
//
//     TextFormat t(font, TextFormat::MultiLine | TextFormat::Centre | TextFormat::Middle, {400, 120});
//     t.SetText(L"Find the hidden words");
//     Vec2 size = t.GetTextSize();         // widest line and height of all lines
//     Vec2 pen = t.GetPosition(3);         // pen position of character 3 in the box
//
// Layout filters the text, breaks it into lines (explicit breaks, word wrap at spaces, after hyphens and between
// East-Asian characters, with the line-start and line-end rules of Chinese and Japanese punctuation), applies
// tracking and pair kerning and aligns every line. Setters lay out again at once, so reading a size after a setter
// is always current. Text boxes draw the result; buttons and dialogs size themselves from it.
//
// Ownership: the font is borrowed and must outlive the format. Thread: main thread. Failure: without a font there
// are no lines and the text size is zero; a character without a glyph takes no room.
#pragma once

#include "core/containers/Array.h"
#include "core/math/Vector.h"
#include "core/text/CString.h"

class Font;
struct _Glyph;

class TextFormat {
public:
    // Format flags.
    enum : unsigned {
        Left = 0x01,
        Right = 0x02,
        Centre = 0x04,
        Top = 0x08,
        Bottom = 0x10,
        Middle = 0x20,
        Justify = 0x40,
        MultiLine = 0x80,
        // The game's two common formats: several centred lines, or one centred line.
        Paragraph = MultiLine | Centre | Middle,
        Label = Centre | Middle,
    };
    static constexpr unsigned kDefaultFormat = Left | Top;

    struct tLine {
        int first = 0;
        int count = 0;
        float width = 0;
    };

    TextFormat() = default;
    explicit TextFormat(Font* font) : m_font(font) {}
    TextFormat(Font* font, unsigned format) : m_font(font), m_format(format) {}
    TextFormat(Font* font, unsigned format, Vec2 const& size) : m_font(font), m_format(format), m_formatSize(size) {}
    TextFormat(TextFormat const&) = default;
    TextFormat& operator=(TextFormat const&) = default;
    virtual ~TextFormat() = default;

    void SetText(wchar_t const* text);
    void SetText(CString<wchar_t> const& text);
    void SetFont(Font* font);
    void SetFormatSize(Vec2 const& size);
    void SetFormat(unsigned format);
    void SetTrackingH(float h);
    void SetTrackingV(float v);
    void SetSpaceWidth(float width);
    // keep: only the given characters stay; otherwise the given characters are removed.
    void SetFilter(bool keep, wchar_t const* chars);
    // Draws and measures every character as `c` (passwords); takes effect at the next layout.
    void EnableMask(bool on, wchar_t c) { m_mask = on ? c : 0; }

    CString<wchar_t> const& GetText() const { return m_text; }
    Font* GetFont() const { return m_font; }
    unsigned GetFormat() const { return m_format; }
    Vec2 const& GetFormatSize() const { return m_formatSize; }
    Vec2 const& GetTextSize() const { return m_textSize; }
    int GetLineCount() const { return m_lines.Count(); }
    tLine const& GetLineAt(int i) const { return m_lines[i]; }
    CString<wchar_t> GetLineText(int i) const;
    int GetLength() const;
    Vec2 const& GetPosition(int i) const { return m_positions[i]; }
    float GetTrackingH() const;
    float GetTrackingV() const;

    _Glyph const& GetGlyph(wchar_t c) const;
    virtual float GetAdvanceX(_Glyph const& glyph);
    virtual float GetAdvanceY(_Glyph const& glyph);

    void Format();

private:
    struct Pass;
    void Filter();
    void BreakLines();
    void AlignLines();

    QEL::Array<Vec2> m_positions;
    Font* m_font = nullptr;
    CString<wchar_t> m_text;
    CString<wchar_t> m_filter;
    wchar_t m_mask = 0;
    bool m_filterKeeps = false;
    unsigned m_format = kDefaultFormat;
    float m_trackingH = 0;
    float m_trackingV = 0;
    float m_spaceWidth = -1;
    Vec2 m_formatSize;
    Vec2 m_textSize;
    QEL::Array<tLine> m_lines;
};
