/*
 * Finds the smallest sheet that holds a set of sprites, draws them on it and writes the matching
 * XML. PackSheet tries its candidate sizes in order through TryPack, which stores the positions in
 * the sprites. The drawing and Describe then both read those positions, so they must come after a
 * successful try. The margin is counted in the packed rectangles but not in the stored positions.
 */
#include "Sheet.h"

#include <algorithm>
#include <cstdio>

#define STB_RECT_PACK_IMPLEMENTATION
#include <stb/stb_rect_pack.h>

namespace content {

namespace {

// Positions are written only when every sprite fits; a failed try leaves the sprites as they were.
bool TryPack(std::vector<Sprite>& sprites, int width, int height, int heuristic) {
    std::vector<stbrp_rect> rects(sprites.size());
    for (std::size_t i = 0; i < sprites.size(); ++i) {
        rects[i].id = static_cast<int>(i);
        // The margin lies on both sides, so with a margin of 4 a 100x50 picture takes up 108x58.
        rects[i].w = sprites[i].image.width + 2 * kSpriteMargin;
        rects[i].h = sprites[i].image.height + 2 * kSpriteMargin;
    }
    // With one node for each pixel of width, stb_rect_pack works with exact widths; with fewer it
    // may round them up or run out of nodes.
    std::vector<stbrp_node> nodes(static_cast<std::size_t>(width));
    stbrp_context context;
    stbrp_init_target(&context, width, height, nodes.data(), static_cast<int>(nodes.size()));
    stbrp_setup_heuristic(&context, heuristic);
    if (!stbrp_pack_rects(&context, rects.data(), static_cast<int>(rects.size()))) {
        return false;
    }
    for (stbrp_rect const& rect : rects) {
        // Moves from the corner of the packed rectangle to that of the picture: a rectangle at 0,0
        // puts its sprite at 4,4. The id leads back to the sprite whatever the order of the
        // rectangles.
        sprites[rect.id].x = rect.x + kSpriteMargin;
        sprites[rect.id].y = rect.y + kSpriteMargin;
    }
    return true;
}

std::string Describe(std::vector<Sprite> const& sprites, std::string const& imagePath, int width, int height) {
    std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    char line[512];
    std::snprintf(line, sizeof line, "<TextureAtlas imagePath=\"%s\" width=\"%d\" height=\"%d\">\n", imagePath.c_str(),
                  width, height);
    xml += line;
    for (Sprite const& sprite : sprites) {
        std::snprintf(line, sizeof line,
                      "\t<sprite n=\"%s.png\" x=\"%d\" y=\"%d\" w=\"%d\" h=\"%d\" pX=\"%g\" pY=\"%g\"/>\n",
                      sprite.name.c_str(), sprite.x, sprite.y, sprite.image.width, sprite.image.height,
                      static_cast<double>(sprite.pivotX), static_cast<double>(sprite.pivotY));
        xml += line;
    }
    xml += "</TextureAtlas>\n";
    return xml;
}

} // namespace

bool PackSheet(std::vector<Sprite>& sprites, std::string const& imagePath, int maxSize, PackedSheet& out,
               std::string& error) {
    // Candidate sizes, smallest area first and squarer before longer, so the choice never depends on luck.
    std::vector<std::pair<int, int>> sizes;
    // Sides double from 64, so a limit of 2048 gives six lengths and 36 sizes. A limit below 64
    // gives none and ends in the overflow error.
    for (int w = 64; w <= maxSize; w *= 2) {
        for (int h = 64; h <= maxSize; h *= 2) {
            sizes.emplace_back(w, h);
        }
    }
    // 256x256 and 128x512 have the same area, 65,536, but side differences of 0 and 384, so the
    // square is tried first. For 128x512 and 512x128 both tests tie, and the stable sort keeps the
    // narrower one first, as generated.
    std::stable_sort(sizes.begin(), sizes.end(), [](auto const& a, auto const& b) {
        long const areaA = static_cast<long>(a.first) * a.second;
        long const areaB = static_cast<long>(b.first) * b.second;
        if (areaA != areaB) {
            return areaA < areaB;
        }
        return std::abs(a.first - a.second) < std::abs(b.first - b.second);
    });
    for (auto const& [width, height] : sizes) {
        // Bottom-left first, then best fit: the first that holds everything wins.
        if (!TryPack(sprites, width, height, STBRP_HEURISTIC_Skyline_BL_sortHeight) &&
            !TryPack(sprites, width, height, STBRP_HEURISTIC_Skyline_BF_sortHeight)) {
            continue;
        }
        out.image = Image(width, height);
        for (Sprite const& sprite : sprites) {
            // Each sprite is bled inside its own margin first, so the margins carry its colour, not a neighbour's.
            Image framed(sprite.image.width + 2 * kSpriteMargin, sprite.image.height + 2 * kSpriteMargin);
            Blit(sprite.image, framed, kSpriteMargin, kSpriteMargin);
            Bleed(framed, kSpriteMargin);
            // Taking the margin off again gives the corner of the packed rectangle, where the
            // framed copy belongs.
            Blit(framed, out.image, sprite.x - kSpriteMargin, sprite.y - kSpriteMargin);
        }
        out.description = Describe(sprites, imagePath, width, height);
        return true;
    }
    // The sum counts margins but not gaps, so it can be below the area of the largest sheet: a
    // single picture 2045 wide needs 2053 and does not fit 2048.
    long area = 0;
    for (Sprite const& sprite : sprites) {
        area += static_cast<long>(sprite.image.width + 2 * kSpriteMargin) * (sprite.image.height + 2 * kSpriteMargin);
    }
    char text[160];
    std::snprintf(text, sizeof text, "the sheet overflows %dx%d: its %zu pictures need %ld pixels", maxSize, maxSize,
                  sprites.size(), area);
    error = text;
    return false;
}

} // namespace content
