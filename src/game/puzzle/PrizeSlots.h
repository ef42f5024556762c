// Three digit reels that spin and stop one after the other, right to left, on a chapter's reward, with sparkles
// while they spin and a burst or a rain of coins when the reward is large.
//
//     m_slots.Initialize(pos, 350, RewardSizeClass(350));   // reels 3, 5, 0
//     m_slots.Open(this);
//     if (m_slots.IsDone()) ...                              // about 2.2 s later
//
// Ownership: reels, pictures and particles are values; fonts and textures are borrowed. Thread: main thread.
// Failure: missing fonts or pictures draw nothing; a used-up particle pool ends a burst early.
#pragma once

#include "core/containers/Array.h"
#include "core/math/Vector.h"
#include "render/device/AnimationData.h"
#include "render/draw/Sprite.h"
#include "render/effects/Effect.h"
#include "render/effects/Particle.h"
#include "render/ui/UIBit.h"
#include "render/ui/UIElement.h"

class PrizeSlots : public UIElement {
public:
    enum State : int { Closed = 0, Spinning = 1, Done = 2 };
    static constexpr int kReels = 3;
    static constexpr int kParticles = 128;
    static constexpr float kSpinTime = 1; ///< a reel spins this long once its delay is over
    static constexpr float kReelStagger = 0.6f;
    static constexpr float kTick = 0.12f;

    struct Slot {
        UIBit<Sprite> digit;
        QEL::Array<int> order; ///< the digits in the order the reel shows them
        float timer = 0;
        int target = 0;
        bool stopped = false;
    };

    void Initialize(Vec3 const& pos, int reward, int sizeClass);
    bool IsDone() const { return m_state == Done; }
    State GetState() const { return m_state; }
    Slot const& GetReel(int i) const { return m_reels[i]; }
    EffectList<Particle> const& GetParticles() const { return m_particles; }

    void Close() override;
    int ProcessMessage(InputMessage const& msg) override;
    void Simulate(float dt) override;
    void Frame() override;
    void Render(Renderer& renderer) override;

private:
    void SpinReel(Slot& reel, float dt);
    void Finish();
    void BurstCoins();
    void RainCoins();
    void Sparkle(float dt);

    EffectList<Particle> m_particles;
    QEL::Array<AnimationData> m_blue;
    QEL::Array<AnimationData> m_gold;
    QEL::Array<Slot> m_reels;
    UIBit<Sprite> m_banner;
    UIBit<Sprite> m_coin;
    AnimationData m_coinImage;
    AnimationData m_sparkleImage;
    State m_state = Closed;
    float m_total = 0;
    float m_sparkles = 0;
    float m_tick = 0;
    int m_sizeClass = 0;
};
