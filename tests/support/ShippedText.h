// The game's shipped text content, read straight from the source tree as the game reads its text resources:
//
//     GameData::GetInstance()->ReadContent(XMLParser(ShippedText("xml_settings.xml")), ShippedTexts());
//
// Nothing is cached; a missing file reads as empty text.
#pragma once

#include "game/data/GameData.h"

#include <string>
#include <string_view>

/// The bytes of a file of the source tree, such as "content/text/levels.txt".
std::string SourceBytes(std::string_view path);
/// Bytes as wide text, one character a byte, as the game widens its text resources.
CString<wchar_t> WideText(std::string_view bytes);
/// A file of content/text as wide text.
CString<wchar_t> ShippedText(std::string_view name);
/// The text resources of content/text that the game data reads.
ContentTexts ShippedTexts();
