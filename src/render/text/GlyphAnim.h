#pragma once

// One glyph of a font as a single-frame picture, for drawing a letter as a sprite.
//
//     Sprite letter;
//     letter.SetAnim(GetGlyphAnim(font, L'Q'));
//
// Plain data; the texture stays the font's. A null font gives the empty (all zero) picture.

#include "render/device/AnimationData.h"

class Font;

AnimationData GetGlyphAnim(const Font* font, wchar_t character);
