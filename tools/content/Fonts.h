// Turns a TrueType font into the game's bitmap fonts.
//
// Each bitmap font is one size (and look) of the face: white glyphs with straight alpha, optionally ringed by a
// coloured outline, packed into a picture of its own that later lands on the shared font sheet. Beside the picture
// it writes the binary description the game loads: line metrics, one record per glyph with its rectangle inside
// the font's picture, offsets and advances, and the pair kerning. Pictures are drawn at `drawScale` times the size
// the game draws them, and the game scales the glyphs back when it loads them; kerning is not scaled there, so it is
// written in drawn units.
#pragma once

#include "Image.h"

#include <cstdint>
#include <set>
#include <string>
#include <vector>

namespace content {

struct FontStyle {
    std::string name;
    float size = 32;                                   // drawn size of the em, in UI units
    float outline = 0;                                 // outline width in UI units, 0 for none
    std::uint32_t outlineColour = 0xff000000;          // 0xAARRGGBB
    std::vector<std::pair<unsigned, unsigned>> ranges; // character ranges, inclusive
};

struct BakedFont {
    std::string name;
    Image image;
    std::vector<std::uint8_t> description;
    std::set<unsigned> characters; // what the font can draw
};

class FontBaker {
public:
    FontBaker();
    ~FontBaker();
    FontBaker(FontBaker const&) = delete;
    FontBaker& operator=(FontBaker const&) = delete;

    bool Open(std::string const& path, std::string& error);
    bool Bake(FontStyle const& style, float drawScale, BakedFont& out, std::string& error);

private:
    struct Face;
    Face* m_face;
};

} // namespace content
