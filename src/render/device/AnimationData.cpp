/*
 * Turns pixel rectangles into texture coordinates and steps through the frames of a grid.
 * Initialize takes the size of one frame, whereas InitFrames divides the rectangle already held,
 * so calling it twice cuts the frames smaller again.
 */
#include "render/device/AnimationData.h"

#include "render/device/Texture.h"

void AnimationData::Initialize(ITexture* t, int x, int y, int w, int h, int count, int across, int down) {
    const float tw = static_cast<float>(t ? t->GetWidth() : kSizeWithoutTexture);
    const float th = static_cast<float>(t ? t->GetHeight() : kSizeWithoutTexture);
    texture = t;
    // A texture that failed to load has no size; its frames then stay empty instead of dividing by zero.
    u = tw > 0 ? static_cast<float>(x) / tw : 0;
    v = th > 0 ? static_cast<float>(y) / th : 0;
    du = tw > 0 ? static_cast<float>(w) / tw : 0;
    dv = th > 0 ? static_cast<float>(h) / th : 0;
    ox = oy = 0;
    width = w;
    height = h;
    frames = count;
    framesX = across;
    framesY = down;
}

void AnimationData::InitFrames(int count, int across, int down) {
    if (across > 0) {
        // The pixel size loses its remainder but du does not: 100 pixels across 3 give a width of
        // 33 and a full third of du.
        width /= across;
        du /= static_cast<float>(across);
    }
    if (down > 0) {
        height /= down;
        dv /= static_cast<float>(down);
    }
    frames = count;
    framesX = across;
    framesY = down;
}

AnimationData AnimationData::GetFrameAnim(int frame) const {
    AnimationData one = *this;
    // Frame 5 of a 4 x 2 grid lies in column 1, row 1.
    one.u = GetU(frame);
    one.v = GetV(frame);
    one.frames = one.framesX = one.framesY = 1;
    return one;
}
