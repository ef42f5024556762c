// The window's icon, drawn in code so that the program needs no file for it: the title screen's quill over a
// night sky and a gold Q tile, the same picture as the installed icon (content/desktop/quillory.svg).
#pragma once

#include <cstdint>
#include <vector>

namespace Desktop {

/// `size` x `size` pixels as 0xAARRGGBB, rows from the top.
std::vector<uint32_t> DrawIcon(int size);

} // namespace Desktop
