// Builds the game's content: every picture, sheet, font and resource script, and the pack that holds them.
//
// `Builder` reads the content folder (art/pictures.txt and the SVG sources, fonts/fonts.txt, text/, shaders/,
// models/) and optionally a folder of built sound banks, and writes the assets folder: media.pack, plus the loose
// files the game opens by name (shaders/, cube/). Nothing is written until everything has been made, so bad input
// leaves the previous output as it was. Every failure is reported as "file: reason".
#pragma once

#include "Fonts.h"
#include "Image.h"
#include "Manifest.h"
#include "Sheet.h"
#include "Svg.h"

#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace content {

struct BuildOptions {
    std::string contentDir;
    std::string assetsDir;
    std::string soundDir;   // optional: built sound banks and media
    std::string previewDir; // optional: a copy of every texture, to look at
    std::string depfile;    // optional: every input, for the build system
    int threads = 4;
};

// One file of the pack, named with '/' as the separator.
struct PackEntry {
    std::string name;
    std::vector<std::uint8_t> data;
};

// A resource script entry: attributes in order.
using ResourceEntry = std::vector<std::pair<std::string, std::string>>;

class Builder {
public:
    explicit Builder(BuildOptions options) : m_options(std::move(options)) {}

    // Makes everything; on failure prints the reason and returns false with nothing written.
    bool Run();

    // The pack entries made so far (for tests).
    std::vector<PackEntry> const& Entries() const { return m_entries; }
    // The failure reported by the last Run, as "file: reason"; empty after a success.
    std::string const& Error() const { return m_error; }

private:
    bool Fail(std::string const& file, std::string const& reason);
    std::string Art(std::string const& file) const { return m_options.contentDir + "/art/" + file; }

    bool BuildPictures();
    bool BuildSheet(Section const& section, std::vector<Picture> const& pictures, std::string const& defs,
                    std::string const& entryBase, std::string const& imagePath, std::string const& rawName,
                    std::string const& group);
    bool BuildTexture(Picture const& picture, std::string const& defs, std::string const& folder,
                      std::string const& group);
    bool BuildModel(Picture const& picture, std::string const& group);
    bool BuildLoose(Section const& section);
    bool RenderPicture(Picture const& picture, std::string const& defs, int width, int height, Image& out);
    bool RenderAll(std::vector<Picture> const& pictures, std::string const& defs, std::vector<Image>& images);

    bool BuildFonts();
    bool WriteFontSheet(std::string const& listPath, std::vector<Sprite>& pictures);
    bool BuildTexts();
    bool BuildSounds();
    bool BuildShaders();
    std::string ResourceScript() const;
    bool WriteOutputs();

    void Add(std::string name, std::vector<std::uint8_t> data);
    void AddPreview(std::string const& name, std::vector<std::uint8_t> const& png);
    // A picture to encode as the file `name` (of the pack, or beside it when `loose`), counted as a texture; the
    // encoding waits for EncodeAll, which does many at a time. `source` is what a failure names.
    void AddImage(std::string name, Image image, std::string source, bool loose = false);
    bool EncodeAll();
    // Runs work(0) .. work(count - 1), as many at a time as the options allow.
    void ForEachAtOnce(std::size_t count, std::function<void(std::size_t)> const& work) const;
    void Depend(std::string const& path) { m_inputs.insert(path); }

    BuildOptions m_options;
    SvgRenderer m_svg;
    std::vector<PackEntry> m_entries;
    std::vector<PackEntry> m_loose;    // relative to the assets folder
    std::vector<PackEntry> m_previews; // relative to the preview folder
    struct Encoding {
        std::string name;
        Image image;
        std::string source;
        bool loose = false;
    };
    std::vector<Encoding> m_encodings;
    std::vector<std::string> m_groupOrder;
    std::map<std::string, std::vector<ResourceEntry>> m_groups;
    std::map<std::string, std::set<unsigned>> m_fontCharacters;
    std::set<std::string> m_inputs;
    std::uint64_t m_textureBytes = 0;
    std::string m_error;
};

} // namespace content
