// Small helpers the menus, the challenge and the social screens share to set up their pieces in a line each.
//
//     InitSprite(m_header, "daily_header", Shader::Texture, Anchor::Top, VB::pMenuVB);   // sized to its picture
//     Place(m_header, Anchor::Top, GetLayout(), Anchor::Top);
//     InitText(m_title, Fonts::Medium, TextFormat::Centre, Strings("Settings"), 0xff663727);
//
// Main thread; the pictures and fonts are looked up by name and borrowed.
#pragma once

#include "core/math/Vector.h"
#include "core/text/CString.h"
#include "render/draw/Sprite.h"
#include "render/text/TextBox.h"
#include "render/ui/Layout.h"
#include "render/ui/UIBit.h"

class VertexBuffer;

/// The size of one frame of the picture `anim`; zero when there is none.
Vec2 FrameSize(char const* anim);

/// A sprite of the picture `anim` at frame 0, with its layout sized to the frame; the game's buffer unless given.
void InitSprite(UIBit<Sprite>& sprite, char const* anim, int shader, Vec2 const& origin, VertexBuffer* vb = nullptr);
void InitSprite(Sprite& sprite, char const* anim, int shader, Vec2 const& origin, VertexBuffer* vb = nullptr);

/// A text box in the text shader: font, format bits, text, colour; its layout box `size` (the text's own extent
/// when zero) anchored at `origin`.
void InitText(UIBit<TextBox>& text, char const* font, unsigned format, CString<wchar_t> const& value, unsigned color,
              Vec2 const& size = {}, Vec2 const& origin = Anchor::Centre, VertexBuffer* vb = nullptr);

/// The extent of the laid-out text of a box.
Vec2 TextExtent(TextBox const& text);

/// Where the anchor point of a layout lies in the UI world, through its parents.
Vec3 WorldPoint(Layout const& layout, Vec2 const& anchor);

/// The scale that draws the band `anim` `scale` times its size, and wider when the screen is wider still, so that
/// a header band reaches both edges of a broad screen.
Vec3 BandScale(char const* anim, float scale);

/// Clamps `v` into [0, 1].
inline float Clamp01(float v) {
    return v < 0 ? 0 : (v > 1 ? 1 : v);
}
