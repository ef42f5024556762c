// A picture in memory as the content builder handles it: 8-bit RGBA rows, straight (not premultiplied) alpha.
//
// The game samples its textures with linear filtering and straight alpha, so a transparent pixel still adds its
// colour to the edge of a sprite. `Bleed` gives every transparent pixel near a drawn one that neighbour's colour, so
// edges keep their own colour instead of darkening towards black. Encoding is deterministic: the same pixels always
// give the same bytes.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace content {

// The compression of the pack's PNG files: near the smallest, at half the time of the very smallest.
constexpr int kPngLevel = 6;

struct Image {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels; // width * height * 4 bytes, R G B A

    Image() = default;
    Image(int w, int h) : width(w), height(h), pixels(static_cast<std::size_t>(w) * h * 4, 0) {}

    std::uint8_t* At(int x, int y) { return &pixels[(static_cast<std::size_t>(y) * width + x) * 4]; }
    std::uint8_t const* At(int x, int y) const { return &pixels[(static_cast<std::size_t>(y) * width + x) * 4]; }
};

// Copies `source` into `target` with its top-left corner at (x, y); the caller keeps it inside.
void Blit(Image const& source, Image& target, int x, int y);

// Spreads the colour of drawn pixels into fully transparent ones, `passes` pixels deep; alpha is not changed.
void Bleed(Image& image, int passes);

// True when every pixel is fully opaque.
bool IsOpaque(Image const& image);

// Encodes as PNG (RGBA, or RGB when opaque) or as baseline JPEG of the given quality (opaque pictures only).
// `level` is zlib's: 1 is fastest, 9 smallest.
bool EncodePng(Image const& image, std::vector<std::uint8_t>& out, std::string& error, int level = kPngLevel);
bool EncodeJpeg(Image const& image, int quality, std::vector<std::uint8_t>& out, std::string& error);

bool IsPowerOfTwo(int value);

} // namespace content
