// Renders the SVG sources of the game's pictures.
//
// A picture's source is an SVG file drawn at the pixel size it has in the game's textures. Shared gradients,
// filters and symbols live in definition files; `SvgRenderer` puts their contents into every picture before it is
// rendered, so that an artist changes a palette once. Rendering goes through librsvg onto a cairo surface and comes
// back with straight alpha. Failures name the file and the reason; nothing is drawn then.
#pragma once

#include "Image.h"

#include <string>
#include <vector>

namespace content {

class SvgRenderer {
public:
    // Reads a definition file and keeps the contents of its <defs> element for every later picture.
    bool AddDefinitions(std::string const& path, std::string& error);

    // The pixel size the file declares (its width and height attributes).
    bool Measure(std::string const& path, int& width, int& height, std::string& error) const;

    // Draws the file scaled to width x height pixels. `extraDefinitions` are added before the shared ones.
    bool Render(std::string const& path, int width, int height, std::string const& extraDefinitions, Image& out,
                std::string& error) const;

    // The contents of the <defs> element of a file, for a theme's own definitions.
    static bool ReadDefinitions(std::string const& path, std::string& defs, std::string& error);

private:
    bool Load(std::string const& path, std::string const& extra, std::string& text, std::string& error) const;

    std::string m_defs;
};

} // namespace content
