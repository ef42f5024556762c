// Makes "font" resources and finds them again.
//
//     <Resource name="font_text_med_data" type="raw" path="fonts/text_med.fnt"/>
//     <Resource name="font_text_med_image" type="texture" path="fonts/text_med.png"/>
//     <Resource name="font_text_med" type="font" data="font_text_med_data" image="font_text_med_image"/>
//     ...
//     Font* font = GetFontResource("font_text_med");
//
// A font is built from two resources registered before it: the raw bytes of its description ("data") and the
// texture of its glyphs ("image"); "x", "y", "srcW", "srcH" give the glyph sheet's rectangle when it was packed
// into a larger atlas, "scale" resizes the font. The maker ignores its stream.
//
// Ownership: the maker returns a new resource, which the registry then owns. Thread: main thread, under the
// registry's lock. Failure: a missing name, data or image gives no font; damaged data gives an empty font.
#pragma once

#include "core/resources/ResourceMaker.h"

class Font;

class FontMaker : public IResourceMaker {
public:
    IResource* Create(ResourceParams const& params, IIOStream* stream) override;
};

// The registered font of that name; null when nothing of that name is registered or it is not a font.
Font* GetFontResource(char const* name);
Font* GetFontResource(wchar_t const* name);
