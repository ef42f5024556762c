/*
 * Moves a key-framed sprite through its life and draws it. Simulate advances the clock, turns it
 * into a fraction of the life, has SampleChannels overwrite the state of the channels that hold
 * keys, and then adds acceleration, drag and spin. Render turns the resulting state into a
 * placement, a colour and a frame for the sprite. A channel without keys carries its state from
 * step to step, so motion builds up there, while a keyed one is set afresh from its keys. Start
 * clears the state but leaves the keys.
 */
#include "render/effects/Particle.h"

#include "render/device/Graphics.h"
#include "render/effects/Bezier.h"

#include <algorithm>

namespace {

constexpr float kNearZero = 1.0f / 8388608.0f; // 2^-23

float Mix(float a, float b, float f) {
    return a + (b - a) * f;
}
Vec2 Mix(Vec2 const& a, Vec2 const& b, float f) {
    return a + (b - a) * f;
}
Vec3 Mix(Vec3 const& a, Vec3 const& b, float f) {
    return a + (b - a) * f;
}

// The channel's value at u: its first value before the first key, straight lines between keys, and the last
// pair's line beyond the last key. Two keys at the same time are a step, never a division by zero.
template <typename Key>
auto Sample(QEL::Array<Key> const& keys, float u) {
    // There must be at least one key; SampleChannels tests for that. With fade keys (0, 1), (0.8,
    // 1), (1, 0) and u = 0.9 the first pair is passed over, and the second gives Mix(1, 0, 0.1 /
    // 0.2) = 0.5.
    auto value = keys[0].value;
    for (int i = 0; i + 1 < keys.Count(); ++i) {
        Key const& a = keys[i];
        Key const& b = keys[i + 1];
        if (u < a.time)
            continue;
        const bool last = i + 2 == keys.Count();
        if (u <= b.time || last) {
            const float span = b.time - a.time;
            return span != 0 ? Mix(a.value, b.value, (u - a.time) / span) : b.value;
        }
        value = b.value;
    }
    return value;
}

} // namespace

void Particle::Initialize(VertexBuffer* vb) {
    m_sprite.SetVertexBuffer(vb);
    m_sprite.SetShader(Shader::Texture);
    m_sprite.SetOrigin(Vec2{0.5f, 0.5f});
    m_time = m_duration = m_param = 0;
    m_showDelay = m_immortal = false;
    drag = 0;
    acceleration = Vec3{};
    origin = Vec2{0.5f, 0.5f};
    m_posCurve.InitLinear();
    m_colourCurve.InitLinear();
    m_angleCurve.InitLinear();
    m_scaleCurve.InitLinear();
    m_base = QEL::Transform();
    m_rotation = QEL::Transform();
}

void Particle::Reset() {
    // The keys, the duration and the id stay as they are; Recycle clears those too.
    m_time = m_param = 0;
    position = velocity = acceleration = colour = angle = angularVelocity = Vec3{};
    scale = Vec3{1, 1, 1};
    origin = Vec2{0.5f, 0.5f};
    fade = frame = drag = 0;
    m_showDelay = m_immortal = false;
    for (Parametric* curve : {&m_posCurve, &m_colourCurve, &m_angleCurve, &m_scaleCurve, &m_originCurve})
        curve->InitLinear();
    m_base = QEL::Transform();
    m_rotation = QEL::Transform();
    SetActive(false);
}

void Particle::Recycle() {
    // The qualified name runs this class's Reset even when a derived class overrides it.
    Particle::Reset();
    ClearControls();
    m_sprite = Sprite();
    m_duration = 0;
    m_id = 0;
}

void Particle::Start(float duration, float delay) {
    // Reset has to come first, because it zeroes the clock and switches the particle off. A delay
    // is a negative clock: a delay of 0.05 starts at -0.05, and the life begins when the clock
    // reaches 0.
    Reset();
    m_duration = duration;
    m_time = -delay;
    SetActive(true);
}

void Particle::ClearControls() {
    // Relies on Position being the first and Colour the last value of Channel.
    for (int c = Position; c <= Colour; ++c)
        ClearControls(static_cast<Channel>(c));
}

void Particle::ClearControls(Channel channel) {
    switch (channel) {
    case Position: m_posKeys.RemoveAll(); break;
    case Velocity: m_velKeys.RemoveAll(); break;
    case Angle: m_angleKeys.RemoveAll(); break;
    case Scale: m_scaleKeys.RemoveAll(); break;
    case Origin: m_originKeys.RemoveAll(); break;
    case Fade: m_fadeKeys.RemoveAll(); break;
    case FrameKeys: m_frameKeys.RemoveAll(); break;
    case Colour: m_colourKeys.RemoveAll(); break;
    }
}

