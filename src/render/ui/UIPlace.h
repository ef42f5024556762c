// One helper for each idiom of screen layout, so that a widget takes a line or two:
//
//     m_title.Init(Fonts::Large, Strings("PauseMenuTitle"), Palette::Heading);
//     Place(m_title, Anchor::Top, m_box, Anchor::Top, {0, 26});      // hang the title under the box's top edge
//     Place(m_close, Anchor::Centre, m_box, Anchor::TopRight);         // a picture on the box's corner
//     m_veil.Render(renderer, Veil::kPopupShade * opacity);            // dim the view (Veil.h)
//
// Place works on anything that has a layout: a Layout, a UIBit, an element (its own layout) or a dialog box.
// Positions are relative: the child follows the parent wherever it moves, and whatever its own origin is.
// Main thread.
#pragma once

#include "core/math/Rect.h"
#include "render/ui/Layout.h"

#include <concepts>

template <typename T>
concept HasLayout = requires(T& t) {
    { t.GetLayout() } -> std::same_as<Layout&>;
};

inline Layout& LayoutOf(Layout& layout) {
    return layout;
}

template <HasLayout T>
Layout& LayoutOf(T& thing) {
    return thing.GetLayout();
}

// Hangs child on parent so that the child's childAnchor point lies on the parent's parentAnchor point, moved by
// offset.
template <typename Child, typename Parent>
void Place(Child& child, Vec2 const& childAnchor, Parent& parent, Vec2 const& parentAnchor, Vec2 const& offset = {}) {
    Layout& c = LayoutOf(child);
    Layout& p = LayoutOf(parent);
    c.parent = &p;
    c.SetPos(p.GetLocal(parentAnchor) + Vec3{offset.x, offset.y, 0}, childAnchor);
}

// Gives a piece its anchor and size in one line.
template <typename Thing>
void Shape(Thing& thing, Vec2 const& origin, Vec2 const& size) {
    Layout& l = LayoutOf(thing);
    l.origin = origin;
    l.size = size;
}

// The axis-aligned rectangle a layout covers in the UI world, through its parents (rotation widens it).
QEL::TRect<float> WorldRect(Layout const& layout);
// The same in screen pixels through the UI camera: where a finger must go to touch it.
QEL::TRect<float> ScreenRect(Layout const& layout);
