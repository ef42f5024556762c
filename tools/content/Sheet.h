// Packs pictures into one sprite-sheet texture and describes where each one lies.
//
// The game imports a sheet as one texture plus an XML list of sprites (name, rectangle, pivot). Every sprite gets
// a margin of bled colour, so linear filtering never picks up a neighbour. The sheet is the smallest power-of-two
// rectangle, up to the size limit, that holds everything; a sheet that cannot hold its pictures is an error that
// names the sheet.
#pragma once

#include "Image.h"

#include <string>
#include <vector>

namespace content {

struct Sprite {
    std::string name; // resource name; written with ".png" as the game's importer expects
    Image image;
    float pivotX = 0;
    float pivotY = 0;
    int x = 0; // placement in the sheet, set by PackSheet
    int y = 0;
};

struct PackedSheet {
    Image image;
    std::string description; // the XML list of sprites
};

// Places the sprites (their x and y are set) on a sheet whose texture the game will find at `imagePath`.
bool PackSheet(std::vector<Sprite>& sprites, std::string const& imagePath, int maxSize, PackedSheet& out,
               std::string& error);

// Room kept around every sprite.
constexpr int kSpriteMargin = 4;

} // namespace content
