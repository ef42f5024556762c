// The gold sparkles of the daily challenge: a pool of "sparkles" particles that burst where a star lands on the
// score meter, or gather on a pip of the progress box before bursting from it.
//
//     Sparkles m_sparkles;
//     m_sparkles.Initialize(VB::pGameVB);     // once: the whole pool is made here
//     m_sparkles.Burst(at, 0);                // a star arrives
//     m_sparkles.Simulate(dt);
//     m_sparkles.Render(renderer);            // drawn through the renderer's current world transform
//
// Every draw uses gRngFast. When the pool is used up, the rest of a burst is left out. Main thread.
#pragma once

#include "core/math/Vector.h"
#include "render/effects/Effect.h"
#include "render/effects/Particle.h"

class Renderer;
class VertexBuffer;

class Sparkles {
public:
    static constexpr int kPoolSize = 128;
    static constexpr unsigned kGold = 0xfffee46b;

    void Initialize(VertexBuffer* vb);
    /// A small spray where a star of the score meter lands.
    void Burst(Vec3 const& pos, float delay);
    /// Sparkles that gather on `pos` for a moment, then a larger spray from it.
    void Gather(Vec3 const& pos, float delay);
    void Simulate(float dt) { m_pool.Simulate(dt); }
    void Frame() { m_pool.Frame(); }
    void Render(Renderer& renderer) { m_pool.Render(renderer); }
    int GetActiveCount() const { return m_pool.GetActiveCount(); }

private:
    Particle* Next(float duration, float delay);

    EffectList<Particle> m_pool;
};
