// The bar beside a scrolling list: a track the height of the view and a thumb that shows where the visible part
// lies in the content. Both are three-piece bars (cap, stretched middle, cap) cut from one picture.
//
//     m_bar.Initialize(VB::pMenuVB);
//     m_bar.SetBounds(250, -400, 12, 800);      // the track's corner and size
//     m_bar.SetRange(0, contentHeight);
//     ...
//     m_bar.SetScrollPos(m_scroll.GetPos());    // each step
//     m_bar.Simulate(dt);
//     m_bar.Render(renderer);                   // nothing when the content fits
//
// Ownership: the buffer is borrowed. Thread: main thread. Failure: without the "scroll_bar" picture nothing shows.
#pragma once

#include "core/math/Vector.h"
#include "render/device/AnimationData.h"
#include "render/draw/RenderNode.h"
#include "render/draw/Sprite.h"

class VertexBuffer;

class ScrollBar : public RenderNode {
public:
    static constexpr float kMinThumb = 128;

    // A cap, a middle stretched to the length, a cap: running from its position towards larger y.
    class Bar {
    public:
        void Initialize(VertexBuffer* vb, AnimationData const& anim);
        void Set(Vec3 const& pos, Vec2 const& size, float opacity);
        void Render(Renderer& renderer);
        Sprite const& GetPiece(int i) const { return m_pieces[i]; }

    private:
        Sprite m_pieces[3];
    };

    void Initialize(VertexBuffer* vb);
    void SetBounds(float x, float y, float width, float height);
    void SetRange(float min, float max);
    void SetScrollPos(float pos);
    void SetOpacity(float opacity) { m_opacity = opacity; }
    void Simulate(float dt);
    void Render(Renderer& renderer) override;

    Bar const& GetTrack() const { return m_track; }
    Bar const& GetThumb() const { return m_thumb; }
    // Whether the last Render drew the bar.
    bool IsShown() const { return m_shown; }

private:
    Bar m_track;
    Bar m_thumb;
    float m_x = 0, m_y = 0, m_width = 0, m_height = 0;
    float m_rangeMin = 0, m_rangeMax = 0;
    float m_pos = 0;
    float m_opacity = 1;
    float m_thumbAlpha = 0;
    int m_moving = 0;
    float m_movingTime = 0;
    bool m_shown = false;
};
