/*
 * Lays out, tracks and draws a round button, and draws a bobbing badge with a clock of its own. An
 * Init call picks the picture; Open then sizes the pieces from it and hangs them on the button's
 * layout, so the two must run in that order. ProcessMessage turns a touch into a world point and
 * hands it to Track, which keeps the press state that the screen polls. Simulate advances the
 * clocks for the dip, the glow and the sparkles; Render derives scale, angle and offset from them
 * and then puts the layout back.
 */
#include "game/puzzle/GameButton.h"

#include "core/input/Fingers.h"
#include "core/math/Camera.h"
#include "core/math/Parametric.h"
#include "core/math/Scalar.h"
#include "core/sound/Sound.h"
#include "core/sound/SoundIds.h"
#include "core/system/RNG.h"
#include "game/theme/Theme.h"
#include "render/device/Graphics.h"
#include "render/model/ImageMakers.h"

#include <algorithm>
#include <cmath>

float gGameButtonParam = 1;

namespace {

constexpr unsigned kGlowColour = 0xff57ceff;
constexpr float kPushDown = 6;
constexpr float kDisabledOpacity = 0.5f;
constexpr float kWiggleAngle = 0.10995574f; // 6.3 degrees
constexpr float kWigglePeriod = 2.75f;
constexpr float kWiggleTime = 1.75f;
// Sparkles live one second at most, so about eight fly at once, well inside the pool of kSparkles.
constexpr float kSparklesPerSecond = 8;
constexpr Vec3 kPriceOffset{-4, 38, 0};

void SetUpSprite(Sprite& s, AnimationData const& anim, int shader) {
    s.SetVertexBuffer(VB::pGameVB);
    s.SetShader(shader);
    s.SetAnimation(anim);
    s.SetColor(0xff000000);
}

} // namespace

// Leaves the price tag without a shader. InitHint gives it one, and has to do so after
// InitPicture, which runs this.
void GameButton::Initialize() {
    RemoveAllRenderObjects();
    SetUpSprite(m_icon, AnimationData{}, Shader::Texture);
    SetUpSprite(m_price, GetAnimResource("hint_price"), Shader::None);
    m_free = false;
    m_clock = 0;
    m_sparkling = false;
    m_enabled = true;
}

void GameButton::InitPicture(int pictureIndex) {
    Initialize();
    m_pictureIndex = pictureIndex;
    AnimationData const& anim = Theme::GetAnim(pictureIndex);
    m_icon.SetAnimation(anim);
    Layout& l = GetLayout();
    l.transform.Identity();
    l.origin = {0.5f, 0.5f};
    l.size = {static_cast<float>(anim.width), static_cast<float>(anim.height)};
}

void GameButton::InitHint() {
    InitPicture(Theme::Pic::HintButton);
    m_price.SetShader(Shader::Texture);
}

// Can be called every frame, since nothing happens unless the state changes. The test relies on
// Initialize setting m_free to false together with the "hint_price" tag.
void GameButton::ShowFree(bool free) {
    if (free == m_free)
        return;
    m_free = free;
    // Both tags have one size, so the tag keeps its place.
    m_price.SetAnimation(GetAnimResource(free ? "hint_price_free" : "hint_price"));
}

void GameButton::InitShuffle() {
    InitPicture(Theme::Pic::ShuffleButton);
}

void GameButton::InitAsk() {
    InitPicture(Theme::Pic::AskButton);
}

void GameButton::InitAd() {
    InitPicture(Theme::Pic::PotButton);
}

// The parts keep pointers to this button's layout, so the object must stay where it is afterwards.
// Opening enables the button again, so Enable(false) belongs after it; m_sparkling is kept.
void GameButton::Open(UIElement* parent) {
    UIElement::Open(parent);
    Layout& l = GetLayout();
    l.SetPos(l.GetPos(l.origin), l.origin);
    AnimationData const& anim = m_icon.GetAnimation();
    m_icon.layout =
        Layout(QEL::Transform(), {0.5f, 0.5f}, {static_cast<float>(anim.width), static_cast<float>(anim.height)});
    m_icon.layout.parent = &l;
    m_icon.layout.SetPos(l.GetLocal({0.5f, 0.5f}), {0.5f, 0.5f});
    AnimationData const& price = m_price.GetAnimation();
    m_price.layout =
        Layout(QEL::Transform(), {0.5f, 0.5f}, {static_cast<float>(price.width), static_cast<float>(price.height)});
    m_price.layout.parent = &m_icon.layout;
    m_price.layout.SetPos(kPriceOffset, {0.5f, 0.5f});
    m_glow = m_icon;
    m_glow.layout.opacity = 0;
    m_glow.SetShader(Shader::TextureGlow);
    m_glow.SetColor(kGlowColour);
    m_sparkles.Refill(kSparkles);
    const AnimationData sparkle = GetAnimResource("sparkles");
    for (int i = 0; i < kSparkles; ++i) {
        Particle& p = m_sparkles.GetItem(i);
        p.Initialize(VB::pGameVB);
        p.SetAnimation(sparkle);
        p.SetShader(Shader::ColourMaskGlow);
    }
    m_pressState = Idle;
    m_pressed = 0;
    m_pressOffset = Vec3{};
    // One is the end of the pulse, so no glow plays until Glow sets it to 0.
    m_glowTime = 1;
    m_sparkleAcc = 0;
    m_enabled = true;
}

