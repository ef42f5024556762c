/*
 * Rasterises the characters of a font with FreeType, packs them into one picture and writes the
 * binary table that describes them. Open must succeed first: it loads the face and hands its GPOS
 * table to the kerning reader. Each Bake then sets the face to one size, draws the glyphs, lets
 * pictures replace or join them, packs those that have pixels and writes the description from the
 * packed positions. The face is shared state: its current size and loaded glyph slot are read by
 * the helpers, so they only work in the order Bake calls them.
 */
#include "Fonts.h"

#include "Files.h"
#include "Kerning.h"

#include <ft2build.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include FT_FREETYPE_H
#include FT_GLYPH_H
#include FT_STROKER_H
#include FT_TRUETYPE_TABLES_H
#include <stb/stb_rect_pack.h>

namespace content {

// Defined here so that Fonts.h needs no FreeType headers. FontBaker owns it through a plain
// pointer and frees it in its destructor.
struct FontBaker::Face {
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    PairKerning kerning;
};

FontBaker::FontBaker() : m_face(new Face) {
    FT_Init_FreeType(&m_face->library);
}

FontBaker::~FontBaker() {
    // The face belongs to the library, so it goes first. It is null when no font was opened.
    if (m_face->face) {
        FT_Done_Face(m_face->face);
    }
    FT_Done_FreeType(m_face->library);
    delete m_face;
}

bool FontBaker::Open(std::string const& path, std::string& error) {
    if (FT_New_Face(m_face->library, path.c_str(), 0, &m_face->face) != 0) {
        error = "not a font FreeType can read";
        return false;
    }
    // The first call, with length 0 and no buffer, only asks for the table's size; the second
    // fetches the bytes. A font without the table leaves `gpos` empty, which gives 0 for every
    // pair and does not make Open fail.
    FT_ULong length = 0;
    std::vector<std::uint8_t> gpos;
    FT_ULong const tag = FT_MAKE_TAG('G', 'P', 'O', 'S');
    if (FT_Load_Sfnt_Table(m_face->face, tag, 0, nullptr, &length) == 0 && length > 0) {
        gpos.resize(length);
        FT_Load_Sfnt_Table(m_face->face, tag, 0, gpos.data(), &length);
    }
    m_face->kerning.Load(gpos);
    return true;
}

namespace {

constexpr int kGlyphPad = 1;     // transparent ring inside each glyph's rectangle
constexpr int kGlyphSpacing = 2; // room between rectangles
constexpr float kJustifyThreshold = 0.75f;

// One character on its way to the sheet. `image` includes the pad, so `left` and `top` are moved
// out by it as well. `x` and `y` are set by PackGlyphs; a blank such as a space keeps an empty
// image and matters only for its advance.
struct Glyph {
    unsigned code = 0;
    Image image;
    float left = 0; // from the pen to the picture's left edge, pixels
    float top = 0;  // from the baseline up to the picture's top edge, pixels
    float advance = 0;
    int x = 0;
    int y = 0;
};

// Coverage bitmap of a glyph, stroked to `radius` pixels when that is above 0.
bool RenderCoverage(FT_Face face, float radius, FT_Library library, std::vector<std::uint8_t>& cover, int& w, int& h,
                    int& left, int& top) {
    // FT_Get_Glyph makes a copy of the slot's glyph, so stroking it leaves the slot intact and
    // DrawGlyph can render the same character twice.
    FT_Glyph glyph = nullptr;
    if (FT_Get_Glyph(face->glyph, &glyph) != 0) {
        return false;
    }
    if (radius > 0) {
        FT_Stroker stroker = nullptr;
        FT_Stroker_New(library, &stroker);
        // FreeType takes the radius in 1/64 pixel: 1.5 pixels become 96.
        FT_Stroker_Set(stroker, static_cast<FT_Fixed>(radius * 64), FT_STROKER_LINECAP_ROUND, FT_STROKER_LINEJOIN_ROUND,
                       0);
        // Keeps the outer border only, which gives the whole letter grown by the radius and not a
        // hollow line. The last argument frees the unstroked glyph and puts the new one in its
        // place.
        FT_Glyph_StrokeBorder(&glyph, stroker, 0, 1);
        FT_Stroker_Done(stroker);
    }
    // On success the bitmap glyph replaces the outline one, which is freed; on failure the outline
    // is still ours to free.
    if (FT_Glyph_To_Bitmap(&glyph, FT_RENDER_MODE_NORMAL, nullptr, 1) != 0) {
        FT_Done_Glyph(glyph);
        return false;
    }
    auto* bitmap = reinterpret_cast<FT_BitmapGlyph>(glyph);
    w = static_cast<int>(bitmap->bitmap.width);
    h = static_cast<int>(bitmap->bitmap.rows);
    left = bitmap->left;
    top = bitmap->top;
    cover.assign(static_cast<std::size_t>(w) * h, 0);
    for (int y = 0; y < h; ++y) {
        // Rows in FreeType's buffer are `pitch` bytes apart, which may be more than the width, so
        // they are copied one by one into the tight array.
        std::memcpy(&cover[static_cast<std::size_t>(y) * w], bitmap->bitmap.buffer + y * bitmap->bitmap.pitch,
                    static_cast<std::size_t>(w));
    }
    FT_Done_Glyph(glyph);
    return true;
}

// White fill over the outline colour, straight alpha.
Glyph DrawGlyph(FT_Face face, FT_Library library, unsigned code, float outline, std::uint32_t colour) {
    Glyph g;
    g.code = code;
    // Advances come in 1/64 pixel: 640 is 10 pixels.
    g.advance = static_cast<float>(face->glyph->advance.x) / 64.0f;
    std::vector<std::uint8_t> fill;
    std::vector<std::uint8_t> ring;
    int fw = 0, fh = 0, fl = 0, ft = 0, rw = 0, rh = 0, rl = 0, rt = 0;
    // The result is not checked because a failed render leaves the sizes at 0, and the character
    // then counts as blank below.
    RenderCoverage(face, 0, library, fill, fw, fh, fl, ft);
    if (outline > 0) {
        RenderCoverage(face, outline, library, ring, rw, rh, rl, rt);
    } else {
        ring = fill;
        rw = fw, rh = fh, rl = fl, rt = ft;
    }
    // A blank keeps its advance but gets no picture, so Bake leaves it out of the packing.
    if (rw == 0 || rh == 0) {
        return g;
    }
    g.image = Image(rw + 2 * kGlyphPad, rh + 2 * kGlyphPad);
    g.left = static_cast<float>(rl - kGlyphPad);
    g.top = static_cast<float>(rt + kGlyphPad);
    float const ringR = static_cast<float>((colour >> 16) & 0xff);
    float const ringG = static_cast<float>((colour >> 8) & 0xff);
    float const ringB = static_cast<float>(colour & 0xff);
    for (int y = 0; y < rh; ++y) {
        for (int x = 0; x < rw; ++x) {
            float const o = outline > 0 ? ring[static_cast<std::size_t>(y) * rw + x] / 255.0f : 0.0f;
            // Ring and fill bitmaps have their own origins, so a ring pixel is moved into the
            // fill's grid. With the ring's left at -2 and the fill's at 0, column 2 of the ring is
            // column 0 of the fill. Rows use the tops, which count upwards, hence the opposite
            // signs.
            int const fx = x + rl - fl;
            int const fy = y + ft - rt;
            float const f =
                fx >= 0 && fy >= 0 && fx < fw && fy < fh ? fill[static_cast<std::size_t>(fy) * fw + fx] / 255.0f : 0.0f;
            // The fill lies over the outline, which shows only through what the fill leaves open.
            // With f = 0.5 and o = 1, alpha is 1 and a black outline gives (255 * 0.5 + 0) / 1,
            // rounded to 128. Dividing by alpha keeps the colour straight, not premultiplied.
            float const a = f + o * (1 - f);
            std::uint8_t* p = g.image.At(x + kGlyphPad, y + kGlyphPad);
            p[3] = static_cast<std::uint8_t>(std::lround(a * 255));
            if (a <= 0) {
                p[0] = p[1] = p[2] = 255;
                continue;
            }
            float const rest = o * (1 - f);
            p[0] = static_cast<std::uint8_t>(std::lround((255 * f + ringR * rest) / a));
            p[1] = static_cast<std::uint8_t>(std::lround((255 * f + ringG * rest) / a));
            p[2] = static_cast<std::uint8_t>(std::lround((255 * f + ringB * rest) / a));
        }
    }
    // The pad is still transparent black at this point; this gives the pad pixels that touch the
    // glyph its colour.
    Bleed(g.image, kGlyphPad);
    return g;
}

// A picture standing on the baseline, its left edge at the pen, advancing by its width.
Glyph PictureToGlyph(PictureGlyph const& picture) {
    Glyph g;
    g.code = picture.code;
    g.advance = static_cast<float>(picture.image.width);
    g.image = Image(picture.image.width + 2 * kGlyphPad, picture.image.height + 2 * kGlyphPad);
    Blit(picture.image, g.image, kGlyphPad, kGlyphPad);
    Bleed(g.image, kGlyphPad);
    g.left = static_cast<float>(-kGlyphPad);
    // The picture's bottom row rests on the baseline, so its top is its height above it, plus the
    // pad.
    g.top = static_cast<float>(picture.image.height + kGlyphPad);
    return g;
}

// Tries growing targets, 128x64, 128x128, 256x128 and so on up to 2048x2048, and takes the first
// that holds every glyph. It sets each glyph's position and draws the sheet; false means that even
// the largest was too small, and then `sheet` is untouched.
bool PackGlyphs(std::vector<Glyph>& glyphs, Image& sheet) {
    for (int width = 128; width <= 2048; width *= 2) {
        for (int height = width / 2; height <= width; height *= 2) {
            std::vector<stbrp_rect> rects(glyphs.size());
            for (std::size_t i = 0; i < glyphs.size(); ++i) {
                rects[i].id = static_cast<int>(i);
                // The spacing is added to the right and bottom only, as the glyph is drawn at the
                // rectangle's top-left corner.
                rects[i].w = glyphs[i].image.width + kGlyphSpacing;
                rects[i].h = glyphs[i].image.height + kGlyphSpacing;
            }
            // With as many nodes as the target is wide, stb_rect_pack does not have to round
            // widths up.
            std::vector<stbrp_node> nodes(static_cast<std::size_t>(width));
            stbrp_context context;
            stbrp_init_target(&context, width, height, nodes.data(), width);
            if (!stbrp_pack_rects(&context, rects.data(), static_cast<int>(rects.size()))) {
                continue;
            }
            // The font's picture ends where its glyphs do; it joins the shared font sheet, which is the texture.
            int usedW = 1;
            // Starting at 1 keeps the sheet from being empty when there is nothing to draw, since
            // WriteDescription divides by its size.
            int usedH = 1;
            for (stbrp_rect const& rect : rects) {
                usedW = std::max(usedW, rect.x + rect.w);
                usedH = std::max(usedH, rect.y + rect.h);
            }
            sheet = Image(usedW, usedH);
            for (stbrp_rect const& rect : rects) {
                Glyph& g = glyphs[rect.id];
                g.x = rect.x;
                g.y = rect.y;
                Blit(g.image, sheet, g.x, g.y);
            }
            return true;
        }
    }
    return false;
}

// Writes the low byte first on any machine: 0x01020304 becomes 04 03 02 01.
void Put32(std::vector<std::uint8_t>& out, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) {
        out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
    }
}

void PutFloat(std::vector<std::uint8_t>& out, float value) {
    std::uint32_t bits = 0;
    std::memcpy(&bits, &value, 4);
    Put32(out, bits);
}

} // namespace

