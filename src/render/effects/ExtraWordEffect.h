// The flying coin of an extra word: a small coin swings along a curve from the word to the pot, leaving a streak
// and a trail of sparkles, and bursts into sparkles when it lands.
//
//     m_fly.Initialize();                                      // once: pools and coin
//     m_fly.Start(wordPos, potPos, 16, 0.8f, 0.1f);            // from, to, (unused), duration, delay
//     m_fly.Simulate(dt);  m_fly.Frame();  m_fly.Render(renderer);
//     m_fly.Skip();                                            // land at once
//
// The curve leaves sideways and arrives vertically. The effect switches itself off when the coin has landed
// and the last sparkle has gone. Draws from gRngFast. Owns its particles and coin; main thread.
#pragma once

#include "core/containers/Array.h"
#include "core/math/Vector.h"
#include "render/draw/Sprite.h"
#include "render/effects/Effect.h"
#include "render/effects/Particle.h"

class ExtraWordEffect : public Effect {
public:
    enum State : int { Idle = 1, Flying = 2, Arrived = 3 };
    static constexpr int kPathRoom = 256;
    static constexpr int kPathPoints = 128;
    static constexpr int kStreakPool = 48;
    static constexpr int kSparklePool = 64;
    static constexpr int kLandingSparkles = 16;

    void Initialize();
    // Idle and switched off as a new effect is, its pools and path kept for Initialize to set up again.
    void Recycle();
    void Start(Vec3 const& from, Vec3 const& to, float unused, float duration, float delay);
    void Skip();
    // The point a fraction p along the sampled path.
    Vec3 GetParamPos(float p) const;

    void Simulate(float dt) override;
    void Frame() override;
    void Render(Renderer& renderer) override;

    int GetState() const { return m_state; }
    float GetProgress() const { return m_progress; }
    float GetPathLength() const { return m_pathLength; }
    Sprite const& GetCoin() const { return m_coin; }
    EffectList<Particle> const& GetStreaks() const { return m_streaks; }
    EffectList<Particle> const& GetSparkles() const { return m_sparkles; }

private:
    void LayStreak(Vec3 const& head, float dt);
    void LaySparkles(Vec3 const& head, float dt);

    QEL::Array<Vec3> m_path;
    EffectList<Particle> m_streaks;
    EffectList<Particle> m_sparkles;
    Sprite m_coin;
    int m_state = Idle;
    float m_timer = 0;
    float m_duration = 0;
    float m_progress = 0;
    float m_streakPoint = 0;  // how far along the path the streak is laid
    float m_sparklePoint = 0; // and the trail of sparkles
    float m_pathLength = 0;
    float m_unused = 0;
};