Vec3 GameButton::GetCentre() const {
    const Layout world = GetLayout().GetTransformed();
    return world.GetPos({0.5f, 0.5f});
}

int GameButton::ProcessMessage(InputMessage const& msg) {
    const Vec3 p = gUICam.ScreenToWorld(static_cast<float>(msg.x), static_cast<float>(msg.y));
    return Track(msg.type, p, IsAnyFingerDown());
}

// m_pressed goes up at the touch and is settled at the lift: it stays 1 inside and drops to 0
// outside. Sliding off and back before lifting still counts as a tap.
int GameButton::Track(int type, Vec3 const& p, bool anyFingerDown) {
    if (!m_enabled) {
        m_pressState = Disabled;
        return 0;
    }
    const Layout world = GetLayout().GetTransformed();
    const bool inside = world.Contains(p);
    if (type == InputMessage::TouchPressed && inside) {
        m_pressState = FingerDown;
        m_pressed = 1;
        m_pressOffset = Vec3{0, kPushDown, 0};
    }
    if (type == InputMessage::TouchReleased && m_pressState == FingerDown) {
        m_pressed = inside ? 1 : 0;
        if (inside)
            Sound::PostEvent(Sfx::ButtonClick);
    }
    // Comes after the release test, which still needs to see FingerDown.
    if (!anyFingerDown)
        m_pressState = Idle;
    return m_pressState == FingerDown ? 1 : 0;
}

void GameButton::Bump() {
    m_pressOffset = Vec3{0, kPushDown, 0};
}

void GameButton::Simulate(float dt) {
    // The dip eases back by 6 * dt of what is left, so 6 becomes 5.4 after a step of 1/60 s. A
    // held button stays down.
    if (m_pressState != FingerDown)
        m_pressOffset += (Vec3{} - m_pressOffset) * (6 * dt);
    m_clock += dt;
    m_glowTime = std::clamp(m_glowTime + dt / kGlowTime, 0.0f, 1.0f);
    if (m_sparkling) {
        // The fraction is carried over: steps of 0.05 s add 0.4 each, so the third reaches 1.2,
        // spawns one sparkle and keeps 0.2.
        m_sparkleAcc += kSparklesPerSecond * dt;
        const int n = static_cast<int>(m_sparkleAcc);
        m_sparkleAcc -= static_cast<float>(n);
        SpawnSparkles(n, dt);
    }
    m_sparkles.Simulate(dt);
}

// Starts are spread over the step: two sparkles in a step of 0.02 s wait 0 and 0.01 s. When the
// pool has no free particle, the rest are dropped.
void GameButton::SpawnSparkles(int count, float dt) {
    const Vec3 centre = GetCentre();
    const float width = GetLayout().size.x;
    for (int k = 0; k < count; ++k) {
        Particle* p = m_sparkles.GetInactive();
        if (!p)
            return;
        const float z = gRngFast.GenerateF32(0.5f, 1);
        const float a = gRngFast.GenerateF32(0, 2 * QEL::kPi);
        const float turn = gRngFast.GenerateF32(-QEL::kPi / 2, QEL::kPi / 2);
        const float life = gRngFast.GenerateF32(0.6f, 1);
        p->Start(life, static_cast<float>(k) * dt / static_cast<float>(count));
        p->SetActive(true);
        p->ClearControls();
        p->AddFade(0, 1);
        p->AddFade(0.9f, 1);
        p->AddFade(1, 0);
        p->AddScale(0, {0, 0, 0});
        p->AddScale(0.1f, {z, z, z});
        p->AddScale(0.5f, {z, z, z});
        p->AddScale(1, {0, 0, 0});
        p->AddAngle(0, {0, 0, a});
        p->AddAngle(1, {0, 0, a + turn});
        const float l = gRngFast.GenerateF32(0, 1);
        // Blends green between 175 and 232, with red at 255 and blue at 122; l = 0.5 gives 203.
        const int green = static_cast<int>(232 * l + 175 * (1 - l));
        p->AddColor(0, 0xff0000 | (green << 8) | 122);
        p->AddFrame(0, static_cast<float>(gRngFast.GenerateU32(0, 2)));
        const float b = gRngFast.GenerateF32(0, 2 * QEL::kPi);
        const float r = gRngFast.GenerateF32(0, 0.3f * width);
        p->position = centre + Vec3{r * std::cos(b), -r * std::sin(b), 0} + Vec3{0, 12, 0};
        p->velocity = Vec3{0, -gRngFast.GenerateF32(10, 80), 0};
        p->drag = 1;
    }
}

