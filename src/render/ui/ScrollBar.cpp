/*
 * Draws a vertical scroll bar whose thumb shows which part of a longer content is in view. The
 * owner supplies bounds, range and position; Simulate advances the thumb's fade and the moving
 * flag, and Render works out the thumb's length and place anew at each draw. Track and thumb are
 * both a Bar, three stacked pieces of which only the middle one stretches.
 */
#include "render/ui/ScrollBar.h"

#include "render/device/Graphics.h"
#include "render/model/ImageMakers.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr char kPicture[] = "scroll_bar"; // track on the left half, thumb on the right
constexpr float kThumbFadeRate = 6;       // per second, towards fully shown
constexpr float kMovingSeconds = 1;

} // namespace

void ScrollBar::Bar::Initialize(VertexBuffer* vb, AnimationData const& anim) {
    for (int i = 0; i < 3; ++i) {
        m_pieces[i].SetVertexBuffer(vb);
        m_pieces[i].SetAnimation(anim);
        m_pieces[i].SetShader(Shader::Texture);
        m_pieces[i].SetFrame(i);
    }
}

void ScrollBar::Bar::Set(Vec3 const& pos, Vec2 const& size, float opacity) {
    // The ends keep the picture's height. With a cap of 8, a bar 100 high gets a middle of 84;
    // size.y must be at least two caps for the middle not to turn negative.
    const auto cap = static_cast<float>(m_pieces[0].GetAnimation().height);
    m_pieces[0].SetPos(pos);
    m_pieces[0].SetSize(Vec2{size.x, cap});
    m_pieces[1].SetPos(pos + Vec3{0, cap, 0});
    m_pieces[1].SetSize(Vec2{size.x, size.y - 2 * cap});
    m_pieces[2].SetPos(pos + Vec3{0, size.y - cap, 0});
    m_pieces[2].SetSize(Vec2{size.x, cap});
    for (Sprite& piece : m_pieces)
        piece.SetOpacity(opacity);
}

void ScrollBar::Bar::Render(Renderer& renderer) {
    for (Sprite& piece : m_pieces)
        piece.Render(renderer);
}

void ScrollBar::Initialize(VertexBuffer* vb) {
    AnimationData halves = GetAnimResource(kPicture);
    // The picture is cut twice: into two columns for track and thumb, then each column into three
    // rows for the pieces.
    halves.InitFrames(2, 2, 1);
    AnimationData track = halves.GetFrameAnim(0);
    AnimationData thumb = halves.GetFrameAnim(1);
    track.InitFrames(3, 1, 3);
    thumb.InitFrames(3, 1, 3);
    m_track.Initialize(vb, track);
    m_thumb.Initialize(vb, thumb);
    m_rangeMin = m_rangeMax = 0;
    m_pos = 0;
    m_moving = 0;
    m_movingTime = 0;
    m_opacity = 1;
    m_thumbAlpha = 0;
}

void ScrollBar::SetBounds(float x, float y, float width, float height) {
    m_x = x;
    m_y = y;
    m_width = width;
    m_height = height;
}

void ScrollBar::SetRange(float min, float max) {
    m_rangeMin = min;
    m_rangeMax = max;
}

void ScrollBar::SetScrollPos(float pos) {
    // Only a change of whole units counts as movement: 10.2 to 10.9 does not, 10.9 to 11 does.
    // Each such change restarts the timer.
    if (std::trunc(pos) != std::trunc(m_pos)) {
        m_moving = 1;
        m_movingTime = 0;
    }
    // Kept unclamped, since Render shortens the thumb by the distance scrolled past an end.
    m_pos = pos;
}

void ScrollBar::Simulate(float dt) {
    m_movingTime += dt;
    // Closes a share of the remaining gap, so the fade slows as it nears 1: a step of 1/60 s
    // covers a tenth of it.
    m_thumbAlpha += (1 - m_thumbAlpha) * kThumbFadeRate * dt;
    if (m_moving && m_movingTime > kMovingSeconds) {
        m_moving = 0;
        m_movingTime = 0;
    }
}

void ScrollBar::Render(Renderer& renderer) {
    m_shown = false;
    const float h = m_height;
    // The furthest scroll position, where the content's end meets the bar's end.
    const float span = m_rangeMax - h;
    // Also keeps the division for the thumb's place below from having a zero divisor.
    if (span <= m_rangeMin)
        return; // the content fits
    const float q = std::clamp(m_pos, m_rangeMin, span);
    const float over = std::fabs(m_pos - q);
    // With h 200 and a range of 0 to 1000 the thumb is 40000 / 1000 = 40 long; scrolled 50 past an
    // end it is about 38, before the minimum applies.
    float thumb = h * h / std::fabs(m_rangeMax - m_rangeMin + over);
    if (thumb < kMinThumb)
        thumb = kMinThumb;
    else if (thumb >= h)
        return;
    m_shown = true;
    m_track.Set(Vec3{m_x, m_y, 0}, Vec2{m_width, h}, m_opacity);
    m_track.Render(renderer);
    // Maps the position onto the room the thumb leaves free: in that example, position 400 of 800
    // gives 0.5 * 160 = 80.
    const float along = (q - m_rangeMin) / (span - m_rangeMin) * (h - thumb);
    m_thumb.Set(Vec3{m_x, m_y + along, 0}, Vec2{m_width, thumb}, m_opacity * m_thumbAlpha);
    m_thumb.Render(renderer);
}
