// A request dialog with two answers, Yes and No thanks, that rises and springs into place.
//
//     m_ask.Open(UI::pTop);                        // asks whether the game may send reminders
//     if (m_ask.GetButtonPressed() == NotifyPopup::Accepted) ...   // read it once it has closed
//
// The dialog fades in while it rises 128 units; the two answers follow on a spring, one a little after the other.
// An answer closes it in 0.1 s. It holds the input focus while open and gives it back when it closes.
//
// Owned by the screen that asks. Main thread only.
#pragma once

#include "core/math/Parametric.h"
#include "render/ui/Button.h"
#include "render/ui/PopupBox.h"
#include "render/ui/UIBit.h"
#include "render/ui/UIElement.h"
#include "render/ui/Veil.h"

class NotifyPopup : public UIElement {
public:
    enum State : int { Closed = 0, Showing = 1, Closing = 10 };
    /// What the dialog reports once answered.
    enum Answer : int { None = 0, Accepted = 2, Declined = 5 };

    NotifyPopup() = default;
    ~NotifyPopup() override = default;

    void Open(UIElement* parent) override;
    void Close() override;
    int ProcessMessage(InputMessage const& msg) override;
    void Simulate(float dt) override;
    void Frame() override {}
    void Render(Renderer& renderer) override;

    int GetButtonPressed() const { return m_result; }
    void ResetInput() { m_result = None; }
    int GetState() const { return m_state; }
    UIBit<Button>& GetYesButton() { return m_yes; }
    UIBit<Button>& GetNoButton() { return m_no; }

private:
    void InitAnswer(UIBit<Button>& button, wchar_t const* key, Vec2 const& corner, Vec2 const& offset);
    void Rise(UIBit<Button>& button, float t);

    UIElement* m_savedFocus = nullptr;
    Veil m_dim;
    UIBit<PopupBox> m_box;
    UIBit<TextBox> m_title;
    UIBit<TextBox> m_message;
    UIBit<Button> m_yes;
    UIBit<Button> m_no;
    Parametric m_spring;
    int m_state = Closed;
    float m_stateTime = 0;
    float m_age = 0;
    float m_fade = 0;
    int m_result = None;
};
