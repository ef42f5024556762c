#pragma once

#include "core/math/Vector.h"
#include "support/Player.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

class UIElement;

/// A running game past its loading screen, on its main menu, to open the shell's screens and look at them.
///
///     TEST_F(ScreenFixture, Shows) {
///         prize.Open(&Root());
///         Settle();
///         Shot("daily_prize");        // build/.../shell_screens/daily_prize.png
///     }
class ScreenFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    UIElement& Root();
    /// Draws frames for `seconds` of game time.
    void Settle(double seconds = 1);
    /// Writes a picture of the screen; the path it wrote.
    std::string Shot(std::string const& name);
    /// A finger pressed and lifted on a point of the UI world, as two messages handed straight to the element
    /// that takes input, with no step or frame between or after them: what the element did with the lift (1 when
    /// it took it). A button that acts on its lift has acted when this returns.
    int PressAndLift(Vec3 const& uiPoint);

    std::unique_ptr<Player> player;
};