namespace {

// The font file: header with the line metrics, one record per glyph, then the kerning pairs.
void WriteDescription(FT_Face face, PairKerning const& kerning, std::vector<Glyph> const& glyphs, float pixels,
                      float drawScale, BakedFont& out) {
    // These metrics belong to the size last set on the face, so Bake must have set it already. The
    // fields are written one by one and their order is the file format: a header of 60 bytes, 56
    // bytes for each glyph, then the pair count and 8 bytes for each pair.
    float const ascender = static_cast<float>(face->size->metrics.ascender) / 64.0f;
    float const descender = static_cast<float>(face->size->metrics.descender) / 64.0f;
    float const lineHeight = static_cast<float>(face->size->metrics.height) / 64.0f;
    std::vector<std::uint8_t>& d = out.description;
    d.clear();
    Put32(d, 0);
    Put32(d, static_cast<std::uint32_t>(std::lround(pixels)));
    Put32(d, static_cast<std::uint32_t>(std::lround(lineHeight)));
    Put32(d, static_cast<std::uint32_t>(glyphs.size()));
    Put32(d, 0);
    // First line's baseline, height below it, line advance, no tracking or offsets, and the justify threshold.
    float const metrics[10] = {ascender, descender, lineHeight, 0, 0, 0, 0, 0, 0, kJustifyThreshold};
    for (float m : metrics) {
        PutFloat(d, m);
    }
    float const w = static_cast<float>(out.image.width);
    float const h = static_cast<float>(out.image.height);
    for (Glyph const& g : glyphs) {
        d.push_back(static_cast<std::uint8_t>(g.code));
        d.push_back(static_cast<std::uint8_t>(g.code >> 8));
        d.push_back(0);
        d.push_back(0);
        Put32(d, 0);
        // Corners are fractions of the font's own picture and take in the pad, so `out.image` must
        // be packed before this runs.
        PutFloat(d, static_cast<float>(g.x) / w);
        PutFloat(d, static_cast<float>(g.y) / h);
        PutFloat(d, static_cast<float>(g.x + g.image.width) / w);
        PutFloat(d, static_cast<float>(g.y + g.image.height) / h);
        Put32(d, static_cast<std::uint32_t>(g.image.width));
        Put32(d, static_cast<std::uint32_t>(g.image.height));
        // `top` counts upwards from the baseline and the file's offset downwards, hence the minus
        // sign.
        float const rest[6] = {g.left, -g.top, 0, 0, g.advance, 0};
        for (float v : rest) {
            PutFloat(d, v);
        }
    }
    // Kerning pairs of the characters this font holds, in drawn units.
    float const unitsToDrawn = pixels / static_cast<float>(face->units_per_EM) / drawScale;
    std::vector<std::pair<std::uint32_t, float>> pairs;
    for (Glyph const& a : glyphs) {
        // Kerning is stored by glyph index, the file's pairs by character code. Every ordered pair
        // is tried, so the work grows with the square of the glyph count.
        FT_UInt const ga = FT_Get_Char_Index(face, a.code);
        for (Glyph const& b : glyphs) {
            int const units = kerning.Get(ga, FT_Get_Char_Index(face, b.code));
            if (units != 0) {
                // The first character goes in the high half of the key and the second in the low
                // half: 'A' then 'V' is 0x00410056.
                pairs.emplace_back(a.code << 16 | b.code, static_cast<float>(units) * unitsToDrawn);
            }
        }
    }
    Put32(d, static_cast<std::uint32_t>(pairs.size()));
    for (auto const& [key, amount] : pairs) {
        Put32(d, key);
        PutFloat(d, amount);
    }
}

} // namespace

