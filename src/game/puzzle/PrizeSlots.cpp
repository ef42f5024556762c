/*
 * Plays a reward display from its setup to its closing effect. Initialize lays out the banner, the
 * coin and the digit reels and starts the spin. From then on the time passed to Simulate drives
 * everything: it turns the reels, plays the ticks and emits sparkles, and when the last reel has
 * stopped it calls Finish once for the closing sound and coins. Sparkles and coins share one fixed
 * particle pool, which keeps moving after the state is Done.
 */
#include "game/puzzle/PrizeSlots.h"

#include "core/math/Scalar.h"
#include "core/sound/Sound.h"
#include "core/sound/SoundIds.h"
#include "core/system/RNG.h"
#include "game/anim/AnimHelpers.h"
#include "game/puzzle/LevelOutcome.h"
#include "render/device/Graphics.h"
#include "render/device/VertexBuffer.h"
#include "render/model/ImageMakers.h"
#include "render/text/FontMaker.h"
#include "render/text/GlyphAnim.h"
#include "render/ui/Fonts.h"
#include "render/ui/Palette.h"
#include "render/ui/UIPlace.h"
#include "render/ui/ViewArea.h"

#include <cmath>

namespace {

constexpr Vec2 kSize{120, 80};
constexpr float kReelPitch = 40;
constexpr float kCoinScale = 0.75f;
constexpr float kSparklesPerSecond = 32;
constexpr int kShufflePasses = 7;
constexpr int kBurstCoins = 24;
constexpr int kRainCoins = 80;
constexpr uint32_t kPrizeSounds[] = {Sfx::PrizeSmall, Sfx::PrizeMedium, Sfx::PrizeLarge};

float Rand(float a, float b) {
    return gRngFast.GenerateF32(a, b);
}

float RandSign() {
    return gRngFast.GenerateU32(0, 1) == 0 ? -1.0f : 1.0f;
}

float Frac(float x) {
    return x - std::floor(x);
}

// A coin tumbles as it flies: it turns a little about x and y and up to half a turn about z.
void CoinAngles(Particle& p) {
    // The particle turns from (a, b, c) to the opposite angles over its life: a draw of 0.5 for c
    // takes it from +90 to -90 degrees.
    const float a = Rand(-1, 1) * 0.3f * QEL::kPi;
    const float b = Rand(-1, 1) * 0.3f * QEL::kPi;
    const float c = Rand(-1, 1) * QEL::kPi;
    p.AddAngle(0, {a, b, c});
    p.AddAngle(1, {-a, -b, -c});
}

// Fade keys are fractions of the life, so the closing 0.05 s is divided by it: with a life of 1 s
// the coin stays opaque until 0.95 and is gone at 1. The life must be longer than 0.05 s.
void CoinFade(Particle& p, float life) {
    p.AddFade(0, 1);
    p.AddFade((life - 0.05f) / life, 1);
    p.AddFade(1, 0);
}

} // namespace

void PrizeSlots::Initialize(Vec3 const& pos, int reward, int sizeClass) {
    Layout& self = GetLayout();
    self.origin = Anchor::Centre;
    self.size = kSize;
    self.transform = QEL::Transform();
    self.SetPos(pos, Anchor::Centre);

    m_banner.SetVertexBuffer(VB::pGameVB);
    m_banner.SetShader(Shader::Texture);
    m_banner.SetAnimation(GetAnimResource("banner_coinreward"));
    Shape(m_banner, Anchor::Centre, {float(m_banner.GetAnimation().width), float(m_banner.GetAnimation().height)});
    Place(m_banner, Anchor::Bottom, self, Anchor::Centre);

    m_coinImage = GetAnimResource("extraword_metercoin");
    m_sparkleImage = GetAnimResource("sparkles").GetFrameAnim(0);
    m_coin.SetVertexBuffer(VB::pGameVB);
    m_coin.SetShader(Shader::Texture);
    m_coin.SetAnimation(m_coinImage);
    Shape(m_coin, Anchor::Centre, {float(m_coinImage.width), float(m_coinImage.height)});
    m_coin.layout.scale = {kCoinScale, kCoinScale, 1};
    Place(m_coin, Anchor::Right, self, Anchor::Left, {14, 8});

    Font* blue = GetFontResource(Fonts::RewardBlue);
    Font* gold = GetFontResource(Fonts::Reward);
    m_blue.RemoveAll();
    m_gold.RemoveAll();
    for (int d = 0; d < 10; ++d) {
        m_blue.Push(GetGlyphAnim(blue, wchar_t(L'0' + d)));
        m_gold.Push(GetGlyphAnim(gold, wchar_t(L'0' + d)));
    }

    int digits[kReels];
    RewardDigits(reward, digits);
    m_reels.RemoveAll();
    for (int j = 0; j < kReels; ++j) {
        Slot& reel = m_reels.Push();
        UIBit<Sprite>& digit = reel.digit;
        digit.SetVertexBuffer(VB::pGameVB);
        digit.SetShader(Shader::Text);
        digit.SetColor(Palette::White);
        digit.SetAnimation(m_blue[0]);
        Shape(digit, Anchor::Centre, {float(m_blue[0].width), float(m_blue[0].height)});
        // The coin must be placed before this, because the reels are measured from its right edge:
        // their centres lie 14, 54 and 94 units beyond it.
        const Vec3 at = m_coin.layout.GetPos(Anchor::Right) + Vec3{(float(j) + 0.5f) * kReelPitch - 6, 0, 0};
        digit.layout.parent = &self;
        digit.layout.SetPos(at, Anchor::Centre);
        reel.target = digits[j];
        // A negative start delays the stop. The reels begin at -1.2, -0.6 and 0, so with a spin of
        // 1 s they stop after 2.2, 1.6 and 1 s.
        reel.timer = -float(kReels - 1 - j) * kReelStagger;
        for (int d = 0; d < 10; ++d)
            reel.order.Push(d);
        // Each reel gets its own order, so that the three do not run through the same digits in
        // step.
        ShuffleArray(gRng, reel.order, kShufflePasses);
    }

    m_particles.Refill(kParticles);
    for (int i = 0; i < m_particles.GetCount(); ++i) {
        m_particles.GetItem(i).Initialize(VB::pGameVB);
        m_particles.GetItem(i).SetShader(Shader::Text);
    }
    m_state = Spinning;
    m_total = 0;
    m_sparkles = 0;
    m_tick = 0;
    m_sizeClass = sizeClass;
}

