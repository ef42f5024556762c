// A modal dialog: it dims the view, springs its box open, holds the input focus while open, reports which of its
// buttons was released and shrinks away 0.2 s later.
//
//     PopupBox box;
//     box.InitBox({512, 220});
//     box.SetText(Strings("NoCoins"));
//     m_noCoins.Initialize(box, true, true);                        // dim the view, with a close button
//     Layout& shop = m_noCoins.AddButton(Anchor::Bottom, {220, 80});
//     shop.SetPos(m_noCoins.GetLayout().GetLocal(Anchor::Bottom) - Vec3{0, 32, 0}, Anchor::Bottom);
//     m_noCoins.GetButton(0).Initialize(VB::pGameVB, kShopButton);
//     ...
//     m_noCoins.Open(this);
//     if (m_noCoins.GetButtonPressed() == kShopButton) ...         // during the closing 0.2 s
//
// The close button reports UI::kCloseButton and closes the dialog with nothing pressed. A dialog without a close
// button is dismissed by a tap anywhere but on its buttons once it has been open for 0.3 s. Every dialog is
// centred in the view.
//
// Ownership: the popup owns its box and buttons; the parent it is opened on is borrowed. Thread: main thread.
#pragma once

#include "core/containers/Array.h"
#include "render/ui/Button.h"
#include "render/ui/Dialog.h"
#include "render/ui/PopupBox.h"
#include "render/ui/UIBit.h"
#include "render/ui/UIElement.h"
#include "render/ui/Veil.h"

#include <memory>

class Popup : public UIElement {
public:
    enum State : int { Idle = 0, Opening = 1, Closing = 5 };
    // A dialog without a close button ignores taps this long, so the tap that opened it does not close it.
    static constexpr float kTapGuardSeconds = 0.3f;
    static constexpr int kButtonRoom = 8;

    Popup() = default;
    Popup(Popup const&) = delete;
    Popup& operator=(Popup const&) = delete;
    ~Popup() override = default;

    // Copies the box in; additiveDim darkens the view behind the dialog.
    void Initialize(PopupBox const& box, bool additiveDim, bool closeButton);
    // A button hanging on the dialog; place the returned layout, then initialise GetButton(i).
    Layout& AddButton(Vec2 const& origin, Vec2 const& size);
    UIBit<Button>& GetButton(int i) { return *m_buttons[i]; }
    int GetButtonCount() const { return m_buttons.Count(); }
    UIBit<Button>& GetCloseButton() { return m_close; }
    PopupBox& GetBox() { return m_box; }

    // The type of the button that closed the dialog; 0 for none or the close button.
    int GetButtonPressed() const { return m_pressed; }
    void ResetInput() { m_pressed = 0; }
    void SetListener(UIElement* listener) { m_listener = listener; }
    int GetState() const { return m_state; }

    void Open(UIElement* parent) override;
    void Close() override;
    int ProcessMessage(InputMessage const& msg) override;
    void Simulate(float dt) override;
    void Frame() override {}
    void Render(Renderer& renderer) override;

private:
    void StartClosing();
    bool OnAButton(InputMessage const& msg) const;

    UIElement* m_savedFocus = nullptr;
    UIElement* m_listener = nullptr;
    PopupBox m_box;
    UIBit<Button> m_close;
    // Children keep pointers to the buttons, so each lives at one address.
    QEL::Array<std::unique_ptr<UIBit<Button>>> m_buttons;
    Veil m_dim;
    int m_state = Idle;
    float m_stateTime = 0;
    float m_age = 0;
    bool m_hasClose = false;
    int m_pressed = 0;
};
