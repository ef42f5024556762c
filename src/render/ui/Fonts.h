// The names of the game's fonts as registered in the resource scripts; GetFontResource finds them.
#pragma once

namespace Fonts {
inline constexpr char Small[] = "font_text_small"; // about 26 units
inline constexpr char Medium[] = "font_text_med";  // 32
inline constexpr char Large[] = "font_text_large"; // 44
inline constexpr char Extra[] = "font_extra";
inline constexpr char Currency[] = "font_currency";
inline constexpr char Reward[] = "font_reward";
inline constexpr char RewardBlue[] = "font_reward_blue";
} // namespace Fonts
