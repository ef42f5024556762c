#include "desktop/Icon.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Desktop {

namespace {

struct Colour {
    float r, g, b;
};

constexpr Colour kTileTop{0.98f, 0.62f, 0.25f};
constexpr Colour kTileBottom{0.80f, 0.27f, 0.18f};
constexpr Colour kRing{0.45f, 0.14f, 0.10f};
constexpr Colour kDisc{1.0f, 0.96f, 0.86f};
constexpr int kDiscs = 5;

Colour Mix(Colour a, Colour b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

// Coverage of a pixel by a disc, with one pixel of soft edge so that small sizes stay smooth.
float Cover(float distance, float radius) {
    return std::clamp(radius - distance + 0.5f, 0.0f, 1.0f);
}

uint32_t Pack(Colour c, float alpha) {
    const auto byte = [](float v) { return static_cast<uint32_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
    return byte(alpha) << 24 | byte(c.r) << 16 | byte(c.g) << 8 | byte(c.b);
}

} // namespace

std::vector<uint32_t> DrawIcon(int size) {
    std::vector<uint32_t> pixels(static_cast<std::size_t>(size) * size);
    const float centre = size / 2.0f;
    const float tile = size * 0.48f;
    const float ring = size * 0.27f;
    const float disc = size * 0.085f;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const float px = x + 0.5f - centre;
            const float py = y + 0.5f - centre;
            const float distance = std::hypot(px, py);
            Colour colour = Mix(kTileTop, kTileBottom, static_cast<float>(y) / size);
            // the thin ring the letters sit on
            colour = Mix(colour, kRing, Cover(std::fabs(distance - ring), size * 0.02f) * 0.6f);
            for (int i = 0; i < kDiscs; ++i) {
                const float angle = -std::numbers::pi_v<float> / 2 + i * 2 * std::numbers::pi_v<float> / kDiscs;
                const float dx = px - ring * std::cos(angle);
                const float dy = py - ring * std::sin(angle);
                colour = Mix(colour, kDisc, Cover(std::hypot(dx, dy), disc));
            }
            pixels[static_cast<std::size_t>(y) * size + x] = Pack(colour, Cover(distance, tile));
        }
    }
    return pixels;
}

} // namespace Desktop
