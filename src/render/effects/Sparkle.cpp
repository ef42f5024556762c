/*
 * Gives a particle the keys of a golden sparkle, with its size and turn drawn from gRngFast.
 */
#include "render/effects/Sparkle.h"

#include "core/math/Scalar.h"
#include "core/system/RNG.h"
#include "render/effects/Particle.h"

namespace {
constexpr float kDrag = 5;
} // namespace

void GoldSparkle(Particle& p, float size) {
    p.ClearControls();
    p.AddFade(0, 1);
    p.AddFade(0.8f, 1);
    p.AddFade(1, 0);
    const float s = gRngFast.GenerateF32(0.85f, 1.75f) * size;
    p.AddScale(0, Vec3{s, s, s});
    p.AddScale(0.7f, Vec3{s, s, s});
    p.AddScale(1, Vec3{});
    // Between a quarter and a full turn, in a random direction; the angle then unwinds to zero.
    float turn = gRngFast.GenerateF32(QEL::kPi / 2, 2 * QEL::kPi);
    if (gRngFast.GenerateF32(-1, 1) < 0)
        turn = -turn;
    p.AddAngle(0, Vec3{0, 0, turn});
    p.AddAngle(0.5f, Vec3{0, 0, 0.7f * turn});
    p.AddAngle(1, Vec3{});
    p.AddColor(0, Sparkle::kGold);
    // Start zeroes the drag, so it must run before this function.
    p.drag = kDrag;
}
