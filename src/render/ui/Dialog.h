// The shared pieces of every dialog, for popups and for screens that draw dialog-like panels themselves:
//
//     UI::InitDialogBox9(VB::pMenuVB, m_frame);            // the light dialog frame
//     UI::InitCloseButton(GetLayout(), m_close);           // the "x" on the dialog's top-right corner
//     m_pop.Start(UI::Pop::Opening);                       // spring in ...
//     m_pop.Advance(dt);  m_pop.Apply(GetLayout());        // ... each step: scale and fade the dialog
//     m_pop.Start(UI::Pop::Closing);                       // ... and shrink away; IsDone() once it is gone
//
// Main thread. The pieces borrow the vertex buffer; a missing picture draws nothing.
#pragma once

#include "render/ui/Button.h"
#include "render/ui/Layout.h"

class Box9;
class VertexBuffer;

namespace UI {

// What a dialog's close button reports.
inline constexpr ButtonType kCloseButton = 5;

inline constexpr float kOpenSeconds = 0.4f;
inline constexpr float kCloseSeconds = 0.2f;

void InitDialogBox9(VertexBuffer* vb, Box9& box);
// An image button on the dialog's corner, reporting kCloseButton, with a generous touch area.
void InitCloseButton(Layout& dialog, UIBit<Button>& button);
// Scale and opacity of a dialog t seconds into opening (an overshooting spring) or closing (a quick shrink).
void AnimDialogLayout(bool opening, float t, Layout& layout);

// The clock of one pop in or out.
class Pop {
public:
    enum Direction : bool { Closing = false, Opening = true };

    void Start(Direction direction) {
        m_direction = direction;
        m_time = 0;
    }
    void Advance(float dt) { m_time += dt; }
    void Apply(Layout& layout) const { AnimDialogLayout(m_direction == Opening, m_time, layout); }
    bool IsOpening() const { return m_direction == Opening; }
    // A closing pop has shrunk away.
    bool IsDone() const { return m_direction == Closing && m_time >= kCloseSeconds; }
    float GetTime() const { return m_time; }

private:
    Direction m_direction = Opening;
    float m_time = 0;
};

} // namespace UI
