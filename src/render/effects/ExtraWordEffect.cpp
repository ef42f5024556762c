/*
 * Flies a coin along a sampled curve and lays two kinds of particle behind it. Start builds the
 * path and resets the flight; Simulate turns the timer into a progress along the path, lets
 * LayStreak and LaySparkles fill the gap up to the coin, then advances both pools. Each trail
 * keeps its own progress mark, as the two are spaced differently. Landing goes through Skip, which
 * starts the burst, and the effect stays active until both pools are empty. Initialize must come
 * before Start, since it fills the pools and dresses the coin.
 */
#include "render/effects/ExtraWordEffect.h"

#include "core/math/Parametric.h"
#include "core/math/Scalar.h"
#include "core/system/RNG.h"
#include "render/device/Graphics.h"
#include "render/device/VertexBuffer.h"
#include "render/effects/Bezier.h"
#include "render/effects/Sparkle.h"
#include "render/model/ImageMakers.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr char kCoin[] = "smallcoin";
constexpr float kStreakSpacing = 10;      // one streak mark every 10 units of flight
constexpr float kSparkleDensity = 0.125f; // one trail sparkle every 8 units
constexpr float kTrailSpread = 16;
constexpr int kStreakColour = 0xFFDB6E;
constexpr int kTrailStartColour = 0xFFB667;
constexpr int kTrailEndColour = 0xFFF192;
constexpr float kStreakFrame = 6;

void Prepare(EffectList<Particle>& pool, int size, AnimationData const& picture) {
    // Refill gives existing items back as new, so the buffer, picture and shader are set again
    // below on each call.
    pool.Refill(size);
    for (int i = 0; i < pool.GetCount(); ++i) {
        Particle& p = pool.GetItem(i);
        p.Initialize(VB::pGameVB);
        p.SetAnimation(picture);
        p.SetShader(Shader::ColourMaskGlow);
    }
}

void Quiet(EffectList<Particle>& pool) {
    for (int i = 0; i < pool.GetCount(); ++i)
        pool.GetItem(i).SetActive(false);
}

} // namespace

void ExtraWordEffect::Initialize() {
    const AnimationData sparkle = GetAnimResource(Sparkle::kAnimation);
    Prepare(m_streaks, kStreakPool, sparkle);
    Prepare(m_sparkles, kSparklePool, sparkle);
    m_coin.SetVertexBuffer(VB::pGameVB);
    m_coin.SetAnimation(GetAnimResource(kCoin));
    m_coin.SetOrigin(Vec2{0.5f, 0.5f});
    m_coin.SetShader(Shader::Texture);
    m_path.RemoveAll();
    m_path.EnsureCapacity(kPathRoom);
    m_state = Idle;
    m_timer = 0;
    m_progress = 0;
}

void ExtraWordEffect::Recycle() {
    SetActive(false);
    m_path.RemoveAll();
    // The new sprite has no picture or shader, so Initialize has to run again before the next
    // flight. The pools are left as they are; Initialize refills them.
    m_coin = Sprite();
    m_state = Idle;
    m_timer = m_duration = m_progress = 0;
    m_streakPoint = m_sparklePoint = m_pathLength = m_unused = 0;
}

void ExtraWordEffect::Start(Vec3 const& from, Vec3 const& to, float unused, float duration, float delay) {
    // Particles left from an earlier flight are switched off, so the new one has both pools free.
    Quiet(m_streaks);
    Quiet(m_sparkles);
    // Out sideways at the start's height, in from above or below at the end's column.
    TBezier<Vec3> curve;
    curve.AddControl(from);
    // The second control point shares the start's y and the third the end's x, which sets the
    // directions of leaving and arriving. From (0, 0) to (100, 200) they are (50, 0) and (100,
    // 100).
    curve.AddControl(Vec3{(from.x + to.x) / 2, from.y, from.z});
    curve.AddControl(Vec3{to.x, (from.y + to.y) / 2, from.z});
    curve.AddControl(to);
    m_path.RemoveAll();
    m_pathLength = 0;
    for (int i = 0; i < kPathPoints; ++i) {
        Vec3 p;
        // Dividing by 127 makes the first sample fall on `from` and the last on `to`.
        curve.Interpolate(static_cast<float>(i) / (kPathPoints - 1), p);
        if (i > 0)
            m_pathLength += VecLength(p - m_path[i - 1]);
        m_path.Push(p);
    }
    m_state = Flying;
    m_unused = unused;
    m_duration = duration;
    m_progress = 0;
    // A delay is a negative start time: the flight begins once the timer passes 0, and until then
    // the coin waits at the start of the path.
    m_timer = -delay;
    m_streakPoint = 0;
    m_sparklePoint = 0;
    SetActive(true);
    // A step of no time puts the coin in place before the first draw. It must follow SetActive,
    // because Simulate returns at once while the effect is off.
    Simulate(0);
    Frame();
}