// The motion is applied to the button's own layout so that the icon, its child, follows. The saved
// copy must go back at the end, or the offset and opacity would build up frame after frame.
void GameButton::Render(Renderer& renderer) {
    Layout& l = GetLayout();
    const Layout saved = l;
    const float pulse = std::sin(m_glowTime * QEL::kPi);
    l.opacity *= gGameButtonParam;
    float angle = 0;
    if (!m_sparkling) {
        const float s = 1 + 0.08f * pulse;
        l.scale = Vec3{s, s, s};
        // One full eased swing that is back at 0 when m_glowTime reaches 1, so a resting button
        // stands straight.
        angle = kWiggleAngle * std::sin(2 * QEL::kPi * Curve_bezierX(m_glowTime, {0.5f, 0}, {0.5f, 1}));
    } else {
        // Each cycle of 2.75 s moves for 1.75 s and rests for 1 s. At m_clock = 3.625, k is 1 and
        // u is 0.5, which is the peak: scale 1.075 and -6.3 degrees.
        const float k = std::floor(m_clock / kWigglePeriod);
        const float u = std::clamp((m_clock - kWigglePeriod * k) / kWiggleTime, 0.0f, 1.0f);
        const float s = 1 + 0.075f * std::sin(u * QEL::kPi);
        l.scale = Vec3{s, s, s};
        angle = -kWiggleAngle * (0.5f - 0.5f * std::cos(2 * QEL::kPi * u));
    }
    l.transform.RotateZ(angle);
    l.offset += m_pressOffset;
    m_icon.layout.opacity = m_enabled ? 1 : kDisabledOpacity;
    // Fetched every frame, so a picture changed by the theme shows without another Open; the
    // layout keeps the size it was opened with.
    AnimationData const& anim = Theme::GetAnim(m_pictureIndex);
    m_icon.SetAnimation(anim);
    m_icon.Render(renderer);
    if (pulse > 0.001f) {
        m_glow.layout = m_icon.layout;
        m_glow.layout.opacity = pulse;
        m_glow.SetAnimation(anim);
        m_glow.Render(renderer);
    }
    m_price.Render(renderer);
    m_sparkles.Render(renderer);
    l = saved;
}

void RewardReady::Initialize(char const* name, Vec3 const& pos, Vec3 const& bob, Vec2 const& origin) {
    m_sprite.SetVertexBuffer(VB::pGameVB);
    m_sprite.SetShader(Shader::Texture);
    m_sprite.SetAnimation(GetAnimResource(name));
    m_sprite.SetColor(0xff000000);
    m_sprite.SetOrigin(origin);
    m_sprite.SetPos(pos);
    m_basePos = pos;
    m_bob = bob;
}

void RewardReady::SetPos(Vec3 const& pos) {
    m_basePos = pos;
    m_sprite.SetPos(pos);
}

void RewardReady::Open(UIElement* parent) {
    UIElement::Open(parent);
    m_clock = 0;
}

// The transform is rebuilt from m_basePos each frame, so the bob can't accumulate. The first 0.9 s
// of every 1.8 s move: at m_clock = 2.25, u is 0.5 and the badge is displaced by the whole of
// m_bob.
void RewardReady::Render(Renderer& renderer) {
    constexpr float kPeriod = 1.8f;
    constexpr float kBobTime = 0.9f;
    constexpr float kWobble = 0.052359883f; // 3 degrees
    const float k = std::floor(m_clock / kPeriod);
    const float u = std::clamp((m_clock - kPeriod * k) / kBobTime, 0.0f, 1.0f);
    const float fade = std::clamp(m_clock / 0.15f, 0.0f, 1.0f);
    QEL::Transform t;
    // The cosine envelope is 0 at both ends of the bob, so the wobble starts and stops without a
    // jump.
    t.RotateZ(kWobble * (0.5f - 0.5f * std::cos(2 * QEL::kPi * u)) * std::sin(4 * QEL::kPi * u));
    t.SetTranslation(m_basePos + m_bob * std::sin(u * QEL::kPi));
    m_sprite.SetTransform(t);
    m_sprite.SetOpacity(fade);
    m_sprite.Render(renderer);
}
