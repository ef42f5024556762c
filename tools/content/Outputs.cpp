// The builder's fonts, texts, sounds and shaders, and the writing of everything it made.
#include "Builder.h"
#include "Files.h"
#include "Pack.h"
#include "Sheet.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <sstream>

namespace content {

namespace fs = std::filesystem;

namespace {

constexpr float kFontDrawScale = 2.0f;
// Limit for the encoded pack: 20 * 1,048,576 = 20,971,520 bytes. The message in WriteOutputs
// spells out the 20 MiB by itself, so the two must change together.
constexpr std::uint64_t kPackBudget = 20ull << 20;
// Texts the game shows with its text fonts are checked against them; other texts are data.
constexpr char const* kShownText = "strings";
// These must match font names in fonts.txt, since BuildTexts uses them to look up the characters
// that BuildFonts recorded.
constexpr char const* kTextFonts[] = {"font_text_small", "font_text_med", "font_text_large"};

// The count from sscanf tells the forms apart: "20-7e" reads two numbers and gives 0x20 to 0x7e,
// "a9" reads one and becomes a range of a single character, and a word that does not start with a
// hex number reads none and fails. Ranges are appended, so the caller clears the list first.
bool ParseRanges(std::istringstream& words, std::vector<std::pair<unsigned, unsigned>>& ranges) {
    std::string range;
    while (words >> range) {
        unsigned first = 0;
        unsigned last = 0;
        int const read = std::sscanf(range.c_str(), "%x-%x", &first, &last);
        if (read < 1) {
            return false;
        }
        ranges.emplace_back(first, read == 2 ? last : first);
    }
    return true;
}

// The order of a directory walk is unspecified, so the paths are sorted to give the same pack
// order from the same files. Subfolders are not entered, and a folder that cannot be opened gives
// an empty list through the error code instead of an exception.
std::vector<fs::path> SortedFiles(fs::path const& dir) {
    std::vector<fs::path> files;
    std::error_code code;
    for (auto const& item : fs::directory_iterator(dir, code)) {
        if (item.is_regular_file()) {
            files.push_back(item.path());
        }
    }
    std::sort(files.begin(), files.end());
    return files;
}

// Decodes UTF-8 (the texts' encoding); false at the first broken sequence.
bool DecodeUtf8(std::string const& text, std::vector<unsigned>& codes) {
    for (std::size_t i = 0; i < text.size();) {
        auto const c = static_cast<unsigned char>(text[i]);
        // The high bits of the first byte give the number of bytes that follow: 0xC3 >> 5 is 6, so
        // one; 0xE2 >> 4 is 14, so two; 0xF0 >> 3 is 30, so three. A byte from 0x80 to 0xBF cannot
        // start a character and gives -1.
        int const extra = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
        // For a longer sequence the last byte, at i + extra, must still lie inside the text,
        // otherwise the loop below would read past its end.
        if (extra < 0 || i + extra >= text.size() + (extra == 0 ? 1 : 0)) {
            return false;
        }
        // The mask removes the length bits from the first byte, and each following byte adds six
        // bits. For E2 82 AC: 0xE2 & 0x0f is 2, then 2 << 6 | 0x02 is 0x82, then 0x82 << 6 | 0x2C
        // is 0x20AC.
        unsigned code = extra == 0 ? c : c & (0x3f >> extra);
        for (int k = 1; k <= extra; ++k) {
            code = code << 6 | (static_cast<unsigned char>(text[i + k]) & 0x3f);
        }
        codes.push_back(code);
        i += static_cast<std::size_t>(extra) + 1;
    }
    return true;
}

// The name=value settings after a font's name: size, outline and the outline's colour, and characters drawn from
// pictures (glyph=HEX:FILE, the file under content/art/).
bool ParseFontSettings(std::istringstream& words, FontStyle& style,
                       std::vector<std::pair<unsigned, std::string>>& glyphFiles, std::string& error) {
    std::string pair;
    while (words >> pair) {
        // Each pattern is tried in turn; one whose text before the '=' does not match converts
        // nothing and leaves its field alone. A match writes straight into the style.
        if (std::sscanf(pair.c_str(), "size=%f", &style.size) == 1 ||
            std::sscanf(pair.c_str(), "outline=%f", &style.outline) == 1 ||
            std::sscanf(pair.c_str(), "colour=%x", &style.outlineColour) == 1) {
            continue;
        }
        unsigned code = 0;
        int used = 0;
        // sscanf returns 1 as soon as the hex number is read, even when no colon follows, so %n is
        // what proves the colon: it is stored only after the colon has matched. For
        // "glyph=2605:star.svg" it is 11, and the file name starts there. The size test refuses an
        // empty file name.
        if (std::sscanf(pair.c_str(), "glyph=%x:%n", &code, &used) == 1 && used > 0 &&
            static_cast<std::size_t>(used) < pair.size()) {
            glyphFiles.emplace_back(code, pair.substr(static_cast<std::size_t>(used)));
            continue;
        }
        error = "unknown font setting " + pair;
        return false;
    }
    return true;
}

} // namespace

// Reads fonts.txt from top to bottom, with the open face and the current ranges as state: a face
// line must come before the first font, and a chars line holds for the fonts below it until the
// next one. Any other first word is the name of a font to bake. This has to run before BuildTexts,
// which checks the shown text against the characters recorded here.
bool Builder::BuildFonts() {
    std::string const listPath = m_options.contentDir + "/fonts/fonts.txt";
    std::string text;
    std::string error;
    Depend(listPath);
    if (!ReadText(listPath, text, error)) {
        return Fail(listPath, error);
    }
    FontBaker baker;
    std::vector<std::pair<unsigned, unsigned>> ranges;
    std::vector<Sprite> pictures;
    std::istringstream lines(text);
    std::string line;
    bool opened = false;
    for (int number = 1; std::getline(lines, line); ++number) {
        std::istringstream words(line.substr(0, line.find('#')));
        std::string first;
        if (!(words >> first)) {
            continue;
        }
        std::string const where = listPath + ":" + std::to_string(number);
        if (first == "face") {
            std::string path;
            words >> path;
            Depend(path);
            if (!baker.Open(path, error)) {
                return Fail(path, error);
            }
            opened = true;
            continue;
        }
        if (first == "chars") {
            // A chars line replaces the earlier ranges instead of adding to them. Fonts already
            // read are not affected, as each style took its own copy.
            ranges.clear();
            if (!ParseRanges(words, ranges)) {
                return Fail(where, "character ranges are written as hex numbers, 20-7e");
            }
            continue;
        }
        if (!opened) {
            return Fail(where, "a font before the face line");
        }
        FontStyle style;
        style.name = first;
        style.ranges = ranges;
        std::vector<std::pair<unsigned, std::string>> glyphFiles;
        if (!ParseFontSettings(words, style, glyphFiles, error)) {
            return Fail(where, error);
        }
        for (auto const& [code, file] : glyphFiles) {
            std::string const path = Art(file);
            Depend(path);
            PictureGlyph& picture = style.pictures.emplace_back();
            picture.code = code;
            int w = 0;
            int h = 0;
            // A character picture is drawn at the size its own file declares, with no extra
            // definitions.
            if (!m_svg.Measure(path, w, h, error) || !m_svg.Render(path, w, h, "", picture.image, error)) {
                return Fail(path, error);
            }
        }
        BakedFont baked;
        if (!baker.Bake(style, kFontDrawScale, baked, error)) {
            return Fail(where, error);
        }
        // The characters are kept for BuildTexts, while the description and the image are moved
        // out of the baked font, which must not be used for them afterwards.
        m_fontCharacters[baked.name] = baked.characters;
        Add("fonts/" + baked.name + ".psg", std::move(baked.description));
        // The zeros are the pivot; the place in the sheet is set later by PackSheet.
        pictures.push_back({baked.name, std::move(baked.image), 0, 0});
    }
    return WriteFontSheet(listPath, pictures);
}

// Puts the images of the baked fonts on one sheet of at most 2048x2048 and registers its XML for
// loading. The pictures' names must still be those the sheet was packed with, because the renaming
// below searches for them.
bool Builder::WriteFontSheet(std::string const& listPath, std::vector<Sprite>& pictures) {
    PackedSheet sheet;
    std::string error;
    if (!PackSheet(pictures, "sheet_fonts.png", 2048, sheet, error)) {
        return Fail(listPath, error);
    }
    // The font importer names each font by its bare name.
    std::string description = sheet.description;
    // PackSheet writes n="NAME.png" for each sprite, so the search finds its text. The match
    // includes both quotes, so a name that is part of a longer one cannot hit the wrong entry. If
    // the format in Sheet.cpp changes, find would give npos and replace would throw.
    for (Sprite const& font : pictures) {
        std::string const from = "n=\"" + font.name + ".png\"";
        description.replace(description.find(from), from.size(), "n=\"" + font.name + "\"");
    }
    AddImage("sheet_fonts.png", std::move(sheet.image), listPath);
    Add("fonts/sheet_fonts.xml", {description.begin(), description.end()});
    m_groups["LoadXML"].push_back({{"type", "raw"}, {"name", "xml_pack_fonts"}, {"path", "fonts/sheet_fonts.xml"}});
    return true;
}

// Packs the files of the text folder and registers each under its name without extension:
// strings.xml becomes "strings" with the path text/strings.xml. Only the text named by kShownText
// is decoded and checked.
bool Builder::BuildTexts() {
    fs::path const dir = m_options.contentDir + "/text";
    // The folder is an input as well as its files: its time stamp changes when a file is added or
    // removed, which the known files alone would not show.
    Depend(dir.string());
    for (fs::path const& file : SortedFiles(dir)) {
        std::string error;
        std::vector<std::uint8_t> bytes;
        Depend(file.string());
        if (!ReadBytes(file.string(), bytes, error)) {
            return Fail(file.string(), error);
        }
        std::string const name = file.stem().string();
        if (name == kShownText) {
            std::vector<unsigned> codes;
            if (!DecodeUtf8({bytes.begin(), bytes.end()}, codes)) {
                return Fail(file.string(), "the text is not UTF-8");
            }
            int line = 1;
            for (unsigned code : codes) {
                // The newline is counted before it is skipped, so the characters after it are
                // reported on the next line.
                line += code == '\n';
                // Line breaks, tabs and the byte order mark (0xfeff) need no glyph, so the fonts
                // are not asked for them.
                if (code == '\n' || code == '\r' || code == '\t' || code == 0xfeff) {
                    continue;
                }
                // A character has to be in each of the listed fonts; the first font that lacks it
                // stops the build.
                for (char const* font : kTextFonts) {
                    if (!m_fontCharacters[font].contains(code)) {
                        char reason[96];
                        std::snprintf(reason, sizeof reason, "line %d: the character U+%04X is in no font (%s)", line,
                                      code, font);
                        return Fail(file.string(), reason);
                    }
                }
            }
        }
        std::string const entry = "text/" + file.filename().string();
        Add(entry, std::move(bytes));
        m_groups["LoadXML"].push_back({{"type", "raw"}, {"name", name}, {"path", entry}});
    }
    return true;
}

bool Builder::BuildSounds() {
    // Without a sound folder the build goes on and simply packs no sounds.
    if (m_options.soundDir.empty()) {
        return true;
    }
    // The common banks and music, then each language's folder of localised ones.
    std::vector<std::pair<fs::path, std::string>> folders{{m_options.soundDir, "sound/"}};
    std::error_code code;
    std::vector<fs::path> languages;
    for (auto const& item : fs::directory_iterator(m_options.soundDir, code)) {
        if (item.is_directory()) {
            languages.push_back(item.path());
        }
    }
    std::sort(languages.begin(), languages.end());
    for (fs::path const& language : languages) {
        // Language folders keep their name in the pack, so a folder "French" is stored under
        // sound/French/. Only this one level of folders is read.
        folders.emplace_back(language, "sound/" + language.filename().string() + "/");
    }
    for (auto const& [dir, entry] : folders) {
        Depend(dir.string());
        for (fs::path const& file : SortedFiles(dir)) {
            std::string const extension = file.extension().string();
            // Other files are passed over without an error. The comparison is case-sensitive, so
            // ".BNK" is passed over too.
            if (extension != ".bnk" && extension != ".wem") {
                continue;
            }
            std::string error;
            std::vector<std::uint8_t> bytes;
            Depend(file.string());
            if (!ReadBytes(file.string(), bytes, error)) {
                return Fail(file.string(), error);
            }
            Add(entry + file.filename().string(), std::move(bytes));
        }
    }
    return true;
}

// Shaders go to the loose files, not into the pack; WriteOutputs puts them under shaders/ in the
// assets folder.
bool Builder::BuildShaders() {
    fs::path const dir = m_options.contentDir + "/shaders";
    Depend(dir.string());
    for (fs::path const& file : SortedFiles(dir)) {
        std::string error;
        std::vector<std::uint8_t> bytes;
        Depend(file.string());
        if (!ReadBytes(file.string(), bytes, error)) {
            return Fail(file.string(), error);
        }
        m_loose.push_back({"shaders/" + file.filename().string(), std::move(bytes)});
    }
    return true;
}

// Runs after the Build methods have filled the lists. The pack is encoded and measured before the
// first file is written, so a pack that fails or is too large leaves the files on disk as they
// were.
bool Builder::WriteOutputs() {
    std::vector<std::uint8_t> pack;
    std::string error;
    if (!EncodePack(m_entries, pack, error)) {
        return Fail("media.pack", error);
    }
    if (pack.size() > kPackBudget) {
        // The shift gives whole MiB, rounded down: 26,000,000 bytes are reported as 24.
        return Fail("media.pack",
                    "the pack takes " + std::to_string(pack.size() >> 20) + " MiB, more than the 20 MiB allowed");
    }
    for (PackEntry const& file : m_loose) {
        if (!WriteAtomically(m_options.assetsDir + "/" + file.name, file.data, error)) {
            return Fail(m_options.assetsDir + "/" + file.name, error);
        }
    }
    for (PackEntry const& file : m_previews) {
        if (!WriteAtomically(m_options.previewDir + "/" + file.name, file.data, error)) {
            return Fail(m_options.previewDir + "/" + file.name, error);
        }
    }
    // The pack goes last: its time stamp tells the build system that everything before it is done.
    if (!WriteAtomically(m_options.assetsDir + "/media.pack", pack, error)) {
        return Fail(m_options.assetsDir + "/media.pack", error);
    }
    // The depfile is a Make rule: the pack is the target and the recorded inputs are its
    // prerequisites, one on each continued line. An empty path means none is wanted.
    if (!m_options.depfile.empty()) {
        std::string deps = m_options.assetsDir + "/media.pack:";
        for (std::string const& input : m_inputs) {
            std::string escaped;
            for (char c : input) {
                escaped += c == ' ' ? "\\ " : std::string(1, c);
            }
            deps += " \\\n  " + escaped;
        }
        deps += "\n";
        if (!WriteAtomically(m_options.depfile, {deps.begin(), deps.end()}, error)) {
            return Fail(m_options.depfile, error);
        }
    }
    return true;
}

} // namespace content
