// One letter piece of the wheel: the theme's letter picture, plain or highlighted, with its sparkles above it.
//
//     Orb orb;
//     orb.Initialize(OrbSparkles::On);          // 64 sparkles ready for the piece's bursts
//     orb.letter = L'k';
//     orb.highlighted = selected ? 1 : 0;       // the owner writes these two before every draw
//     orb.opacity = 0.8f;
//     orb.Render(renderer);                     // pass 0 the letter, pass 1 the sparkles
//
// Plain value; the owner moves it through `transform` and `scale`. Main thread.
#pragma once

#include "core/math/Transform.h"
#include "core/math/Vector.h"
#include "render/draw/Sprite.h"
#include "render/effects/Effect.h"
#include "render/effects/Particle.h"

enum class OrbSparkles { Off, On };

class Orb : public Effect {
public:
    static constexpr int kNoLetter = L'z' + 1;
    static constexpr int kSparkles = 64;
    static constexpr float kSpriteSize = 160;

    void Initialize(OrbSparkles sparkles);
    /// Back to a new orb's state; its sparkles stay for Initialize to set up again.
    void Recycle();
    int RenderPass(int pass, Renderer& renderer) override;
    void Simulate(float dt) override { m_sparkles.Simulate(dt); }
    void Frame() override { m_sparkles.Frame(); }

    /// The picture frame of a letter: plain letters from 0, highlighted ones from 32.
    static int LetterFrame(int letter, bool highlighted);

    QEL::Transform transform;
    Vec3 scale;
    float opacity = 1;
    float pulse = 0;
    int letter = kNoLetter;
    int highlighted = 0;
    unsigned flashColor = 0;

private:
    EffectList<Particle> m_sparkles;
    Sprite m_sprite;
};

/// A character of a word as the letter pictures number it.
inline int LetterCode(wchar_t c) {
    return static_cast<int>(static_cast<unsigned>(c));
}
