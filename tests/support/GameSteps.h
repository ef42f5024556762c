#pragma once

#include "core/math/Vector.h"
#include "support/Player.h"

#include <string>
#include <vector>

class AnagramGame;
class Layout;
template <typename T>
class CString;

/// Steps that many whole-game tests share.
namespace GameSteps {

/// Draws frames until the loading screen has gone and the main menu is open; whether it came to that.
bool ReachMainMenu(Player& player);
/// The centre of a layout in the UI world, where a finger taps it.
Vec3 CentreOf(Layout const& layout);
/// The finger goes from letter to letter of `word` on the puzzle's wheel, the way a player spells it; false when
/// the wheel lacks one of its letters.
bool SpellOnWheel(Player& player, AnagramGame& game, CString<wchar_t> const& word);
/// The names of the analytics events the game has sent so far, in order.
std::vector<std::string> Events(Player& player);

} // namespace GameSteps
