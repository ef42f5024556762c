/*
 * Runs a modal dialog through its states: Open takes the input focus and starts the spring, a
 * button release or outside tap starts the closing, and Simulate calls Close once the shrink time
 * has passed. Render derives the pop's scale and opacity from the time in the current state and
 * hands the resulting placement to the box. Initialize comes first, then AddButton, then Open.
 */
#include "render/ui/Popup.h"

#include "core/sound/Sound.h"
#include "core/sound/SoundIds.h"
#include "render/device/Graphics.h"
#include "render/device/VertexBuffer.h"
#include "render/ui/ViewArea.h"

void Popup::Initialize(PopupBox const& box, bool additiveDim, bool closeButton) {
    m_box = box;
    m_box.Adopt(&box.m_layout);
    GetLayout() = m_box.m_layout;
    m_dim.Init(VB::pMenuVB, additiveDim ? Shader::Colour : Shader::None);
    // Destroys the buttons of an earlier set-up, so references to them end here and AddButton has
    // to follow Initialize.
    m_buttons.RemoveAll();
    m_buttons.EnsureCapacity(kButtonRoom);
    m_state = Idle;
    m_stateTime = 0;
    m_age = 0;
    m_hasClose = closeButton;
}

Layout& Popup::AddButton(Vec2 const& origin, Vec2 const& size) {
    m_buttons.Push(std::make_unique<UIBit<Button>>());
    UIBit<Button>& button = *m_buttons[m_buttons.Count() - 1];
    button.layout = Layout(QEL::Transform(), origin, size);
    // Hanging on the popup's layout makes the button spring, shrink and fade with the dialog.
    button.layout.parent = &GetLayout();
    return button.layout;
}

void Popup::Open(UIElement* parent) {
    UIElement::Open(parent);
    TakeInputFocus(m_savedFocus);
    RemoveChildren();
    // Placed at each opening, because the corner depends on the layout's size at this moment.
    UI::InitCloseButton(GetLayout(), m_close);
    if (m_hasClose)
        m_close.Open(this);
    for (std::unique_ptr<UIBit<Button>>& button : m_buttons)
        button->Open(this);
    m_state = Opening;
    m_stateTime = 0;
    m_age = 0;
    m_pressed = 0;
    Simulate(0);
    Sound::PostEvent(Sfx::DialogOpen);
}

void Popup::Close() {
    // The pressed type is cleared here, so callers must read it while the dialog is still
    // shrinking.
    m_pressed = 0;
    RestoreInputFocus(m_savedFocus);
    UIElement::Close();
}

void Popup::StartClosing() {
    m_state = Closing;
    m_stateTime = 0;
}

bool Popup::OnAButton(InputMessage const& msg) const {
    for (std::unique_ptr<UIBit<Button>> const& button : m_buttons)
        if (button->Contains(msg.x, msg.y))
            return true;
    return false;
}

int Popup::ProcessMessage(InputMessage const& msg) {
    // Opening lasts until the dialog is dismissed, not just while it springs in. Once Closing
    // starts, further input can't change the result.
    if (m_state != Opening)
        return 0;
    if (m_hasClose) {
        if (m_close.GetButtonReleased()) {
            m_close.ResetInput();
            StartClosing();
            return 1;
        }
    } else if (msg.type == InputMessage::TouchPressed && m_age > kTapGuardSeconds && !OnAButton(msg)) {
        StartClosing();
        return 1;
    }
    for (std::unique_ptr<UIBit<Button>>& button : m_buttons) {
        // Zero means nothing was released, so a button initialised with type 0 could never close
        // the dialog.
        if (const ButtonType released = button->GetButtonReleased()) {
            button->ResetInput();
            m_pressed = released;
            StartClosing();
            return 1;
        }
    }
    return 0;
}

void Popup::Simulate(float dt) {
    m_age += dt;
    m_stateTime += dt;
    if (m_state == Closing && m_stateTime > 0 && m_stateTime >= UI::kCloseSeconds)
        Close();
}

void Popup::Render(Renderer& renderer) {
    const Vec3 centre = ViewCentre();
    Layout& layout = GetLayout();
    if (m_state == Opening)
        UI::AnimDialogLayout(true, m_stateTime, layout);
    else if (m_state == Closing)
        UI::AnimDialogLayout(false, m_stateTime, layout);
    // Recentred at each draw, so a translation set from outside does not last.
    layout.transform.SetTranslation(centre);
    m_dim.Render(renderer, centre, layout.opacity * Veil::kPopupShade);

    Layout& box = m_box.GetLayout();
    box.size = layout.size;
    box.origin = layout.origin;
    box.opacity = layout.opacity;
    // The popup's scale is already part of this transform; box.scale is left alone, or the pop
    // would be applied twice.
    box.transform = layout.GetTransform();
    m_box.Render(renderer);
}
