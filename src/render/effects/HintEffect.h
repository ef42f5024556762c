// A ring of golden sparkles bursting out of a point: where a hint reveals a letter.
//
//     m_hint.Initialize();                              // once: the pool of sparkles
//     m_hint.Start(letterCentre, 12, 1.0f, 0);          // count, size (1 for a board letter), delay
//     m_hint.Simulate(dt);  m_hint.Frame();  m_hint.Render(renderer);
//
// The effect switches itself off when its last sparkle has gone. A pool that is used up starts fewer sparkles.
// Draws from gRngFast. Owns its particles; main thread.
#pragma once

#include "render/effects/Effect.h"
#include "render/effects/Particle.h"

class HintEffect : public Effect {
public:
    static constexpr int kPoolSize = 48;

    void Initialize();
    // Switched off and not started, its sparkles kept for Initialize to set up again.
    void Recycle();
    void Start(Vec3 const& centre, int count, float size, float delay);

    void Simulate(float dt) override;
    void Frame() override { m_sparkles.Frame(); }
    void Render(Renderer& renderer) override;

    bool IsStarted() const { return m_started; }
    EffectList<Particle> const& GetSparkles() const { return m_sparkles; }

private:
    EffectList<Particle> m_sparkles;
    bool m_started = false;
};
