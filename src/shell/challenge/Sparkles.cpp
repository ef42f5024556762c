/*
 * Fires short-lived gold particles from one fixed pool, as a small spray or as a gathering
 * followed by a larger spray. Both effects take particles through Next, which starts one and sets
 * its colour and frame, and then add their own fades, scales and motion. Initialize has to come
 * first, since it fills the pool; the effects make no particles of their own.
 */
#include "shell/challenge/Sparkles.h"

#include "core/math/Scalar.h"
#include "core/system/RNG.h"
#include "render/device/Graphics.h"
#include "render/model/ImageMakers.h"

#include <cmath>

namespace {

constexpr int kBurstCount = 8;
constexpr int kGatherCount = 64;
constexpr int kGatherBurstCount = 32;
constexpr int kSparkleFrames = 3;

float Draw(float low, float high) {
    return gRngFast.GenerateF32(low, high);
}

// A zero vector comes back unchanged, which avoids a division by zero.
Vec3 Normalised(Vec3 v) {
    const float length = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
    return length > 0 ? v * (1 / length) : v;
}

} // namespace

void Sparkles::Initialize(VertexBuffer* vb) {
    m_pool.RemoveAll();
    m_pool.Push(kPoolSize);
    const AnimationData anim = GetAnimResource("sparkles");
    for (int i = 0; i < m_pool.GetCount(); ++i) {
        Particle& p = m_pool.GetItem(i);
        p.Initialize(vb);
        p.SetAnimation(anim);
        p.SetShader(Shader::ColourMaskGlow);
    }
    m_pool.SetActive(true);
}

// Null when no particle is free. Controls left from the particle's last use are cleared before new
// ones are added.
Particle* Sparkles::Next(float duration, float delay) {
    Particle* p = m_pool.GetInactive();
    if (!p)
        return nullptr;
    p->Start(duration, delay);
    p->ClearControls();
    p->AddColor(0, static_cast<int>(kGold & 0xffffff));
    p->AddFrame(0, static_cast<float>(gRngFast.GenerateU32(0, kSparkleFrames - 1)));
    return p;
}

void Sparkles::Burst(Vec3 const& pos, float delay) {
    for (int i = 0; i < kBurstCount; ++i) {
        Particle* p = Next(Draw(0.8f, 1.5f), delay + Draw(0, 0.1f));
        if (!p)
            return;
        p->AddFade(0, 1);
        p->AddFade(0.6f, 1);
        p->AddFade(1, 0);
        const float s = Draw(0.5f, 1);
        p->AddScale(0, {s, s, 1});
        p->AddScale(1, {0.1f * s, 0.1f * s, 1});
        p->position = pos + Vec3{Draw(-8, 8), Draw(-8, 8), 0};
        // The direction leans towards negative y and the positive acceleration turns it back, so
        // the sparks shoot off and then fall.
        p->velocity = Normalised({Draw(-1, 1), Draw(-4, 1), 0}) * Draw(20, 120);
        p->acceleration = {0, 100, 0};
        p->drag = 1;
    }
}

void Sparkles::Gather(Vec3 const& pos, float delay) {
    for (int i = 0; i < kGatherCount; ++i) {
        // The delay grows by t as the duration shrinks by it, so the gathering ends together at
        // delay + 0.65: the first particle runs 0 to 0.65, the last 0.5 to 0.65.
        const float t = static_cast<float>(i) / (kGatherCount - 1) * 0.5f;
        Particle* p = Next(0.65f - t, delay + t);
        if (!p)
            return;
        p->AddFade(0, 0);
        p->AddFade(0.1f, 1);
        p->AddFade(1, 1);
        const float s = Draw(0.8f, 1.2f);
        p->AddScale(0, {s, s, 1});
        p->AddScale(1, {0.5f * s, 0.5f * s, 1});
        const Vec3 at = pos + Vec3{Draw(-24, 24), Draw(-6, 6), 0};
        const float a = Draw(0, 2 * QEL::kPi);
        p->AddPos(0, at + Vec3{std::cos(a), -std::sin(a), 0} * Draw(48, 96));
        p->AddPos(1, at);
    }
    for (int i = 0; i < kGatherBurstCount; ++i) {
        // Starts 0.6 to 0.7 after the delay, just as the gathering closes. A whole Gather takes 64
        // + 32 = 96 of the 128 particles.
        Particle* p = Next(Draw(1, 2), delay + 0.6f + Draw(0, 0.1f));
        if (!p)
            return;
        p->AddFade(0, 1);
        p->AddFade(0.6f, 1);
        p->AddFade(1, 0);
        const float s = Draw(1.2f, 1.6f);
        p->AddScale(0, {s, s, 1});
        p->AddScale(1, {0.1f * s, 0.1f * s, 1});
        p->position = pos + Vec3{Draw(-24, 24), Draw(-6, 6), 0};
        p->velocity = Normalised({Draw(-1, 1), Draw(-2, 1), 0}) * Draw(30, 256);
        p->acceleration = {0, 120, 0};
        p->drag = 0.8f;
    }
}
