// The list of pictures and where each one goes, read from a plain text file.
//
// Lines are `NAME FILE key=value ...`; a line in brackets opens a section:
//   [sheet NAME]          the pictures below share the sprite sheet NAME
//   [group NAME]          each picture below has a texture of its own, loaded with the resource group NAME
//   [theme INDEX NAME]    a theme: pictures with a `texture` key get a texture of their own, the rest share the
//                         theme's sheet; its own definitions are in themes/NAME/defs.svg
//   [loose DIR]           files beside the pack, under DIR (the faces of the reflection map)
// Keys: pivot=X,Y  size=WxH (pixels drawn, the file's own size by default)  texture=WxH (power-of-two texture)
//       frames=CxR (a grid of frames)  scale=S (drawn size per texture pixel)  format=jpg  anim=NAME (models)
// `#` starts a comment. Errors name the file and the line.
#pragma once

#include <map>
#include <string>
#include <vector>

namespace content {

struct Picture {
    std::string name;
    std::string file; // relative to the art folder
    std::map<std::string, std::string> keys;
    int line = 0;

    std::string Key(std::string const& key, std::string const& fallback = "") const {
        auto const it = keys.find(key);
        return it == keys.end() ? fallback : it->second;
    }
};

enum class SectionKind { Sheet, Group, Theme, Loose };

struct Section {
    SectionKind kind = SectionKind::Sheet;
    std::string name;   // sheet, group, theme or folder name
    int themeIndex = 0; // 1-based, themes only
    std::vector<Picture> pictures;
};

bool ReadManifest(std::string const& path, std::vector<Section>& sections, std::string& error);

// "WxH" into two numbers; false when the text is not of that form.
bool ParseSize(std::string const& text, int& width, int& height);
// A scale: a number above 0; false for anything else.
bool ParseScale(std::string const& text, float& scale);

} // namespace content