void PrizeSlots::Close() {
    m_state = Closed;
    // Focus that has meanwhile passed to another element is left alone.
    if (GetInputFocus() == this)
        SetInputFocus(nullptr);
    UIElement::Close();
}

int PrizeSlots::ProcessMessage(InputMessage const& /*msg*/) {
    return 0;
}

// Still called for a reel that has stopped; it then sets the same gold face again, and the stopped
// flag limits the stop sound to one per reel.
void PrizeSlots::SpinReel(Slot& reel, float dt) {
    reel.timer += dt;
    if (reel.timer < kSpinTime) {
        // Adding 10 keeps b positive while the timer is still negative, so the index stays valid:
        // a timer of -1.2 gives 1126.4, which picks entry 6 of the order. The face changes 128
        // times a second.
        const float b = (reel.timer + 10) * 128;
        const AnimationData& face = m_blue[reel.order[int(b) % 10]];
        reel.digit.SetAnimation(face);
        reel.digit.layout.size = {float(face.width), float(face.height)};
        // Each face comes in 4 units off and settles to its place as the fraction of b grows;
        // halfway it is 1 unit off.
        reel.digit.layout.offset = {0, 4 * (1 - Frac(b)) * (1 - Frac(b)), 0};
        return;
    }
    if (!reel.stopped)
        Sound::PostEvent(Sfx::ReelStop);
    const AnimationData& face = m_gold[reel.target];
    reel.digit.SetAnimation(face);
    reel.digit.layout.size = {float(face.width), float(face.height)};
    reel.digit.layout.opacity = 1;
    reel.digit.layout.offset = {};
    reel.stopped = true;
}

void PrizeSlots::Simulate(float dt) {
    m_total += dt;
    if (m_state == Spinning) {
        m_tick += dt;
        // A long step plays every tick it covers and keeps the remainder: 0.3 s gives two ticks
        // and leaves 0.06 s.
        while (m_tick > kTick) {
            m_tick -= kTick;
            Sound::PostEvent(Sfx::ReelTick);
        }
    }
    bool allStopped = true;
    for (Slot& reel : m_reels) {
        SpinReel(reel, dt);
        allStopped = allStopped && reel.stopped;
    }
    // Finish moves the state on to Done, so it cannot run twice, and the sparkle test below
    // already fails in this same step.
    if (allStopped && m_state == Spinning)
        Finish();
    if (m_state == Spinning)
        Sparkle(dt);
    m_particles.Simulate(dt);
}

void PrizeSlots::Finish() {
    m_state = Done;
    // The index is held within the three sounds: -1 plays the first and 5 the last.
    Sound::PostEvent(kPrizeSounds[m_sizeClass < 0 ? 0 : (m_sizeClass > 2 ? 2 : m_sizeClass)]);
    if (m_sizeClass == 1)
        BurstCoins();
    else if (m_sizeClass == 2)
        RainCoins();
}

