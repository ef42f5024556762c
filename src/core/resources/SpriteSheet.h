// Importing sprite sheets: a sheet is one image plus an XML description of where each sprite lies in it. The
// description becomes resource-script entries (the sheet's texture, then one animation for each sprite, or a
// small textured model for a sprite trimmed to a polygon), which LoadResources then makes like any others.
//
//     <TextureAtlas imagePath="UI_Sheet.png" width="1024" height="512">
//       <sprite n="Btn_Play.png" x="10" y="20" w="30" h="40" pX="0.5" pY="0.5"/>
//     </TextureAtlas>
//
//     ParseTexturePackerResources(sheet, 0.5f, script);   // texture "ui_sheet", animation "btn_play"
//
// Resource names are the sprite's "n" (and the sheet's "imagePath") lower-cased and cut before the first '.'.
// A missing x or y reads -1, a missing w, h, pX or pY 0. A font sheet holds one glyph sheet per element; each
// gives a raw entry "fd_<n>" for its description "fonts/<n>.psg" and a font entry <n>.
//
// Ownership: the sheet is borrowed for the call. Failure: a sheet without a root adds nothing.
#pragma once

#include "core/resources/ResourceScript.h"

class XMLParser;

/// The sheet's entries, with its image looked for under `prefix` ('\' or '/' between folders).
void ParseTexturePackerResources(XMLParser const& sheet, wchar_t const* prefix, float scale, ResourceScript& script);
void ParseTexturePackerResources(XMLParser const& sheet, float scale, ResourceScript& script);
void ParseTexturePackerFonts(XMLParser const& sheet, float scale, ResourceScript& script);