// Also called by Simulate when the time is up. The progress is left alone, so after an early call
// the trails stop where the coin was while the burst appears at the path's end.
void ExtraWordEffect::Skip() {
    m_timer = 0;
    m_state = Arrived;
    if (m_path.IsEmpty())
        return;
    const Vec3 end = m_path[m_path.Count() - 1];
    for (int i = 0; i < kLandingSparkles; ++i) {
        Particle* p = m_sparkles.GetInactive();
        if (!p)
            break;
        p->Start(gRngFast.GenerateF32(0.8f, 1.2f), 0);
        GoldSparkle(*p, 1);
        // Sixteen sparkles stand 22.5 degrees apart, each shifted by up to 4.5 degrees either way.
        // Trail sparkles share this pool, so the ring may come out with fewer.
        const float theta = (static_cast<float>(i) + gRngFast.GenerateF32(-0.2f, 0.2f)) * 2 * QEL::kPi /
                            static_cast<float>(kLandingSparkles);
        const float d = 1 + 9 * gRngFast.GenerateF32(0, 1);
        const Vec3 out{std::cos(theta), -std::sin(theta), 0};
        p->position = end + out * d;
        p->velocity = out * gRngFast.GenerateF32(50, 250);
    }
}

// p counts samples, not distance, so equal steps of p need not be equally long.
Vec3 ExtraWordEffect::GetParamPos(float p) const {
    const int count = m_path.Count();
    if (count == 0)
        return Vec3{};
    if (count == 1)
        return m_path[0];
    const float x = static_cast<float>(count - 1) * p;
    // Stopping at the last but one sample keeps i + 1 in range. With 128 points, p = 1 gives x =
    // 127, i = 126 and f = 1, the last point exactly.
    const int i = std::clamp(static_cast<int>(x), 0, count - 2);
    const float f = x - static_cast<float>(i);
    return m_path[i] * (1 - f) + m_path[i + 1] * f;
}

void ExtraWordEffect::LayStreak(Vec3 const& head, float dt) {
    // Rounds down, and a gap under 10 units lays nothing and moves no mark, so short steps add up
    // until one fits. A gap of 25 gives 2 marks that share the whole of it.
    const int n = static_cast<int>(VecLength(head - GetParamPos(m_streakPoint)) / kStreakSpacing);
    if (n <= 0)
        return;
    const float step = (m_progress - m_streakPoint) / static_cast<float>(n);
    for (int i = 0; i < n; ++i) {
        const float q = m_streakPoint;
        // Moves on before the pool is asked, so an empty pool leaves a hole in the streak instead
        // of a backlog to lay later.
        m_streakPoint += step;
        // Dropping these draws would shift the random values of whatever uses gRngFast next.
        gRngFast.GenerateF32(-1, 1); // two draws per mark that the streak does not use
        gRngFast.GenerateF32(-1, 1);
        Particle* p = m_streaks.GetInactive();
        if (!p)
            continue;
        const Vec3 at = GetParamPos(q);
        const Vec3 ahead = GetParamPos(m_streakPoint);
        // Life grows from a quarter of the flight time at the start to half at the end. The delays
        // spread the marks over the step: with three, 0, dt/3 and 2dt/3.
        p->Start(m_duration * 0.5f * (0.5f + 0.5f * q), static_cast<float>(i) * dt / static_cast<float>(n));
        p->ClearControls();
        const float a = VecAngle(ahead.x - at.x, -(ahead.y - at.y));
        p->AddScale(0, Vec3{0.7f, 0.7f, 1});
        p->AddScale(1, Vec3{0.7f, 0.14f, 1});
        p->AddFade(0, 0);
        p->AddFade(0.1f, 0.5f);
        p->AddFade(0.7f, 0.5f);
        p->AddFade(1, 0);
        p->AddColor(0, kStreakColour);
        p->AddAngle(0, Vec3{0, 0, a});
        p->AddFrame(0, kStreakFrame);
        p->AddPos(0, at);
        // The same place at both keys: a mark stays where it was laid while its height shrinks to
        // a fifth.
        p->AddPos(1, at);
    }
}

