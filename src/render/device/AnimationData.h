#pragma once

// One frame grid of a texture: where frame 0 lies (u, v, du, dv), the size of a frame in pixels, and how the
// frames are laid out across and down. Sprites, meshes, boxes and effects all draw from one.
//
// Frame f lies in column f mod across (column 0 unless across > 1) and row (f / across) mod down (row 0
// unless down > 1). Plain data; the texture is borrowed.

#include <cstdint>

class ITexture;

struct AnimationData {
    /// The size frames are reckoned against when there is no texture.
    static constexpr int kSizeWithoutTexture = 32;

    ITexture* texture = nullptr;
    float u = 0, v = 0, du = 0, dv = 0;
    float ox = 0, oy = 0;
    std::int32_t width = 0, height = 0;
    std::int32_t frames = 0, framesX = 0, framesY = 0;

    /// Frame 0 at pixel (x, y) of `texture` (taken as 32 x 32 when null), frames of width x height.
    void Initialize(ITexture* texture, int x, int y, int width, int height, int frames, int across, int down);
    /// Cuts the current rectangle into a grid of across x down frames.
    void InitFrames(int frames, int across, int down);
    /// A single-frame copy showing frame `frame`.
    AnimationData GetFrameAnim(int frame) const;
    int Column(int frame) const { return framesX > 1 ? frame % framesX : 0; }
    int Row(int frame) const { return framesY > 1 && framesX > 0 ? frame / framesX % framesY : 0; }
    float GetU(int frame) const { return u + static_cast<float>(Column(frame)) * du; }
    float GetV(int frame) const { return v + static_cast<float>(Row(frame)) * dv; }
};
