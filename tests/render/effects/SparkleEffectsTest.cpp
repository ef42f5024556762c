/*
 * Steps the hint sparkles, the flying coin and a confetti piece by hand and checks where their
 * particles are and when they end. No frame loop runs: each test starts an effect, calls Simulate
 * in fixed steps and reads the state back, so durations hold to within a step. ExtraWordFlight
 * gives its tests a new effect and the same two end points, and ConfettiTest adds a camera and a
 * renderer, since a confetti's glint is read after a draw. The flight comparison rests on the
 * shared gRngFast, reset before each recorded flight.
 */
#include "core/math/Camera.h"
#include "core/system/RNG.h"
#include "render/draw/Renderer.h"
#include "render/effects/Confetti.h"
#include "render/effects/ExtraWordEffect.h"
#include "render/effects/HintEffect.h"
#include "support/DrawTest.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

constexpr float kStep = 1.0f / 60;

int ActiveSparkles(HintEffect const& hint) {
    return hint.GetSparkles().GetActiveCount();
}

TEST(HintEffect, StartsWhatThePoolHoldsAndEndsWithItsLastSparkle) {
    HintEffect hint;
    hint.Initialize();
    hint.Start({100, 50, 0}, 40, 1, 0);
    EXPECT_EQ(ActiveSparkles(hint), 40);
    // 40 sparkles are still live, so the second 40 fit only in part; the check holds for a pool of
    // 40 to 80.
    hint.Start({0, 0, 0}, 40, 1, 0);
    EXPECT_EQ(ActiveSparkles(hint), HintEffect::kPoolSize) << "a used-up pool starts fewer";
    EXPECT_TRUE(hint.IsActive());

    float t = 0;
    // The 5 s cap makes a hint that never ends fail the check below instead of hanging the run.
    while (hint.IsActive() && t < 5) {
        hint.Simulate(kStep);
        t += kStep;
    }
    EXPECT_FALSE(hint.IsActive());
    EXPECT_GT(t, 0.8f);
    EXPECT_LT(t, 1.15f) << "a sparkle lives 0.8 to 1 s after a delay of up to 0.1 s";
}

TEST(HintEffect, SparklesFlyOutwardsFromTheCentre) {
    HintEffect hint;
    hint.Initialize();
    const Vec3 centre{100, 50, 0};
    hint.Start(centre, 8, 1, 0);
    for (int i = 0; i < 20; ++i)
        hint.Simulate(kStep);
    for (int i = 0; i < 8; ++i) {
        Particle const& p = hint.GetSparkles().GetItem(i);
        // Sparkle i belongs at i eighths of a turn. The remainder below folds that into -pi to pi,
        // so sparkle 6 at 3/2 pi is compared as -1/2 pi.
        const float theta = static_cast<float>(i) * 2 * QEL::kPi / 8;
        const Vec3 out = p.position - centre;
        EXPECT_GT(VecLength(out), 20) << i;
        // Within the spread of a tenth of a step of the ring; y grows downwards.
        EXPECT_NEAR(VecAngle(out.x, -out.y), std::remainder(theta, 2 * QEL::kPi), 0.1f * 2 * QEL::kPi / 8 + 1e-3f) << i;
    }
}

class ExtraWordFlight : public ::testing::Test {
protected:
    ExtraWordFlight() { fly.Initialize(); }
    void Run(float seconds) {
        // The slack keeps rounding in the summed t from adding a step: 0.25 s is 15 steps, not 16.
        for (float t = 0; t < seconds - 1e-4f; t += kStep)
            fly.Simulate(kStep);
    }
    ExtraWordEffect fly;
    const Vec3 from{0, 0, 0};
    const Vec3 to{200, -300, 0};
};

TEST_F(ExtraWordFlight, WaitsOutItsDelayThenLandsAfterTheDuration) {
    fly.Start(from, to, 16, 0.5f, 0.25f);
    Run(0.25f);
    EXPECT_FLOAT_EQ(fly.GetProgress(), 0);
    EXPECT_EQ(fly.GetCoin().GetPos(), from);
    // 0.7 s have passed after this, short of the landing at 0.25 + 0.5 = 0.75 s; the next 0.1 s
    // cross it.
    Run(0.45f);
    EXPECT_EQ(fly.GetState(), ExtraWordEffect::Flying);
    EXPECT_GT(fly.GetCoin().GetOpacity(), 0);
    Run(0.1f);
    EXPECT_EQ(fly.GetState(), ExtraWordEffect::Arrived);
    EXPECT_FLOAT_EQ(fly.GetCoin().GetOpacity(), 0);
    EXPECT_GT(fly.GetStreaks().GetActiveCount(), 0) << "the streak is left behind";
    Run(3);
    EXPECT_FALSE(fly.IsActive()) << "off once the last sparkle has gone";
}