void Particle::AddColor(float t, int rgb) {
    // 0xFFD74D becomes (1, 0.843, 0.302).
    const auto bits = static_cast<unsigned>(rgb);
    m_colourKeys.Push({t, Vec3{static_cast<float>((bits >> 16) & 0xFF) / 255,
                               static_cast<float>((bits >> 8) & 0xFF) / 255, static_cast<float>(bits & 0xFF) / 255}});
}

void Particle::SetPath(TBezier<Vec3> const& curve, float step) {
    m_posKeys.RemoveAll();
    Vec3 point;
    // The step must be positive or t would not advance. A step of 0.25 gives keys at 0, 0.25, 0.5
    // and 0.75; the end key is added apart, so the path finishes exactly on the curve's end.
    for (float t = 0; t < 1; t += step) {
        curve.Interpolate(t, point);
        m_posKeys.Push({t, point});
    }
    curve.Interpolate(1, point);
    m_posKeys.Push({1, point});
}

void Particle::SampleChannels() {
    if (!m_posKeys.IsEmpty())
        position = Sample(m_posKeys, m_posCurve.Interpolate(m_param));
    if (!m_velKeys.IsEmpty())
        velocity = Sample(m_velKeys, m_param);
    if (!m_colourKeys.IsEmpty())
        colour = Sample(m_colourKeys, m_colourCurve.Interpolate(m_param));
    if (!m_angleKeys.IsEmpty())
        angle = Sample(m_angleKeys, m_angleCurve.Interpolate(m_param));
    if (!m_scaleKeys.IsEmpty())
        scale = Sample(m_scaleKeys, m_scaleCurve.Interpolate(m_param));
    if (!m_originKeys.IsEmpty())
        origin = Sample(m_originKeys, m_originCurve.Interpolate(m_param));
    if (!m_fadeKeys.IsEmpty())
        fade = Sample(m_fadeKeys, m_param);
    if (!m_frameKeys.IsEmpty())
        frame = Sample(m_frameKeys, m_param);
}

void Particle::Simulate(float dt) {
    if (!IsActive())
        return;
    m_time += dt;
    // The rest of the step still runs after this, so the state ends on the values for the end of
    // the life.
    if ((m_duration > -kNearZero && m_duration < kNearZero) || (m_time >= m_duration && !m_immortal))
        SetActive(false);
    if (m_time < 0 && !m_showDelay)
        return;
    m_param = m_duration != 0 ? std::clamp(m_time / m_duration, 0.0f, 1.0f) : 1.0f;
    SampleChannels();
    for (int i = 0; i < 3; ++i) {
        // Drag pulls against the velocity. At velocity 230, drag 5 and dt 0.02, a is -1150: the
        // position moves 4.6 - 0.23 = 4.37 and the velocity drops to 207. The position is updated
        // first because it needs the velocity from the start of the step.
        const float a = acceleration[i] - velocity[i] * drag;
        position[i] += velocity[i] * dt + a * (dt * dt / 2);
        velocity[i] += a * dt;
        angle[i] += angularVelocity[i] * dt;
    }
}

QEL::Transform Particle::Placement() const {
    QEL::Transform m = m_rotation;
    m.Rotate(Vec3{1, 0, 0}, angle.x);
    m.Rotate(Vec3{0, 1, 0}, angle.y);
    m.Rotate(Vec3{0, 0, 1}, angle.z);
    m.SetTranslation(position);
    m_base.TransformTransform(m);
    return m;
}

unsigned Particle::ColourBytes() const {
    // The fraction is cut off, so 0.5 gives 127. The mask keeps an out-of-range component inside
    // its own byte.
    auto byte = [](float c) { return static_cast<unsigned>(static_cast<int>(c * 255)) & 0xFFu; };
    return 0xFF000000u | byte(colour.x) << 16 | byte(colour.y) << 8 | byte(colour.z);
}

void Particle::Render(Renderer& renderer) {
    if (!IsVisible())
        return;
    Draw(Placement(), scale, fade, static_cast<int>(frame), ColourBytes(), renderer);
}

void Particle::Draw(QEL::Transform const& transform, Vec3 const& drawScale, float opacity, int drawFrame,
                    unsigned color, Renderer& renderer) {
    m_sprite.SetTransform(transform);
    m_sprite.SetOpacity(opacity);
    m_sprite.SetScale(Vec2{drawScale.x, drawScale.y});
    m_sprite.SetFrame(drawFrame);
    m_sprite.SetColor(color);
    m_sprite.Render(renderer);
}
