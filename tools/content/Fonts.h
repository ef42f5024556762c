// Turns a TrueType font into the game's bitmap fonts.
//
// Each bitmap font is one size (and look) of the face: white glyphs with straight alpha, optionally ringed by a
// coloured outline, packed into a picture of its own that later lands on the shared font sheet. Beside the picture
// it writes the binary description the game loads: line metrics, one record per glyph with its rectangle inside
// the font's picture, offsets and advances, and the pair kerning. A character can be drawn from a picture of its
// own instead, such as a symbol no face holds. Pictures are drawn at `drawScale` times the size the game draws
// them, and the game scales the glyphs back when it loads them; kerning is not scaled there, so it is written in
// drawn units.
#pragma once

#include "Image.h"

#include <cstdint>
#include <set>
#include <string>
#include <vector>

namespace content {

// A character drawn from a picture instead of the face: it stands on the baseline, as wide as its picture.
struct PictureGlyph {
    unsigned code = 0;
    Image image; // drawn pixels, at the font's draw scale
};

struct FontStyle {
    std::string name;
    float size = 32;                                   // drawn size of the em, in UI units
    float outline = 0;                                 // outline width in UI units, 0 for none
    std::uint32_t outlineColour = 0xff000000;          // 0xAARRGGBB
    std::vector<std::pair<unsigned, unsigned>> ranges; // character ranges, inclusive
    std::vector<PictureGlyph> pictures;                // added to the face's characters, or replacing them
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
