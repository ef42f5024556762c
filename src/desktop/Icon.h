// The window's icon, drawn in code so that the program needs no file for it: a letter wheel, five pale
// letter discs on a ring inside a round tile of the game's warm colours.
#pragma once

#include <cstdint>
#include <vector>

namespace Desktop {

/// `size` x `size` pixels as 0xAARRGGBB, rows from the top.
std::vector<uint32_t> DrawIcon(int size);

} // namespace Desktop
