// The two short notices of the play screens: `Message`, a small dialog box with one line ("Swipe the letters",
// "No word is that long"), and `ContrastMessage`, a dark strip across the view for a word found before.
//
//     m_message.InitText(GameStrings::GetInstance()->Get(L"SwipeLetters"));
//     m_message.SetPos({0, gMinPos.y + 64, 0}, Anchor::Top);
//     m_message.Open(this);
//     m_message.Exit(1.5f);                         // closes itself 1.5 s later (without Exit it stays)
//
//     m_notice.Initialize(text, bannerCentre, Anchor::Centre);   // closes itself after 1.75 s
//     m_notice.Open(this);
//
// Both pop in like a dialog and shrink away; neither takes input. Main thread only.
#pragma once

#include "core/text/CString.h"
#include "render/draw/Sprite.h"
#include "render/text/TextBox.h"
#include "render/ui/PopupBox.h"
#include "render/ui/UIBit.h"
#include "render/ui/UIElement.h"

/// The clock both notices share: open, then (when told to) a life, then a short closing.
class NoticeClock {
public:
    enum State : int { Open = 1, Closing = 5 };

    void Start(float life, bool autoClose);
    void Exit(float delay);
    /// Advances; true once the closing has played and the notice should close.
    bool Simulate(float dt, UIElement& owner);
    /// Pops the layout in or out by the state.
    void Animate(Layout& layout) const;
    int GetState() const { return m_state; }

private:
    int m_state = Open;
    float m_time = 0;
    float m_life = 0;
    bool m_autoClose = false;
};

class Message : public UIElement {
public:
    static constexpr Vec2 kSize{544, 94};

    void InitText(CString<wchar_t> const& text);
    void SetPos(Vec3 const& pos, Vec2 const& anchor) { GetLayout().SetPos(pos, anchor); }
    void Exit(float delay) { m_clock.Exit(delay); }

    int ProcessMessage(InputMessage const& /*msg*/) override { return 0; }
    void Simulate(float dt) override;
    void Frame() override {}
    void Render(Renderer& renderer) override;
    int GetState() const { return m_clock.GetState(); }
    CString<wchar_t> const& GetText() const { return m_text; }

private:
    UIBit<PopupBox> m_box;
    NoticeClock m_clock;
    CString<wchar_t> m_text;
};

class ContrastMessage : public UIElement {
public:
    static constexpr float kHeight = 78;
    static constexpr float kLife = 1.75f;

    /// A strip of the view's full width and `height`, its `anchor` point at `pos`.
    void Initialize(CString<wchar_t> const& text, Vec3 const& pos, Vec2 const& anchor, float height = kHeight);

    int ProcessMessage(InputMessage const& /*msg*/) override { return 0; }
    void Simulate(float dt) override;
    void Frame() override {}
    void Render(Renderer& renderer) override;
    CString<wchar_t> const& GetText() const { return m_label.GetText(); }

private:
    UIBit<Sprite> m_strip;
    UIBit<TextBox> m_label;
    NoticeClock m_clock;
};
