#pragma once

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

    std::unique_ptr<Player> player;
};