TEST_F(ExtraWordFlight, LeavesSidewaysAndArrivesVertically) {
    fly.Start(from, to, 16, 1, 0);
    const Vec3 early = fly.GetParamPos(0.1f) - fly.GetParamPos(0);
    const Vec3 late = fly.GetParamPos(1) - fly.GetParamPos(0.9f);
    EXPECT_GT(std::fabs(early.x), std::fabs(early.y));
    EXPECT_GT(std::fabs(late.y), std::fabs(late.x));
    EXPECT_EQ(fly.GetParamPos(1), to);
    EXPECT_GT(fly.GetPathLength(), VecLength(to - from));
}

TEST_F(ExtraWordFlight, SkippingBurstsSixteenSparklesAtTheEnd) {
    fly.Start(from, to, 16, 1, 0);
    fly.Skip();
    fly.Simulate(kStep);
    EXPECT_FLOAT_EQ(fly.GetCoin().GetOpacity(), 0);
    EXPECT_EQ(fly.GetSparkles().GetActiveCount(), ExtraWordEffect::kLandingSparkles);
    for (int i = 0; i < ExtraWordEffect::kLandingSparkles; ++i)
        EXPECT_LT(VecLength(fly.GetSparkles().GetItem(i).position - to), 16) << i;
}

// The coin and every live particle of a flight, step by step from its start, drawing from a fresh table.
std::vector<Vec3> Flight(ExtraWordEffect& fly, Vec3 const& from, Vec3 const& to) {
    // Both flights must draw the same random numbers, or their sparkles would differ for that
    // reason alone.
    gRngFast.Reset();
    fly.Start(from, to, 16, 0.5f, 0.1f);
    std::vector<Vec3> trace;
    // 120 steps are 2 s, well past the landing at 0.6 s, so the trace also takes in what is left
    // after it.
    for (int step = 0; step < 120; ++step) {
        fly.Simulate(kStep);
        trace.push_back(fly.GetCoin().GetPos());
        for (EffectList<Particle> const* pool : {&fly.GetStreaks(), &fly.GetSparkles()})
            for (int i = 0; i < pool->GetCount(); ++i)
                if (pool->GetItem(i).IsActive())
                    trace.push_back(pool->GetItem(i).position);
    }
    return trace;
}

TEST_F(ExtraWordFlight, RecycledMidFlightItFliesAsANewOne) {
    fly.Start(from, to, 16, 0.5f, 0);
    Run(0.3f);
    // Without live sparkles here, finding none after the recycling would prove nothing.
    ASSERT_GT(fly.GetSparkles().GetActiveCount(), 0);
    fly.Recycle(); // as its pool does when the next level sets it up
    fly.Initialize();
    EXPECT_FALSE(fly.IsActive());
    EXPECT_EQ(fly.GetState(), ExtraWordEffect::Idle);
    EXPECT_EQ(fly.GetStreaks().GetActiveCount() + fly.GetSparkles().GetActiveCount(), 0);

    ExtraWordEffect fresh;
    fresh.Initialize();
    EXPECT_EQ(Flight(fly, from, to), Flight(fresh, from, to));
}

// A confetti piece 100 units in front of the UI camera, looked at square on or edge on.
class ConfettiTest : public DrawTest {
protected:
    ConfettiTest() {
        gUICam.Initialize(kWidth, kHeight, 1, 1400);
        gUICam.SetPos({0, 0, -1400});
        AnimationData glint;
        glint.width = glint.height = 8;
        piece.Initialize(vb, glint);
        piece.GetSprite().SetSize({10, 6});
        piece.Start(1, 0);
        piece.AddFade(0, 1);
        piece.colour = Vec3{0.2f, 0.6f, 0.9f};
        piece.scale = Vec3{1.5f, 1, 1};
    }
    unsigned Facing(float tilt) {
        piece.angle = Vec3{0, tilt, 0};
        piece.Simulate(0.01f);
        renderer.Clear();
        piece.Render(renderer);
        return piece.GetGlint().GetColor();
    }
    VertexBuffer* vb = MakeStreamBuffer(64);
    Renderer renderer{256};
    Confetti piece;
};

TEST_F(ConfettiTest, ASquarePieceIsLitAndGlintsAnEdgeOnOneDoesNot) {
    const unsigned lit = Facing(0);
    EXPECT_FLOAT_EQ(piece.GetFacing(), 1);
    // 0.2, 0.6 and 0.9 plus 0.5 give 0.7, 1.1 and 1.4; 0.7 of 255 is 178, or B2, and the other two
    // stop at FF.
    EXPECT_EQ(lit, 0xFFB2FFFFu) << "every channel lightened by a half, at most full";
    EXPECT_FLOAT_EQ(piece.GetGlint().GetOpacity(), 1);
    // The x scale of 1.5 widens both sides: 10 by 6 becomes 60 by 36, though the y scale is 1.
    EXPECT_EQ(piece.GetGlint().GetSize(), (Vec2{10 * 4 * 1.5f, 6 * 4 * 1.5f}));

    Facing(QEL::kPi / 2);
    EXPECT_NEAR(piece.GetFacing(), 0, 1e-3f);
    EXPECT_NEAR(piece.GetGlint().GetOpacity(), 0, 1e-6f);
}

} // namespace
