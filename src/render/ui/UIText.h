// A text with a layout of its own, set up in one line:
//
//     m_title.Init(Fonts::Large, Strings("PauseMenuTitle"), Palette::Heading);
//     Place(m_title, Anchor::Top, m_box, Anchor::Top, {0, 26});
//     m_help.InitParagraph(Fonts::Small, Strings("HelpText"), Palette::DialogText, 420);   // wrapped, centred
//
// The layout takes the size of the laid-out text (a paragraph keeps its width), centred on its origin, so that
// placing it by any anchor puts that point of the visible text there. Changing the text sizes it again.
// The font is looked up by name and borrowed. Main thread.
#pragma once

#include "core/text/CString.h"
#include "render/text/TextBox.h"
#include "render/ui/UIBit.h"

class Font;

class UIText : public UIBit<TextBox> {
public:
    // One line in the text shader, on the game's stream buffer unless another is given.
    void Init(char const* font, CString<wchar_t> const& text, unsigned color, VertexBuffer* vb = nullptr);
    void Init(Font* font, CString<wchar_t> const& text, unsigned color, VertexBuffer* vb = nullptr);
    // Several centred lines wrapped at `width`.
    void InitParagraph(char const* font, CString<wchar_t> const& text, unsigned color, float width,
                       VertexBuffer* vb = nullptr);
    void InitParagraph(Font* font, CString<wchar_t> const& text, unsigned color, float width,
                       VertexBuffer* vb = nullptr);
    // Replaces the text and fits the layout to it.
    void SetText(CString<wchar_t> const& text);

private:
    void Fit();

    float m_wrapWidth = 0; // 0 for one line
};
