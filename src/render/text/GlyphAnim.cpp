/*
 * Copies one glyph's texture rectangle and size into a one-frame picture.
 */
#include "render/text/GlyphAnim.h"

#include "render/text/Font.h"

AnimationData GetGlyphAnim(const Font* font, wchar_t character) {
    AnimationData picture;
    if (!font)
        return picture;
    const _Glyph& glyph = font->GetGlyph(character);
    picture.texture = glyph.texture;
    picture.u = glyph.uA;
    picture.v = glyph.vA;
    // The glyph holds two corners, the picture a corner and an extent: 0.25 and 0.375 give 0.125.
    picture.du = glyph.uB - glyph.uA;
    picture.dv = glyph.vB - glyph.vA;
    picture.width = static_cast<int>(glyph.width);
    picture.height = static_cast<int>(glyph.height);
    picture.frames = picture.framesX = picture.framesY = 1;
    return picture;
}
