// A key-framed sprite: position, velocity, colour, rotation, scale, opacity and frame follow timed keys over the
// particle's life (0 at its start, 1 at its end), with a little physics (acceleration, drag, spin) on top.
//
//     Particle* p = m_pool.GetInactive();
//     if (!p) return;                              // the pool is used up: skip this spawn
//     p->Start(0.9f, 0.05f);                       // life and start delay; clears the physical state
//     p->ClearControls();
//     p->AddFade(0, 1); p->AddFade(0.8f, 1); p->AddFade(1, 0);
//     p->AddColor(0, 0xFFD74D);
//     p->position = centre;
//     p->velocity = direction * 230.0f;
//     p->drag = 5;
//
// A particle with no fade key is invisible and one with no colour key is black: spawners give both. Keys of one
// channel are expected in ascending time; two keys at the same time make a step. Plain value type; main thread.
#pragma once

#include "core/containers/Array.h"
#include "core/math/Parametric.h"
#include "core/math/Transform.h"
#include "core/math/Vector.h"
#include "render/draw/Sprite.h"
#include "render/effects/Effect.h"

template <typename P>
class TBezier;

class Particle : public Effect {
public:
    struct V1 {
        float time;
        float value;
    };
    struct V2 {
        float time;
        Vec2 value;
    };
    struct V3 {
        float time;
        Vec3 value;
    };
    enum Channel : int {
        Position = 0,
        Velocity = 1,
        Angle = 2,
        Scale = 3,
        Origin = 4,
        Fade = 5,
        FrameKeys = 6,
        Colour = 7
    };

    Particle() = default;
    ~Particle() override = default;

    void Render(Renderer& renderer) override;
    void Simulate(float dt) override;
    void Frame() override {}

    virtual void Initialize(VertexBuffer* vb);
    // Back to the state of a new particle, its keys emptied; their memory is kept for the next spawns.
    virtual void Recycle();
    virtual void Start(float duration, float delay);
    virtual void Reset();
    virtual void Draw(QEL::Transform const& transform, Vec3 const& drawScale, float opacity, int drawFrame,
                      unsigned color, Renderer& renderer);

    void ClearControls();
    void ClearControls(Channel channel);
    void AddPos(float t, Vec3 const& value) { m_posKeys.Push({t, value}); }
    void AddVel(float t, Vec3 const& value) { m_velKeys.Push({t, value}); }
    void AddAngle(float t, Vec3 const& radians) { m_angleKeys.Push({t, radians}); }
    void AddScale(float t, Vec3 const& value) { m_scaleKeys.Push({t, value}); }
    void AddOrigin(float t, Vec2 const& value) { m_originKeys.Push({t, value}); }
    void AddFade(float t, float opacity) { m_fadeKeys.Push({t, opacity}); }
    void AddFrame(float t, float value) { m_frameKeys.Push({t, value}); }
    // rgb is 0xRRGGBB.
    void AddColor(float t, int rgb);
    // Position keys sampled from a curve every `step` of the life, and at its end.
    void SetPath(TBezier<Vec3> const& curve, float step);
    void SetPosFunc(Parametric const& curve) { m_posCurve = curve; }
    void SetColorFunc(Parametric const& curve) { m_colourCurve = curve; }
    void SetAngleFunc(Parametric const& curve) { m_angleCurve = curve; }
    void SetScaleFunc(Parametric const& curve) { m_scaleCurve = curve; }

    void SetTransform(QEL::Transform const& transform) { m_base = transform; }
    QEL::Transform const& GetTransform() const { return m_base; }
    void SetRotation(QEL::Transform const& rotation) { m_rotation = rotation; }
    void ShowDelay(bool on) { m_showDelay = on; }
    void SetImmortal(bool on) { m_immortal = on; }
    void SetId(int id) { m_id = id; }
    int GetId() const { return m_id; }
    float GetTime() const { return m_time; }
    float GetParam() const { return m_param; }
    Sprite& GetSprite() { return m_sprite; }
    Sprite const& GetSprite() const { return m_sprite; }
    AnimationData const& GetAnim() const { return m_sprite.GetAnimation(); }
    void SetShader(int shader) { m_sprite.SetShader(shader); }
    void SetAnimation(AnimationData const& anim) { m_sprite.SetAnimation(anim); }
    bool IsVisible() const { return IsActive() && (m_time >= 0 || m_showDelay); }

    // The physical state; spawners write it after Start.
    Vec3 position;
    Vec3 velocity;
    Vec3 acceleration;
    Vec3 colour;
    Vec3 angle;
    Vec3 angularVelocity;
    Vec3 scale{1, 1, 1};
    Vec2 origin{0.5f, 0.5f};
    float fade = 0;
    float frame = 0;
    float drag = 0;

protected:
    // The placement of the latest step: spin, then position, then the base transform.
    QEL::Transform Placement() const;
    // 0xFF000000 | the colour state in bytes.
    unsigned ColourBytes() const;

private:
    void SampleChannels();

    Sprite m_sprite;
    QEL::Array<V3> m_posKeys;
    QEL::Array<V3> m_velKeys;
    QEL::Array<V3> m_colourKeys;
    QEL::Array<V3> m_angleKeys;
    QEL::Array<V3> m_scaleKeys;
    QEL::Array<V2> m_originKeys;
    QEL::Array<V1> m_fadeKeys;
    QEL::Array<V1> m_frameKeys;
    Parametric m_posCurve;
    Parametric m_colourCurve;
    Parametric m_angleCurve;
    Parametric m_scaleCurve;
    Parametric m_originCurve;
    QEL::Transform m_base;
    QEL::Transform m_rotation;
    float m_time = 0;
    float m_duration = 0;
    float m_param = 0;
    int m_id = 0;
    bool m_showDelay = false;
    bool m_immortal = false;
};
