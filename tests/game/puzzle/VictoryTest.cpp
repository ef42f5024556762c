#include "game/puzzle/Victory.h"

#include "FixedSteps.h"
#include "render/device/Graphics.h"

#include <gtest/gtest.h>

TEST(Victory, ALevelShowsTheWordPicturesOnAnInvisibleBase) {
    Victory v;
    v.Initialize({0, -128, 0}, false);
    ASSERT_EQ(v.GetTrinketCount(), 5);
    EXPECT_EQ(v.GetTrinket(0).GetShader(), Shader::None);
    for (int i = 1; i < 5; ++i) {
        EXPECT_EQ(v.GetTrinket(i).GetShader(), Shader::Texture);
        // Every trinket hangs from the base, directly or through the cloud.
        Layout const* up = v.GetTrinket(i).layout.parent;
        EXPECT_TRUE(up == &v.GetTrinket(0).layout || up == &v.GetTrinket(1).layout) << i;
    }
    EXPECT_EQ(v.GetConfetti().GetCount(), 0);
    EXPECT_EQ(v.GetDrawIndex(0), 0);
}

TEST(Victory, AChapterAddsCrownStarAndHandBehindAndConfetti) {
    Victory v;
    v.Initialize({0, -128, 0}, true);
    ASSERT_EQ(v.GetTrinketCount(), 8);
    EXPECT_EQ(v.GetTrinket(0).GetShader(), Shader::Texture);
    EXPECT_EQ(v.GetDrawIndex(0), 7); // the hand, then the star, then the rest in order
    EXPECT_EQ(v.GetDrawIndex(1), 6);
    EXPECT_EQ(v.GetDrawIndex(2), 0);
    EXPECT_EQ(v.GetConfetti().GetCount(), 180);
    EXPECT_EQ(v.GetConfetti().GetActiveCount(), 140);
    // The star keeps turning for half a minute.
    Victory::Trinket const& star = v.GetTrinket(6);
    EXPECT_LT(star.rotation.Interpolate<float>(15), -0.1f);
    EXPECT_EQ(star.rotation.Interpolate<float>(30), 0);
}

TEST(Victory, ExitWaitsItsDelayThenFliesUpAndCloses) {
    UIElement root;
    Victory v;
    v.Initialize({0, -128, 0}, false);
    v.Exit(0); // not open yet: nothing happens
    EXPECT_EQ(v.GetState(), Victory::Closed);

    v.Open(&root);
    Advance(root, 2);
    v.Exit(0.5f);
    v.Exit(0); // a second exit does not restart it
    EXPECT_EQ(v.GetState(), Victory::Exiting);
    Advance(root, 0.5f);
    Victory::Trinket const& base = v.GetTrinket(0);
    EXPECT_NEAR(base.offset.Interpolate<Vec3>(base.timer).y, 0, 1e-3f);
    Advance(root, 0.1f);
    EXPECT_LT(base.offset.Interpolate<Vec3>(base.timer).y, -50);
    EXPECT_TRUE(root.HasElement(&v));
    Advance(root, 0.15f);
    EXPECT_FALSE(root.HasElement(&v));
    EXPECT_EQ(v.GetState(), Victory::Closed);
}

TEST(Victory, ConfettiRainsWhileAChapterSceneIsOpen) {
    UIElement root;
    Victory v;
    v.Initialize({0, -128, 0}, true);
    v.Open(&root);
    Advance(root, 4); // the burst has fallen; the rain goes on
    const int raining = v.GetConfetti().GetActiveCount();
    EXPECT_GT(raining, 12 * 2);
    EXPECT_LT(raining, 12 * 6);
}
