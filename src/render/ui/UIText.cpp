/*
 * Sets up text boxes and keeps each layout as large as its laid-out text: SetText passes the
 * string on, then Fit measures it and writes the size to layout and format alike.
 */
#include "render/ui/UIText.h"

#include "render/device/Graphics.h"
#include "render/device/VertexBuffer.h"
#include "render/text/FontMaker.h"

namespace {
// Tall enough for any paragraph; the layout's height is then fitted to the lines.
constexpr float kOpenHeight = 4096;
} // namespace

void UIText::Init(char const* font, CString<wchar_t> const& text, unsigned color, VertexBuffer* vb) {
    Init(GetFontResource(font), text, color, vb);
}

void UIText::Init(Font* font, CString<wchar_t> const& text, unsigned color, VertexBuffer* vb) {
    m_wrapWidth = 0;
    Initialize(vb ? vb : VB::pGameVB, font, TextFormat::Label);
    TextBox::SetShader(Shader::Text);
    SetColor(color);
    layout.origin = Anchor::Centre;
    SetText(text);
}

void UIText::InitParagraph(char const* font, CString<wchar_t> const& text, unsigned color, float width,
                           VertexBuffer* vb) {
    InitParagraph(GetFontResource(font), text, color, width, vb);
}

void UIText::InitParagraph(Font* font, CString<wchar_t> const& text, unsigned color, float width, VertexBuffer* vb) {
    // Init leaves the wrap width at 0, so the empty text is fitted as one line; the width must be
    // in place before the second SetText.
    Init(font, L"", color, vb);
    m_wrapWidth = width;
    SetFormat(TextFormat::Paragraph);
    SetText(text);
}

void UIText::SetText(CString<wchar_t> const& text) {
    // Fit has shrunk the box to the previous text, so a paragraph gets the open height back before
    // it wraps anew.
    if (m_wrapWidth > 0)
        SetFormatSize(Vec2{m_wrapWidth, kOpenHeight});
    TextFormat::SetText(text);
    Fit();
}

void UIText::Fit() {
    const Vec2 text = GetTextSize();
    layout.size = m_wrapWidth > 0 ? Vec2{m_wrapWidth, text.y} : text;
    SetFormatSize(layout.size);
}
