// The banner above the letter wheel: it shows the word being swiped in capitals and answers the verdict. After
// an accepted word it fades, a rejected word shakes it, a new extra word pops it with the extra-word ribbon.
//
//     banner.Initialize();
//     banner.SetPos({0, 4, 0});
//     banner.SetWord(grid.GetSelectedWord());        // every frame; an empty word lets it fade after a while
//     banner.StartInvalidWord();                     // or Exit(), or StartExtraWord(colour, 0.8f)
//
// The reactions act only while a word is showing, except Exit(), which always starts the fade. Takes no input.
// Main thread only.
#pragma once

#include "core/math/Transform.h"
#include "core/text/CString.h"
#include "render/draw/Sprite.h"
#include "render/text/TextBox.h"
#include "render/ui/UIElement.h"

class WordEnter : public UIElement {
public:
    enum State : int { None = 0, Showing = 1, Fading = 2, Rejected = 3, ExtraWord = 4 };

    void Initialize();
    void SetPos(Vec3 const& pos) { GetLayout().transform.SetTranslation(pos); }
    void SetWord(CString<wchar_t> const& word);
    /// A text in a colour instead of a word; it pops in and out like an extra word, without the ribbon.
    void SetMessage(CString<wchar_t> const& text, unsigned colour);
    void StartInvalidWord();
    void StartExtraWord(unsigned colour, float delay);
    void Exit(unsigned colour, float delay);
    void Exit();

    int ProcessMessage(InputMessage const& /*msg*/) override { return 0; }
    void Simulate(float dt) override;
    void Frame() override {}
    void Render(Renderer& renderer) override;

    int GetState() const { return m_state; }
    float GetOpacity() const { return m_opacity; }
    CString<wchar_t> const& GetText() const { return m_text.GetText(); }
    Vec2 GetTextScale() const { return m_textScale; }
    QEL::Transform const& GetAnimTransform() const { return m_animTransform; }

private:
    void FitText();

    Sprite m_banner;
    Sprite m_extraBanner;
    TextBox m_text;
    QEL::Transform m_animTransform;
    Vec2 m_textScale{1, 1};
    float m_opacity = 0;
    int m_state = None;
    float m_time = 0;
};
