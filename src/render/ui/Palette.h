// The colours the toolkit and the screens share, as 0xAARRGGBB.
#pragma once

namespace Palette {
inline constexpr unsigned White = 0xFFFFFFFF;
inline constexpr unsigned DialogText = 0xFF5E4F20; // brown text on the light dialog boxes
inline constexpr unsigned Heading = DialogText;
inline constexpr unsigned Veil = 0xFF17130B; // the dark shade laid over the view behind overlays
} // namespace Palette
