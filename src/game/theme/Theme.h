// The look of the puzzle screen and the top bar: five themes, each a resource group of pictures with the same names
// ("bg_game", "tiles_play", "btn_hint", ...). Screens never name a theme's pictures; they ask for them by index, so
// that a change of theme shows on the next frame.
//
//     Theme::LoadTheme(GetState().GetUserData().theme);   // at start-up and from the theme picker
//     sprite.SetAnimation(Theme::GetAnim(Theme::Pic::HintButton));
//     float letter = Theme::GetLetterSize();              // the wheel's pieces are this size at rest
//
// Loading unloads the previous theme's resources first, so sprites must take their pictures again every frame
// (GetAnim is a table lookup). An index with no resource group is ignored and the loaded theme stays.
// Main thread only; loading is synchronous.
#pragma once

#include "core/math/Vector.h"
#include "core/resources/ResourceScript.h"
#include "game/data/GameData.h"
#include "render/device/AnimationData.h"

namespace Theme {

/// The pictures of a theme, by their place in the table.
namespace Pic {
enum : int {
    Background = 0,
    LevelBanner = 1,
    WheelLetters = 2,
    BoardLetters = 3,
    HintIcon = 4,
    Line = 5,
    LineCap = 6,
    Card = 7,
    CardCoin = 8,
    WordBanner = 9, ///< two frames: the plain banner and the rejected one
    WordNo = 10,
    WordYes = 11,
    HintButton = 12,
    ShuffleButton = 13,
    AskButton = 14,
    PotButton = 15,
    MenuButton = 16,
    HelpButton = 17,
    CoinBox = 18,
    Count = 19,
};
} // namespace Pic

inline constexpr int kThemeCount = GameData::kThemeCount;
inline constexpr float kDefaultLetterSize = 108;

extern int currThemeIndex;
extern ResourceScript themeScriptA;
extern ResourceScript themeScriptB;

/// Loads theme `index` (0..4) when it exists and is not the loaded one.
void LoadTheme(int index);
/// Lets the loaded theme's pictures go and forgets which theme it was, as when the game ends.
void UnloadTheme();
/// Adds the group of theme `index`'s own pictures, the first part of it that LoadTheme loads, to `script`: a load
/// that takes them along with its own entries leaves LoadTheme less to do. Nothing for an index without a group.
void AddGroup(int index, ResourceScript& script);
/// The number of themes the master resource script holds.
int CountThemes();
/// Picture `i` of the loaded theme; an empty animation outside the table.
AnimationData const& GetAnim(int i);
float GetLetterSize();
Vec3 GetLetterOffset();
/// The colour of an extra word in the banner, 0xAARRGGBB.
unsigned GetExtraColor();
/// The character of the extra-words font that draws a hidden letter as an empty card of the loaded theme's board
/// (the first theme's before any is loaded).
wchar_t GetHiddenLetter();
/// The theme's name as analytics report it; "error" outside 0..4.
char const* GetName(int index);

} // namespace Theme
