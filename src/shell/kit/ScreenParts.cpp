/*
 * Prepares sprites and text boxes from named resources, giving the widget and its layout matching
 * sizes and origins so that later placing works from the real extent.
 */
#include "shell/kit/ScreenParts.h"

#include "render/device/Graphics.h"
#include "render/device/VertexBuffer.h"
#include "render/model/ImageMakers.h"
#include "render/text/FontMaker.h"
#include "render/ui/ViewArea.h"

Vec2 FrameSize(char const* anim) {
    const AnimationData a = GetAnimResource(anim);
    return {static_cast<float>(a.width), static_cast<float>(a.height)};
}

void InitSprite(Sprite& sprite, char const* anim, int shader, Vec2 const& origin, VertexBuffer* vb) {
    sprite.SetVertexBuffer(vb ? vb : VB::pGameVB);
    sprite.SetAnimation(GetAnimResource(anim));
    sprite.SetShader(shader);
    sprite.SetOrigin(origin);
    sprite.SetFrame(0);
}

void InitSprite(UIBit<Sprite>& sprite, char const* anim, int shader, Vec2 const& origin, VertexBuffer* vb) {
    InitSprite(sprite.Bit(), anim, shader, origin, vb);
    sprite.GetLayout().size = FrameSize(anim);
    sprite.GetLayout().origin = origin;
}

void InitText(UIBit<TextBox>& text, char const* font, unsigned format, CString<wchar_t> const& value, unsigned color,
              Vec2 const& size, Vec2 const& origin, VertexBuffer* vb) {
    text.Initialize(vb ? vb : VB::pGameVB, GetFontResource(font), format);
    text.SetShader(Shader::Tint);
    text.SetColor(color);
    text.SetText(value);
    // Measured after the text is set, as the extent depends on it. One positive side keeps the
    // given size: {300, 0} stays as it is, {0, 0} takes the text's extent.
    const Vec2 box = size.x > 0 || size.y > 0 ? size : text.GetTextSize();
    text.SetSize(box);
    text.GetLayout().size = box;
    text.GetLayout().origin = origin;
}

Vec2 TextExtent(TextBox const& text) {
    return text.GetTextSize();
}

Vec3 WorldPoint(Layout const& layout, Vec2 const& anchor) {
    Vec3 p = layout.GetLocal(anchor);
    layout.GetTransform().TransformPos(p);
    return p;
}

Vec3 BandScale(char const* anim, float scale) {
    const float width = FrameSize(anim).x;
    // A picture 400 wide in a view 600 wide needs 1.5: scale 1.2 then gives {1.5, 1.2, 1}, and
    // scale 2 gives {2, 2, 1}. A zero width falls back to scale instead of dividing by zero.
    const float across = width > 0 ? ViewSize().x / width : scale;
    return {across > scale ? across : scale, scale, 1};
}
