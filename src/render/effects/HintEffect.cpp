/*
 * Throws a ring of sparkles outwards from a point. Initialize dresses a fixed pool, Start takes
 * free sparkles from it and gives them a place and a speed, and Simulate advances them and
 * switches the effect off once none is active. Start leaves running sparkles alone, so bursts can
 * overlap as long as the pool lasts.
 */
#include "render/effects/HintEffect.h"

#include "core/math/Scalar.h"
#include "core/system/RNG.h"
#include "render/device/Graphics.h"
#include "render/device/VertexBuffer.h"
#include "render/effects/Sparkle.h"
#include "render/model/ImageMakers.h"

#include <cmath>

namespace {

// A sparkle of a burst of size 1 is 0.85 to 1.75 of its picture; smaller bursts keep at least 0.4 of that.
constexpr float kLeastSize = 0.4f;

} // namespace

void HintEffect::Initialize() {
    m_sparkles.Refill(kPoolSize);
    const AnimationData picture = GetAnimResource(Sparkle::kAnimation);
    for (int i = 0; i < m_sparkles.GetCount(); ++i) {
        Particle& p = m_sparkles.GetItem(i);
        p.Initialize(VB::pGameVB);
        p.SetShader(Shader::ColourMaskGlow);
        p.SetAnimation(picture);
    }
    m_started = false;
}

void HintEffect::Recycle() {
    SetActive(false);
    m_started = false;
}

void HintEffect::Start(Vec3 const& centre, int count, float size, float delay) {
    for (int i = 0; i < count; ++i) {
        Particle* p = m_sparkles.GetInactive();
        if (!p)
            break;
        const float life = gRngFast.GenerateF32(0.8f, 1);
        p->Start(life, delay + gRngFast.GenerateF32(0, 0.1f));
        // A size of 0.5 gives 0.4 + 0.6 * 0.5 = 0.7.
        GoldSparkle(*p, kLeastSize + (1 - kLeastSize) * size);
        // With a count of 12 the sparkles stand 30 degrees apart, give or take 3. The spacing
        // follows the count asked for, so a pool that runs out leaves part of the ring open.
        const float theta =
            (static_cast<float>(i) + gRngFast.GenerateF32(-0.1f, 0.1f)) * 2 * QEL::kPi / static_cast<float>(count);
        const Vec3 out{std::cos(theta), -std::sin(theta), 0};
        p->position = centre + out;
        p->velocity = out * (gRngFast.GenerateF32(220, 240) * size);
    }
    // Stays set after the burst has ended, until Recycle or Initialize clears it.
    m_started = true;
    SetActive(true);
}

void HintEffect::Simulate(float dt) {
    m_sparkles.Simulate(dt);
    // Tested after the pool has advanced, so the effect goes off in the same step as its last
    // sparkle.
    if (m_sparkles.GetActiveCount() == 0)
        SetActive(false);
}

void HintEffect::Render(Renderer& renderer) {
    if (IsActive())
        m_sparkles.Render(renderer);
}