void ExtraWordEffect::LaySparkles(Vec3 const& head, float dt) {
    const int n = static_cast<int>(VecLength(head - GetParamPos(m_sparklePoint)) * kSparkleDensity);
    if (n <= 0)
        return;
    const float step = (m_progress - m_sparklePoint) / static_cast<float>(n);
    for (int i = 0; i < n; ++i) {
        const float q = m_sparklePoint;
        m_sparklePoint += step;
        Particle* p = m_sparkles.GetInactive();
        if (!p)
            continue;
        // Sparkles laid late live longer: 0.28 to 0.48 of the flight time at the start of the
        // path, about 0.8 to 1.38 at its end.
        p->Start(m_duration * gRngFast.GenerateF32(0.35f, 0.6f) * (0.8f + 1.5f * q),
                 static_cast<float>(i) * dt / static_cast<float>(n));
        p->ClearControls();
        const Vec3 offset{gRngFast.GenerateF32(-kTrailSpread, kTrailSpread),
                          gRngFast.GenerateF32(-kTrailSpread, kTrailSpread), 0};
        const float a = gRngFast.GenerateF32(0, 2 * QEL::kPi);
        p->AddScale(0, Vec3{0.75f, 0.75f, 1});
        p->AddScale(1, Vec3{});
        p->AddFade(0, 0);
        p->AddFade(0.01f, 0.8f);
        p->AddFade(1, 0.8f);
        p->AddAngle(0, Vec3{0, 0, a});
        p->AddAngle(1, Vec3{0, 0, a + gRngFast.GenerateF32(-1, 1) * QEL::kPi});
        p->AddColor(0, kTrailStartColour);
        p->AddColor(0.8f, kTrailEndColour);
        p->AddColor(1, kTrailEndColour);
        p->AddFrame(0, static_cast<float>(gRngFast.GenerateU32(0, 1)));
        const Vec3 at = GetParamPos(q);
        p->AddPos(0, at + offset);
        // A factor between -1 and 0 carries the sparkle from its offset to the path or across it,
        // at most as far out on the other side.
        p->AddPos(1, at + offset * gRngFast.GenerateF32(-1, 0));
    }
}

void ExtraWordEffect::Simulate(float dt) {
    if (!IsActive() || m_path.Count() < 2)
        return;
    m_timer += dt;
    if (m_state == Flying && m_timer > 0) {
        const float p = std::clamp(m_timer / m_duration, 0.0f, 1.0f);
        m_progress = Curve_bezierX(p, Vec2{0, 0.25f}, Vec2{1, 0.75f});
        if (m_timer >= m_duration)
            Skip();
    }
    // Looks at the pools before they advance, so the effect goes off in the step after the last
    // particle has gone.
    if (m_state == Arrived && m_streaks.GetActiveCount() == 0 && m_sparkles.GetActiveCount() == 0)
        SetActive(false);
    const Vec3 head = GetParamPos(m_progress);
    LayStreak(head, dt);
    LaySparkles(head, dt);
    m_streaks.Simulate(dt);
    m_sparkles.Simulate(dt);
    if (m_state < Arrived) {
        m_coin.SetPos(head);
        m_coin.SetOpacity(1);
    } else {
        m_coin.SetOpacity(0);
    }
}

void ExtraWordEffect::Frame() {
    m_streaks.Frame();
    m_sparkles.Frame();
}

void ExtraWordEffect::Render(Renderer& renderer) {
    if (!IsActive() || m_path.Count() < 2)
        return;
    if (m_streaks.GetActiveCount() > 0)
        m_streaks.Render(renderer);
    if (m_sparkles.GetActiveCount() > 0)
        m_sparkles.Render(renderer);
    // Drawn last, so the coin lies over its own trail; after landing its opacity is 0.
    m_coin.Render(renderer);
}
