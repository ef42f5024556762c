// A drawable with a layout of its own: UIBit<Sprite>, UIBit<Box9>, UIBit<TextBox>, UIBit<Button>, UIBit<PopupBox>.
//
//     UIBit<Sprite> m_icon;
//     m_icon.SetAnimation(GetAnimResource("icon_hint"));
//     Place(m_icon, Anchor::Centre, m_box, Anchor::Left, {40, 0});   // UIPlace.h
//     m_icon.Render(renderer);   // placed through its layout and every parent layout, faded with them
//
// Every draw pushes the composed placement, anchor, size and accumulated opacity into the drawable, so whatever
// was given to the drawable directly is overwritten while it is drawn through the bit; at zero opacity nothing is
// drawn. Drawables with setters take them (sprites, boxes, texts, buttons); elements and dialog boxes take the
// placement into their own layout. A button is drawn in passes, and every pass is forwarded to it.
//
// Ownership: the layout's parent is borrowed. Thread: main thread.
#pragma once

#include "render/draw/RenderNode.h"
#include "render/ui/Layout.h"

#include <type_traits>

class Button;

namespace UIBitDetail {

constexpr float kInvisible = 1.0f / 8388608.0f; // 2^-23

inline bool IsInvisible(float opacity) {
    return opacity > -kInvisible && opacity < kInvisible;
}

template <typename T>
concept HasPlacementSetters = requires(T t) {
    t.SetOpacity(0.0f);
    t.SetOrigin(Vec2{});
    t.SetSize(Vec2{});
    t.SetTransform(QEL::Transform{});
};

template <typename T>
concept HasOwnLayout = requires(T t) {
    { t.GetLayout() } -> std::same_as<Layout&>;
};

} // namespace UIBitDetail

template <typename T>
class UIBit : public T {
public:
    using T::T;
    UIBit() = default;

    Layout& GetLayout() { return layout; }
    Layout const& GetLayout() const { return layout; }
    T& Bit() { return *this; }

    void Render(Renderer& renderer) override {
        if (Place())
            T::Render(renderer);
    }

    int RenderPass(int pass, Renderer& renderer) override {
        if constexpr (std::is_base_of_v<Button, T>) {
            if (pass == 0 && !Place())
                return 1;
            return T::RenderPass(pass, renderer);
        } else {
            if (pass == 0)
                Render(renderer);
            return 1;
        }
    }

    Layout layout;
    QEL::Transform baseTransform;

private:
    // Pushes the placement into T; false when the bit is invisible and nothing should be drawn.
    bool Place() {
        const float opacity = layout.GetOpacity();
        if (UIBitDetail::IsInvisible(opacity))
            return false;
        const QEL::Transform placement = layout.GetTransform(baseTransform);
        if constexpr (UIBitDetail::HasPlacementSetters<T>) {
            T::SetOpacity(opacity);
            T::SetOrigin(layout.origin);
            T::SetSize(layout.size);
            T::SetTransform(placement);
        } else {
            static_assert(UIBitDetail::HasOwnLayout<T>, "a UI bit needs placement setters or a layout of its own");
            Layout& own = T::GetLayout();
            own.transform = placement;
            own.origin = layout.origin;
            own.size = layout.size;
            own.opacity = opacity;
        }
        return true;
    }
};
