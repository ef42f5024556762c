/*
 * Checks a particle's life span, keyed values, motion and reuse. Start sets the duration and
 * delay, keys are added after it, and Simulate advances the time and writes the current values
 * into public fields. The last test runs a recycled particle beside a new one and compares them
 * step by step.
 */
#include "render/effects/Particle.h"

#include "core/math/Parametric.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

constexpr float kStep = 1.0f / 120;

// Steps until `seconds` have passed since the start of the delay.
void Advance(Particle& p, float seconds) {
    // Rounding keeps a quotient just under a whole number from losing a step; 0.45 seconds are 54
    // steps.
    for (int i = 0; i < static_cast<int>(std::lround(seconds / kStep)); ++i)
        p.Simulate(kStep);
}

TEST(Particle, WaitsOutItsDelayThenLivesItsDuration) {
    Particle p;
    p.Start(1, 0.5f);
    EXPECT_TRUE(p.IsActive());
    Advance(p, 0.45f);
    // While the delay runs the particle is active but not visible. The checks fall at 0.45, 0.55,
    // 1.45 and 1.55 seconds, around the start at 0.5 and the end at 1.5.
    EXPECT_FALSE(p.IsVisible());
    Advance(p, 0.1f);
    EXPECT_TRUE(p.IsVisible());
    Advance(p, 0.9f);
    EXPECT_TRUE(p.IsActive());
    Advance(p, 0.1f);
    EXPECT_FALSE(p.IsActive());

    Particle instant;
    instant.Start(0, 0);
    instant.Simulate(kStep);
    EXPECT_FALSE(instant.IsActive());
    // A duration of zero must not be divided by when the parameter is worked out.
    EXPECT_FALSE(std::isnan(instant.GetParam()));
}

TEST(Particle, KeysAreInterpolatedAndTheLastPairExtrapolated) {
    Particle p;
    p.Start(1, 0);
    p.AddFade(0, 1);
    p.AddFade(0.8f, 1);
    p.AddFade(1, 0);
    p.AddScale(0, {1, 1, 1});
    p.AddScale(0.5f, {2, 2, 2});
    Advance(p, 0.5f);
    EXPECT_NEAR(p.fade, 1, 1e-4f);
    EXPECT_NEAR(p.scale.x, 2, 1e-3f);
    Advance(p, 0.4f);
    // At 0.9 the fade is halfway between its keys at 0.8 and 1. The scale rises by 1 in each 0.5,
    // so past its last key it reaches 1 + 0.9 * 2 = 2.8.
    EXPECT_NEAR(p.fade, 0.5f, 1e-3f);
    EXPECT_NEAR(p.scale.x, 2.8f, 1e-3f) << "the scale goes on along its last line";
}

TEST(Particle, KeysAtTheSameTimeMakeAStepNotANaN) {
    Particle p;
    p.Start(1, 0);
    p.AddFade(0, 0);
    // Three keys share the time 0.5, so both the step and the last pair span no time; past them
    // the value of the last key holds.
    p.AddFade(0.5f, 0);
    p.AddFade(0.5f, 1);
    p.AddFade(0.5f, 1);
    for (float until : {0.25f, 0.25f, 0.25f}) {
        Advance(p, until);
        EXPECT_FALSE(std::isnan(p.fade));
    }
    EXPECT_FLOAT_EQ(p.fade, 1);
}

TEST(Particle, DragSlowsTheParticle) {
    Particle p;
    p.Start(10, 0);
    p.velocity = {100, 0, 0};
    p.drag = 5;
    p.Simulate(kStep);
    EXPECT_NEAR(p.velocity.x, 100 * (1 - 5 * kStep), 1e-3f);
    // Drag acts as a deceleration of 5 * 100, so the position gets the usual half of it times the
    // step squared, and the velocity falls to about 95.8.
    EXPECT_NEAR(p.position.x, 100 * kStep - 5 * 100 * kStep * kStep / 2, 1e-4f);
}

TEST(Particle, ColoursComeFromRgbAndStartingResetsTheState) {
    Particle p;
    p.Start(1, 0);
    p.AddColor(0, 0xFFD74D);
    p.position = {5, 5, 5};
    p.Simulate(kStep);
    EXPECT_FLOAT_EQ(p.colour.x, 1);
    // The green byte D7 is 215, and 215 / 255 is 0.843; the blue byte 4D is 77, which gives 0.302.
    EXPECT_NEAR(p.colour.y, 0.843f, 1e-3f);
    EXPECT_NEAR(p.colour.z, 0.302f, 1e-3f);
    p.Start(1, 0);
    EXPECT_EQ(p.position, (Vec3{}));
    EXPECT_EQ(p.scale, (Vec3{1, 1, 1}));
    EXPECT_FLOAT_EQ(p.fade, 0);
}

// What a spawner writes: the same script for a new particle and for one used before.
void Spawn(Particle& p) {
    p.Initialize(nullptr);
    p.Start(1, 0.1f);
    p.AddFade(0, 1);
    p.AddFade(1, 0);
    p.AddColor(0, 0x336699);
    p.velocity = {10, 0, 0};
}

TEST(Particle, RecycledItSpawnsAsANewOneDoes) {
    Particle used;
    Spawn(used);
    used.ClearControls();
    // Two keys go into each of these tracks, none of which Spawn fills, so any that survived
    // recycling would show in the comparison.
    for (float t : {0.0f, 1.0f}) {
        used.AddPos(t, {t * 50, 5, 0});
        used.AddScale(t, {2, 2, 1});
        used.AddAngle(t, {0, 0, t});
        used.AddOrigin(t, {0, 1});
        used.AddFrame(t, 3);
        used.AddVel(t, {0, 7, 0});
    }
    Parametric warp;
    warp.InitDiffSpeed(3, 0.01f);
    used.SetPosFunc(warp);
    used.SetScaleFunc(warp);
    used.SetImmortal(true);
    used.ShowDelay(true);
    used.SetId(7);
    used.SetSortKey(3);
    used.GetSprite().SetFrame(2);
    // Two seconds exceed the delay and duration of 1.1, so only the immortal setting keeps the
    // particle active here.
    Advance(used, 2);
    ASSERT_TRUE(used.IsActive());

    used.Recycle();
    EXPECT_FALSE(used.IsActive());
    EXPECT_EQ(used.GetId(), 0);
    Particle fresh;
    Spawn(fresh);
    Spawn(used);
    // 150 steps are 1.25 seconds, enough to cover the delay, the whole life and the end. Both
    // particles do the same arithmetic, so the vectors are compared exactly.
    for (int step = 0; step < 150; ++step) {
        fresh.Simulate(kStep);
        used.Simulate(kStep);
        ASSERT_EQ(used.IsActive(), fresh.IsActive()) << step;
        ASSERT_EQ(used.IsVisible(), fresh.IsVisible()) << step;
        ASSERT_EQ(used.position, fresh.position) << step;
        ASSERT_EQ(used.velocity, fresh.velocity) << step;
        ASSERT_EQ(used.scale, fresh.scale) << step;
        ASSERT_EQ(used.angle, fresh.angle) << step;
        ASSERT_EQ(used.origin, fresh.origin) << step;
        ASSERT_EQ(used.colour, fresh.colour) << step;
        ASSERT_FLOAT_EQ(used.fade, fresh.fade) << step;
        ASSERT_FLOAT_EQ(used.frame, fresh.frame) << step;
    }
    EXPECT_EQ(used.GetSprite().GetFrame(), fresh.GetSprite().GetFrame());
}

} // namespace
