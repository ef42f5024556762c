// The shipped content texts, read from the source tree, for the measures that need the game's own levels.
#pragma once

#include "core/textio/Xml.h"
#include "game/data/GameData.h"

/// The shipped texts, with the levels and their coin tiles `copies` times over.
ContentTexts ShippedTexts(int copies);
XMLParser ShippedSettings();