bool FontBaker::Bake(FontStyle const& style, float drawScale, BakedFont& out, std::string& error) {
    FT_Face face = m_face->face;
    float const pixels = style.size * drawScale;
    // At 72 dpi a point is a pixel, so this is the pixel size in 1/64 steps. Width 0 means the
    // same as the height.
    if (FT_Set_Char_Size(face, 0, static_cast<FT_F26Dot6>(std::lround(pixels * 64)), 72, 72) != 0) {
        error = "the font cannot be set to size " + std::to_string(pixels);
        return false;
    }
    std::vector<Glyph> glyphs;
    out.characters.clear();
    for (auto const& [first, last] : style.ranges) {
        for (unsigned code = first; code <= last; ++code) {
            FT_UInt const index = FT_Get_Char_Index(face, code);
            // Index 0 means the face lacks the character. It is skipped without an error and stays
            // out of `characters`, where the caller can see that it is missing.
            if (index == 0 || FT_Load_Glyph(face, index, FT_LOAD_TARGET_LIGHT) != 0) {
                continue;
            }
            glyphs.push_back(DrawGlyph(face, m_face->library, code, style.outline * drawScale, style.outlineColour));
            out.characters.insert(code);
        }
    }
    for (PictureGlyph const& picture : style.pictures) {
        Glyph g = PictureToGlyph(picture);
        // A picture takes the place of the face's glyph for the same code, so the code does not
        // get a second record.
        auto same = std::find_if(glyphs.begin(), glyphs.end(), [&](Glyph const& o) { return o.code == g.code; });
        if (same != glyphs.end()) {
            *same = std::move(g);
        } else {
            glyphs.push_back(std::move(g));
        }
        out.characters.insert(picture.code);
    }
    // Only glyphs with pixels are packed; blanks stay in `glyphs` and still get a record.
    std::vector<Glyph> drawn;
    for (Glyph const& g : glyphs) {
        if (g.image.width > 0) {
            drawn.push_back(g);
        }
    }
    if (!PackGlyphs(drawn, out.image)) {
        error = "the glyphs of " + style.name + " do not fit a 2048x2048 picture";
        return false;
    }
    // `drawn` was filled from `glyphs` in this order and with this test, and PackGlyphs does not
    // reorder it, so walking both together gives each glyph its own position back.
    auto placed = drawn.begin();
    for (Glyph& g : glyphs) {
        if (g.image.width > 0) {
            g = *placed++;
        }
    }
    WriteDescription(face, m_face->kerning, glyphs, pixels, drawScale, out);
    out.name = style.name;
    return true;
}

} // namespace content
