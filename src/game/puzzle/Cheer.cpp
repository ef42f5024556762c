/*
 * Shows a banner with a caption that springs in, stays briefly and leaves by itself. InitWord
 * builds the layouts and motion tracks and sets the clock, Simulate moves the group and switches
 * from Shown to Leaving, and Render picks the tracks for that state by the same clock. The layouts
 * form a chain from caption to banner to group to the element itself, so their motions combine.
 */
#include "game/puzzle/Cheer.h"

#include "core/math/Parametric.h"
#include "core/sound/Sound.h"
#include "core/sound/SoundIds.h"
#include "core/system/FrameTime.h"
#include "render/device/Graphics.h"
#include "render/model/ImageMakers.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr float kCaptionRise = 8;
constexpr float kGrowTo = 1.3f;
constexpr unsigned kBlack = 0xff000000;

ParamAnim Track(Vec3 const& from, Vec3 const& to, float start, float end) {
    return ParamAnim(from, to, start, end);
}

ParamAnim Spring(Vec3 const& from, Vec3 const& to, float start, float end, float stiffness, float damping) {
    ParamAnim a(from, to, start, end);
    a.curve.InitDiffAccel(stiffness, 0, damping, kSimulationStep);
    return a;
}

ParamAnim Fade(float from, float to, float start, float end) {
    return ParamAnim(from, to, start, end);
}

constexpr Vec3 kOne{1, 1, 1};

// Modulates a white flash towards the plain picture: the colour added on top fades from white to black.
unsigned FlashColour(float f) {
    // Each channel adds 255 at f = 0, 127 at 0.5 and nothing at 1; the clamp keeps other values of
    // f within a byte.
    const auto c = static_cast<unsigned>(std::clamp(255 * (1 - f), 0.0f, 255.0f));
    return 0xff000000u | (c << 16) | (c << 8) | c;
}

void SetUp(UIBit<Sprite>& bit, char const* name, int frame) {
    bit.SetVertexBuffer(VB::pGameVB);
    bit.SetAnimation(GetAnimResource(name));
    bit.SetShader(Shader::TextureAddColour);
    bit.SetColor(kBlack);
    bit.SetFrame(frame);
    AnimationData const& a = bit.GetAnimation();
    // The size comes from the picture, so the animation has to be set before this.
    bit.layout = Layout(QEL::Transform(), {0.5f, 0.5f}, {static_cast<float>(a.width), static_cast<float>(a.height)});
}

} // namespace

void Cheer::Anim::Draw(float t, UIBit<Sprite>& bit, Renderer& renderer) const {
    bit.layout.offset = position.Interpolate<Vec3>(t);
    bit.layout.scale = scale.Interpolate<Vec3>(t);
    bit.layout.opacity = opacity.Interpolate<float>(t);
    // Rebuilt from identity at each call, or the rotation would add up from frame to frame.
    bit.baseTransform.Identity();
    bit.baseTransform.RotateZ(rotation.Interpolate<float>(t));
    bit.Render(renderer);
}

void Cheer::InitWord(int index, Vec3 const& pos, float delay) {
    RemoveChildren();
    // An index outside the range takes the nearest frame instead.
    const int frame = std::clamp(index, 0, kFrames - 1);
    SetUp(m_banner, "cheer_banner", frame);
    SetUp(m_caption, "cheer_text", frame);
    const Vec2 size = m_banner.layout.size;
    Layout& l = GetLayout();
    l = Layout(QEL::Transform(), {0.5f, 0.5f}, size);
    l.transform.SetTranslation(pos);
    m_group = Layout(QEL::Transform(), {0.5f, 0.5f}, size);
    // The parent links point into this object, so a copy or move would leave them aimed at the old
    // one.
    m_group.parent = &l;
    m_group.opacity = 0;
    m_banner.layout.parent = &m_group;
    m_caption.layout.parent = &m_banner.layout;
    m_caption.layout.SetPos({0, -kCaptionRise, 0}, {0.5f, 0.5f});

    // Track times are seconds on m_time's clock: the banner starts at 0 and the caption follows at
    // 0.1.
    m_bannerIn = {
        Spring({0, 32, 0}, {}, 0, 1, 10, 6), Spring({0.75f, 1.25f, 1}, kOne, 0, 1.5f, 4, 2), {}, Fade(0, 1, 0, 0.1f)};
    ParamAnim squash = Track(kOne, kOne, 0, 0.2f);
    squash.curve.InitFunc([](float x) { return Curve_bezierX(x, {0.75f, -1}, {1, 1}); }, kSimulationStep);
    m_bannerOut = {Track({}, {0, -12, 0}, 0.075f, 0.3f), squash, {}, Fade(1, 0, 0.2f, 0.3f)};
    m_captionIn = {Spring({0, 32, 0}, {}, 0.1f, 1, 4, 3),
                   Spring({0.5f, 0.5f, 0.5f}, kOne, 0.1f, 1, 4, 3),
                   {},
                   Fade(0, 1, 0.1f, 0.15f)};
    m_captionOut = {Track({}, {0, -24, 0}, 0.15f, 0.3f), Track(kOne, kOne, 0.075f, 0.2f), {}, Fade(1, 0, 0.2f, 0.3f)};
    m_state = Shown;
    // Negative time is the wait: with a delay of 0.5, nothing moves, sounds or draws for the first
    // half second.
    m_time = -delay;
    m_life = 1;
    m_sounded = false;
}

