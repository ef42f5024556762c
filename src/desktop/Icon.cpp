#include "desktop/Icon.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Desktop {

namespace {

// The picture is laid out on a 256-unit square, as the installed icon is (content/desktop/quillory.svg).
constexpr float kUnits = 256.0f;

struct Colour {
    float r, g, b;
};

constexpr Colour kSkyTop{0.071f, 0.227f, 0.353f};
constexpr Colour kSkyMiddle{0.090f, 0.396f, 0.478f};
constexpr Colour kSkyBottom{0.235f, 0.616f, 0.584f};
constexpr Colour kGlow{1.0f, 0.953f, 0.788f};
constexpr Colour kVane{0.984f, 0.953f, 0.863f};
constexpr Colour kVaneShade{0.925f, 0.843f, 0.659f};
constexpr Colour kShaft{0.761f, 0.486f, 0.063f};
constexpr Colour kGoldTop{1.0f, 0.894f, 0.541f};
constexpr Colour kGoldBottom{0.941f, 0.655f, 0.133f};
constexpr Colour kTileEdge{0.761f, 0.486f, 0.063f};
constexpr Colour kLetter{0.400f, 0.216f, 0.153f};
constexpr Colour kShadow{0.0f, 0.0f, 0.0f};

struct Point {
    float x, y;
};

Colour Mix(Colour a, Colour b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

// Coverage of a pixel by a shape, from its signed distance in pixels, with one pixel of soft edge.
float Cover(float distance) {
    return std::clamp(0.5f - distance, 0.0f, 1.0f);
}

// The point in the frame of a shape placed at `centre` and turned by `degrees` (clockwise, y down).
Point Local(Point p, Point centre, float degrees) {
    const float a = degrees * std::numbers::pi_v<float> / 180.0f;
    const float dx = p.x - centre.x, dy = p.y - centre.y;
    return {std::cos(a) * dx + std::sin(a) * dy, -std::sin(a) * dx + std::cos(a) * dy};
}

float RoundedBox(Point p, Point centre, float halfWidth, float halfHeight, float radius) {
    const float qx = std::fabs(p.x - centre.x) - halfWidth + radius;
    const float qy = std::fabs(p.y - centre.y) - halfHeight + radius;
    return std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f)) + std::min(std::max(qx, qy), 0.0f) - radius;
}

float Segment(Point p, Point a, Point b) {
    const float bx = b.x - a.x, by = b.y - a.y;
    const float t = std::clamp(((p.x - a.x) * bx + (p.y - a.y) * by) / (bx * bx + by * by), 0.0f, 1.0f);
    return std::hypot(p.x - a.x - bx * t, p.y - a.y - by * t);
}

// Near enough a true distance for an ellipse this round.
float Ellipse(Point p, Point centre, float rx, float ry) {
    const float nx = (p.x - centre.x) / rx, ny = (p.y - centre.y) / ry;
    return (std::hypot(nx, ny) - 1.0f) * std::min(rx, ry);
}

uint32_t Pack(Colour c, float alpha) {
    const auto byte = [](float v) { return static_cast<uint32_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
    return byte(alpha) << 24 | byte(c.r) << 16 | byte(c.g) << 8 | byte(c.b);
}

// The quill of the title screen, leaning right. `unit` is the size of one layout unit in pixels.
Colour DrawQuill(Colour colour, Point p, float unit) {
    constexpr float kScale = 0.78f;
    const Point q = Local(p, {150, 104}, 28);
    const Point local{q.x / kScale, q.y / kScale};
    const float pixel = unit * kScale;
    const float vane = Ellipse(local, {4, -12}, 40, 108) * pixel;
    colour = Mix(colour, local.x > 0 ? kVaneShade : kVane, Cover(vane));
    const float shaft = (Segment(local, {0, -112}, {-4, 150}) - 2.5f) * pixel;
    return Mix(colour, kShaft, Cover(shaft));
}

// The gold letter tile with its Q, drawn as a ring and a tail.
Colour DrawTile(Colour colour, Point p, float unit) {
    const Point local = Local(p, {78, 178}, -8);
    colour = Mix(colour, kShadow, 0.3f * Cover(RoundedBox(local, {0, 7}, 44, 45, 18) * unit));
    colour = Mix(colour, kTileEdge, Cover(RoundedBox(local, {0, 5}, 44, 45, 18) * unit));
    const Colour gold = Mix(kGoldTop, kGoldBottom, std::clamp((local.y + 50) / 90, 0.0f, 1.0f));
    colour = Mix(colour, gold, Cover(RoundedBox(local, {0, -5}, 44, 45, 18) * unit));
    const float ring = (std::fabs(std::hypot(local.x, local.y + 6) - 22) - 5.5f) * unit;
    const float tail = (Segment(local, {8, 4}, {24, 20}) - 5.5f) * unit;
    return Mix(colour, kLetter, Cover(std::min(ring, tail)));
}

} // namespace

std::vector<uint32_t> DrawIcon(int size) {
    std::vector<uint32_t> pixels(static_cast<std::size_t>(size) * size);
    const float unit = size / kUnits;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const Point p{(x + 0.5f) / unit, (y + 0.5f) / unit};
            const float down = p.y / kUnits;
            Colour colour = down < 0.55f ? Mix(kSkyTop, kSkyMiddle, down / 0.55f)
                                         : Mix(kSkyMiddle, kSkyBottom, (down - 0.55f) / 0.45f);
            const float glow = std::max(0.0f, 1.0f - std::hypot(p.x - 150, p.y - 98) / 92);
            colour = Mix(colour, kGlow, 0.44f * glow);
            colour = DrawQuill(colour, p, unit);
            colour = DrawTile(colour, p, unit);
            const float alpha = Cover(RoundedBox(p, {128, 128}, 120, 120, 52) * unit);
            pixels[static_cast<std::size_t>(y) * size + x] = Pack(colour, alpha);
        }
    }
    return pixels;
}

} // namespace Desktop
