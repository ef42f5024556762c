#include "render/effects/Particle.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

constexpr float kStep = 1.0f / 120;

// Steps until `seconds` have passed since the start of the delay.
void Advance(Particle& p, float seconds) {
    for (int i = 0; i < static_cast<int>(std::lround(seconds / kStep)); ++i)
        p.Simulate(kStep);
}

TEST(Particle, WaitsOutItsDelayThenLivesItsDuration) {
    Particle p;
    p.Start(1, 0.5f);
    EXPECT_TRUE(p.IsActive());
    Advance(p, 0.45f);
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
    EXPECT_NEAR(p.fade, 0.5f, 1e-3f);
    EXPECT_NEAR(p.scale.x, 2.8f, 1e-3f) << "the scale goes on along its last line";
}

TEST(Particle, KeysAtTheSameTimeMakeAStepNotANaN) {
    Particle p;
    p.Start(1, 0);
    p.AddFade(0, 0);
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
    EXPECT_NEAR(p.position.x, 100 * kStep - 5 * 100 * kStep * kStep / 2, 1e-4f);
}

TEST(Particle, ColoursComeFromRgbAndStartingResetsTheState) {
    Particle p;
    p.Start(1, 0);
    p.AddColor(0, 0xFFD74D);
    p.position = {5, 5, 5};
    p.Simulate(kStep);
    EXPECT_FLOAT_EQ(p.colour.x, 1);
    EXPECT_NEAR(p.colour.y, 0.843f, 1e-3f);
    EXPECT_NEAR(p.colour.z, 0.302f, 1e-3f);
    p.Start(1, 0);
    EXPECT_EQ(p.position, (Vec3{}));
    EXPECT_EQ(p.scale, (Vec3{1, 1, 1}));
    EXPECT_FLOAT_EQ(p.fade, 0);
}

} // namespace
