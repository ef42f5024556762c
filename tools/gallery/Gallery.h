// The gallery: a picture of every screen and dialog of the game, written as PNG files, and a few short films.
//
//     // in any file of tools/gallery/, one line a picture:
//     GALLERY_SHOT("coin_shop", [](Player& p) { Gallery::ToMainMenu(p); UI::pTop->OpenCoinShop(false); });
//
// Each shot starts a fresh game on a fresh data directory at the gallery's size, runs its stage (touches,
// waits, or a call that opens the screen), lets the game run a second so that everything has opened, and
// writes "<name>.png". A stage that calls `Film` is also filmed from that call to the end of the shot, and the
// film written as "<name>.gif". Shots run in the order of their names. Main thread only.
#pragma once

#include "support/Player.h"

#include <functional>
#include <string>
#include <vector>

class UIElement;

namespace Gallery {

using Stage = std::function<void(Player&)>;

struct Shot {
    std::string name;
    Stage stage;
    double settle = 1; ///< seconds the game runs after the stage, before the picture
};

/// Adds a shot; returns true so that a file can register its shots from static initialisers.
bool Register(std::string name, Stage stage, double settle = 1);
std::vector<Shot> const& Shots();

// Shared stages.
/// Waits until the loading screen is gone and the main menu is open.
void ToMainMenu(Player& player);
/// The main menu, then the play button, and waits until the puzzle screen is open.
void ToPuzzle(Player& player);
/// The point at the centre of an element's layout, for a tap.
Vec3 CentreOf(UIElement const& element);

/// Films what the player draws from now to the end of the shot: every third frame (20 a second), at a third of
/// the gallery's size, about the width the README shows its pictures at.
void Film(Player& player);
/// Writes the film as a looping GIF through the game's own writer, holding its last frame a while, and forgets it;
/// true when there was nothing to write. False when the file cannot be written.
bool WriteFilm(Player& player, std::string const& path);

} // namespace Gallery

#define GALLERY_CONCAT_INNER(a, b) a##b
#define GALLERY_CONCAT(a, b) GALLERY_CONCAT_INNER(a, b)
#define GALLERY_SHOT(...)                                                                                              \
    [[maybe_unused]] static const bool GALLERY_CONCAT(g_shot_, __LINE__) = Gallery::Register(__VA_ARGS__)
