// The golden sparkle that the hint and extra-word bursts share: it holds its light for most of its life and then
// fades, swells and shrinks again, and turns by a random amount as it goes.
//
//     Particle* p = m_sparkles.GetInactive();
//     p->Start(gRngFast.GenerateF32(0.8f, 1), delay);
//     GoldSparkle(*p, size);                        // keys, colour and drag
//     p->position = ...;  p->velocity = ...;
//
// Draws from gRngFast. Main thread.
#pragma once

class Particle;

namespace Sparkle {
// The frames and shader of a sparkle pool's particles.
inline constexpr char kAnimation[] = "sparkles";
inline constexpr int kGold = 0xFFD74D;
} // namespace Sparkle

// Gives a started particle the sparkle's keys, its size times `size`.
void GoldSparkle(Particle& particle, float size);
