/*
 * Sets up a dialog's frame and corner close button, and turns elapsed pop time into a scale and an
 * opacity. UI::Pop keeps the time and passes it to AnimDialogLayout, which stores nothing between
 * calls.
 */
#include "render/ui/Dialog.h"

#include "core/math/Parametric.h"
#include "render/device/VertexBuffer.h"
#include "render/draw/Box9.h"
#include "render/model/ImageMakers.h"

#include <algorithm>

namespace {

constexpr char kDialogBox[] = "dlg_box9";
constexpr Vec2 kDialogCorner{48, 48};
constexpr float kDialogBorder = 10;
constexpr char kCloseImage[] = "dlg_btn_close";
constexpr Vec2 kCloseTouchExtra{16, 16};
// The close button's point that sits on the dialog's top-right corner: it hangs mostly inside.
constexpr Vec2 kCloseHold{0.7f, 0.3f};
constexpr float kSmallest = 0.6f; // the scale a dialog pops from and shrinks to

} // namespace

namespace UI {

void InitDialogBox9(VertexBuffer* vb, Box9& box) {
    box.Initialize(vb, GetAnimResource(kDialogBox), kDialogCorner, kDialogBorder);
}

void InitCloseButton(Layout& dialog, UIBit<Button>& button) {
    button.Initialize(VB::pGameVB, GetAnimResource(kCloseImage), Vec3{}, kCloseButton);
    button.SetExtraInputSize(kCloseTouchExtra);
    // A new Layout has no parent, so the parent must be set after this assignment, not before.
    button.layout = Layout(QEL::Transform(), Anchor::Centre, button.Bit().GetLayout().size);
    button.layout.parent = &dialog;
    button.layout.SetPos(dialog.GetLocal(Anchor::TopRight), kCloseHold);
}

void AnimDialogLayout(bool opening, float t, Layout& layout) {
    const float a = std::clamp(t / (opening ? kOpenSeconds : kCloseSeconds), 0.0f, 1.0f);
    float r;
    if (opening) {
        r = Curve_bezierX(a, Vec2{0.25f, 1.65f}, Vec2{0.5f, 1});
    } else {
        const float left = 1 - a;
        // Halfway through closing, left is 0.5 and r is 0.125, giving a scale of 0.65 and an
        // opacity of 0.125.
        r = left * left * left;
    }
    const float s = kSmallest + (1 - kSmallest) * r;
    layout.scale = Vec3{s, s, s};
    // The opening curve rises above 1 on its way: the scale keeps that overshoot, the opacity is
    // cut at 1.
    layout.opacity = std::clamp(r, 0.0f, 1.0f);
}

} // namespace UI