void PrizeSlots::BurstCoins() {
    const Vec3 centre = GetLayout().GetTransform().GetTranslation(); // the origin is the centre
    for (int i = 0; i < kBurstCoins; ++i) {
        Particle* p = m_particles.GetInactive();
        if (!p)
            return;
        const float life = Rand(0.75f, 1.5f);
        // Staggers the coins over 0.75 s; coin 12 of 24 gets 0.375.
        p->Start(life, float(i) / kBurstCoins * 0.75f);
        p->ClearControls();
        p->SetAnimation(m_coinImage);
        CoinFade(*p, life);
        const float s = Rand(0.35f, 0.75f);
        p->AddScale(0, {s, s, s});
        CoinAngles(*p);
        p->AddColor(0, 0xFFFFFF);
        p->position = centre + Vec3{Rand(-0.45f, 0.45f) * kSize.x, Rand(-12, 12), 0};
        // y grows downwards, so the coins are thrown up and then pulled back: at -800 against 1000
        // a coin climbs 320 units, at -400 only 80.
        p->velocity = {Rand(-240, 240), Rand(-800, -400), 0};
        p->acceleration = {0, 1000, 0};
    }
}

// At a steady frame rate about 21 sparkles are still alive when this starts (32 a second, 0.65 s
// at most), so 80 coins fit into the pool of 128.
void PrizeSlots::RainCoins() {
    for (int i = 0; i < kRainCoins; ++i) {
        Particle* p = m_particles.GetInactive();
        if (!p)
            return;
        const float speed = Rand(600, 1400);
        // Just long enough to cross the view: the coin starts 48 units above the top and travels
        // the height plus 80, ending 32 below the bottom. A height of 1120 at speed 600 takes 2 s.
        const float life = (ViewSize().y + 80) / speed;
        p->Start(life, float(i) / kRainCoins * 3);
        p->ClearControls();
        p->SetAnimation(m_coinImage);
        CoinFade(*p, life);
        const float s = Rand(0.4f, 1);
        p->AddScale(0, {s, s, s});
        CoinAngles(*p);
        p->AddColor(0, 0xFFFFFF);
        p->position = {Rand(gMinPos.x, gMaxPos.x), gMinPos.y - 48, 0};
        p->velocity = {0, speed, 0};
    }
}

void PrizeSlots::Sparkle(float dt) {
    // The fraction is carried to the next step, so the rate holds at any frame rate: at 1/60 s a
    // step adds 0.53, giving no sparkle at first and one in the second step.
    m_sparkles += dt * kSparklesPerSecond;
    const int n = int(m_sparkles);
    m_sparkles -= float(n);
    const Vec3 centre = GetLayout().GetTransform().GetTranslation(); // the origin is the centre
    for (int i = 0; i < n; ++i) {
        Particle* p = m_particles.GetInactive();
        // With the pool used up, the rest of this step's particles are dropped, not carried over.
        if (!p)
            return;
        const bool sparkle = gRngFast.GenerateU32(0, 1) == 0;
        const float life = Rand(0.4f, 0.65f);
        // Spreads the starts over the step, so they do not leave in clumps: two in a step of 0.1 s
        // get 0 and 0.05. With n at 0 the loop is skipped and nothing is divided by it.
        p->Start(life, dt * float(i) / float(n));
        p->ClearControls();
        p->SetAnimation(sparkle ? m_sparkleImage : m_coinImage);
        p->AddFade(0, 0);
        p->AddFade(0.05f / life, 1);
        p->AddFade((life - 0.05f) / life, 1);
        p->AddFade(1, 0);
        p->position = centre + Vec3{Rand(-0.45f, 0.45f) * kSize.x, Rand(-12, 12), 0};
        const float spread = sparkle ? 2.0f : 1.0f;
        p->velocity = Vec3{RandSign() * Rand(120, 380), RandSign() * Rand(0, 380), 0} * spread;
        p->acceleration = {0, 200, 0};
        p->drag = Rand(2, 4);
        if (sparkle) {
            const float k = Rand(1, 1.2f);
            p->AddScale(0, {k, k, k});
            // Full size until 70% of the life, then down to nothing.
            p->AddScale(0.7f, {k, k, k});
            p->AddScale(1, {0, 0, 0});
            const float m = Rand(0, QEL::kPi);
            p->AddAngle(0, {0, 0, m});
            p->AddAngle(1, {0, 0, m + Rand(-QEL::kPi, QEL::kPi)});
            p->AddColor(0, (255 << 16) | (int(Rand(215, 243)) << 8) | 57);
        } else {
            const float s = Rand(0.35f, 0.5f);
            p->AddScale(0, {s, s, s});
            CoinAngles(*p);
            p->AddColor(0, 0xFFFFFF);
        }
    }
}

void PrizeSlots::Frame() {
    m_particles.Frame();
}

void PrizeSlots::Render(Renderer& renderer) {
    // Drawn first, so that the digits, the coin and the banner stay readable on top.
    m_particles.Render(renderer);
    for (Slot& reel : m_reels)
        reel.digit.Render(renderer);
    m_coin.Render(renderer);
    m_banner.Render(renderer);
}