void Cheer::Open(UIElement* parent) {
    UIElement::Open(parent);
    m_progressIn = m_progressGroup = 0;
}

// The clock restarts because the leaving tracks count from zero. A second call while leaving
// changes nothing, so the exit is not begun again.
void Cheer::Stop() {
    if (m_state == Shown) {
        m_state = Leaving;
        m_time = 0;
    }
}

void Cheer::Simulate(float dt) {
    m_time += dt;
    if (m_time <= 0)
        return;
    Layout& l = GetLayout();
    if (m_state == Shown) {
        // The sound waits until the delay has passed, and the flag keeps it to one per InitWord.
        if (!m_sounded) {
            Sound::PostEvent(Sfx::Cheer);
            m_sounded = true;
        }
        m_progressIn = std::clamp((m_time - 0.1f) / 0.45f, 0.0f, 1.0f);
        m_progressGroup = std::clamp(m_time / 0.55f, 0.0f, 1.0f);
        if (m_time > 0.45f)
            for (int c = 0; c < 2; ++c)
                l.scale[c] += (kGrowTo - l.scale[c]) * 20 * dt;
        const float c = Curve_bezierX(m_progressGroup, {0.25f, 1.65f}, {0.5f, 1});
        const float s = 0.7f + 0.3f * c;
        // Narrows the width only and dies out by 0.55 seconds: at a group progress of 0.2 it is
        // 0.3 * 0.64 * 1 = 0.192.
        const float wobble =
            0.3f * (1 - m_progressGroup) * (1 - m_progressGroup) * std::sin(7.853982f * m_progressGroup);
        m_group.scale = Vec3{s - wobble, s, 1};
        m_group.opacity = 1 - (1 - m_progressIn) * (1 - m_progressIn);
        m_group.offset = Vec3{0, 16 * (1 - c), 0};
        // The flash fades quickly: at half progress f is 0.9375, which leaves 15 of 255 per
        // channel.
        m_banner.SetColor(FlashColour(1 - std::pow(1 - m_progressGroup, 4.0f)));
        if (m_time > m_life)
            Stop();
        return;
    }
    // Both values run back from 1 to 0 in 0.25 seconds, the group's 0.05 later, so it reaches zero
    // at 0.3, when the element closes.
    m_progressIn = 1 - std::clamp(4 * m_time, 0.0f, 1.0f);
    m_progressGroup = 1 - std::clamp(4 * (m_time - 0.05f), 0.0f, 1.0f);
    const float k = Curve_bezierX(1 - m_progressGroup, {0.6f, -0.75f}, {1, 1});
    const float s = 1 + 0.1f * k;
    m_group.scale = Vec3{s, s, s};
    m_group.opacity = std::clamp(1 - (1 - m_progressGroup) * (1 - m_progressGroup), 0.0f, 1.0f);
    if (m_time >= 0.3f)
        Close();
}

void Cheer::Render(Renderer& renderer) {
    if (m_time <= 0)
        return;
    // The banner is drawn first: its Draw sets the layout the caption hangs from, and the caption
    // has to lie on top.
    const bool leaving = m_state == Leaving;
    (leaving ? m_bannerOut : m_bannerIn).Draw(m_time, m_banner, renderer);
    (leaving ? m_captionOut : m_captionIn).Draw(m_time, m_caption, renderer);
}
