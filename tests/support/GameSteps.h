#pragma once

#include "core/math/Vector.h"
#include "support/Player.h"

#include <string>
#include <vector>

class Layout;

/// Steps that many whole-game tests share.
namespace GameSteps {

/// Draws frames until the loading screen has gone and the main menu is open; whether it came to that.
bool ReachMainMenu(Player& player);
/// The centre of a layout in the UI world, where a finger taps it.
Vec3 CentreOf(Layout const& layout);
/// The names of the analytics events the game has sent so far, in order.
std::vector<std::string> Events(Player& player);

} // namespace GameSteps
