/*
 * Turns the picture list into rendered textures, packed sheets, models and script entries, and
 * assembles the sorted pack. Run drives it: BuildPictures renders and queues images through
 * AddImage, which also adds up texture memory, and once the other build steps and the budget check
 * have passed, EncodeAll compresses the queue into pack entries, loose files and previews. Sheets,
 * textures and models record their script entries in m_groups, which ResourceScript prints near
 * the end. ForEachAtOnce spreads rendering and encoding over threads; those workers write only
 * their own result slots, and shared members are changed on the calling thread afterwards.
 */
#include "Builder.h"

#include "Files.h"
#include "Sheet.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <future>
#include <mutex>
#include <sstream>

namespace content {

namespace fs = std::filesystem;

namespace {

constexpr float kSheetScale = 0.5f; // sheets are drawn at twice the size the game shows them
// Limits each side of a sheet and of a texture of its own. BuildTexture's error text spells out
// 2048, so the two must change together.
constexpr int kMaxTexture = 2048;
constexpr int kJpegQuality = 90;
// 128 MiB, compared in Run with the uncompressed size of the textures, not with the size of the
// encoded files. The message there spells out the figure as well.
constexpr std::uint64_t kTextureBudget = 128ull << 20;
// The game uploads a picture with alpha in 8-bit RGBA and an opaque one (every JPEG, a PNG without alpha) in 5-6-5.
constexpr std::uint64_t kRgbaBytes = 4;
constexpr std::uint64_t kOpaqueBytes = 2;

std::vector<std::uint8_t> Bytes(std::string const& text) {
    return {text.begin(), text.end()};
}

// Makes a value fit for a double-quoted XML attribute. Each input character is looked at once, so
// the ampersand of a replacement is not escaped again.
std::string Escape(std::string const& text) {
    std::string out;
    for (char c : text) {
        out += c == '&' ? "&amp;" : c == '"' ? "&quot;" : c == '<' ? "&lt;" : std::string(1, c);
    }
    return out;
}

} // namespace

// Returns false so that a caller can report and leave in one statement. It replaces m_error, so
// worker threads must not call it; they store their error text in a slot and the calling thread
// reports it later.
bool Builder::Fail(std::string const& file, std::string const& reason) {
    m_error = file + ": " + reason;
    std::fprintf(stderr, "content: %s\n", m_error.c_str());
    return false;
}

void Builder::Add(std::string name, std::vector<std::uint8_t> data) {
    m_entries.push_back({std::move(name), std::move(data)});
}

void Builder::AddPreview(std::string const& name, std::vector<std::uint8_t> const& png) {
    // Without a preview folder nothing is kept, so callers need not test the option themselves.
    if (!m_options.previewDir.empty()) {
        m_previews.push_back({name, png});
    }
}

void Builder::AddImage(std::string name, Image image, std::string source, bool loose) {
    // The name decides first, so the pixels are scanned only for files that are not JPEG. The
    // result must agree with how the game uploads the picture, or the budget is wrong: 1024x1024
    // counts as 4 MiB with alpha and 2 MiB without.
    bool const opaque = name.ends_with(".jpg") || IsOpaque(image);
    // The cast comes before the multiplication, so the product is computed in 64 bits.
    m_textureBytes += static_cast<std::uint64_t>(image.width) * image.height * (opaque ? kOpaqueBytes : kRgbaBytes);
    m_encodings.push_back({std::move(name), std::move(image), std::move(source), loose});
}

// Each worker takes the next free index until none is left, so one slow item does not hold up the
// others. Items finish in no fixed order, and work must be fit to run on several threads at once.
void Builder::ForEachAtOnce(std::size_t count, std::function<void(std::size_t)> const& work) const {
    std::mutex lock;
    std::size_t next = 0;
    std::vector<std::future<void>> running;
    // At least one worker runs, even if the option is zero or negative. The calling thread does no
    // work itself and only waits.
    for (int t = 0; t < std::max(1, m_options.threads); ++t) {
        running.push_back(std::async(std::launch::async, [&] {
            for (;;) {
                std::size_t i = 0;
                {
                    // The lock covers only the taking of an index and is released before work
                    // runs; held any longer, it would make the items run one after another.
                    std::lock_guard<std::mutex> hold(lock);
                    if (next >= count) {
                        return;
                    }
                    i = next++;
                }
                work(i);
            }
        }));
    }
    // The workers refer to this function's locals, so it must not return before they end. The call
    // to get waits, and also passes on an exception thrown by work.
    for (auto& r : running) {
        r.get();
    }
}

bool Builder::EncodeAll() {
    struct Encoded {
        std::vector<std::uint8_t> bytes;
        std::vector<std::uint8_t> preview; // a PNG beside a JPEG
        std::string error;
    };
    // Sized before the workers start, so each can fill its own element without a lock and no
    // element moves.
    std::vector<Encoded> encoded(m_encodings.size());
    bool const previews = !m_options.previewDir.empty();
    ForEachAtOnce(m_encodings.size(), [&](std::size_t i) {
        Encoding const& e = m_encodings[i];
        Encoded& out = encoded[i];
        // The ending of the name picks the format: .jpg gives JPEG, anything else PNG.
        if (!e.name.ends_with(".jpg")) {
            EncodePng(e.image, out.bytes, out.error);
            return;
        }
        // Previews are PNG, whatever the pack holds, so that every viewer opens them.
        if (EncodeJpeg(e.image, kJpegQuality, out.bytes, out.error) && previews) {
            EncodePng(e.image, out.preview, out.error, 1);
        }
    });
    // Results are taken in queue order, not in the order they were finished, so the entries come
    // out the same on each run and the first failure in the queue is the one reported.
    for (std::size_t i = 0; i < m_encodings.size(); ++i) {
        Encoding& e = m_encodings[i];
        Encoded& out = encoded[i];
        if (!out.error.empty()) {
            return Fail(e.source, out.error);
        }
        // The preview keeps the folder and name and changes only the ending: a.jpg becomes a.png.
        std::string const png = e.name.substr(0, e.name.rfind('.')) + ".png";
        // The separate preview exists only for a JPEG; a PNG serves as its own. This must come
        // before the bytes are moved away below.
        AddPreview(png, out.preview.empty() ? out.bytes : out.preview);
        if (e.loose) {
            m_loose.push_back({e.name, std::move(out.bytes)});
        } else {
            Add(e.name, std::move(out.bytes));
        }
    }
    // Releases the uncompressed images, which are no longer needed.
    m_encodings.clear();
    return true;
}

bool Builder::RenderPicture(Picture const& picture, std::string const& defs, int width, int height, Image& out) {
    std::string error;
    std::string const path = Art(picture.file);
    if (!m_svg.Render(path, width, height, defs, out, error)) {
        return Fail(path, error);
    }
    return true;
}

// Renders every picture at its own size (or its `size` key), several at a time; results keep the list's order.
bool Builder::RenderAll(std::vector<Picture> const& pictures, std::string const& defs, std::vector<Image>& images) {
    // Both vectors get their full size up front, so the workers write to separate elements and
    // never resize anything.
    images.assign(pictures.size(), Image());
    std::vector<std::string> errors(pictures.size());
    auto work = [&](std::size_t i) {
        std::string const path = Art(pictures[i].file);
        int w = 0;
        int h = 0;
        std::string const size = pictures[i].Key("size");
        // A size key wins over the drawing's own size. ParseSize gives no message, so an empty
        // error after a failure means that the key was malformed.
        if (!size.empty() ? !ParseSize(size, w, h) : !m_svg.Measure(path, w, h, errors[i])) {
            errors[i] = errors[i].empty() ? "size=" + size + " is not WxH" : errors[i];
            return;
        }
        m_svg.Render(path, w, h, defs, images[i], errors[i]);
    };
    ForEachAtOnce(pictures.size(), work);
    // Back on the calling thread: Depend changes a set that has no lock, so it must not be called
    // from the workers. The first failure in list order is reported, whichever picture failed
    // first in time.
    for (std::size_t i = 0; i < pictures.size(); ++i) {
        Depend(Art(pictures[i].file));
        if (!errors[i].empty()) {
            return Fail(Art(pictures[i].file), errors[i]);
        }
    }
    return true;
}

// Renders the pictures, packs them into one image and queues that image with its XML description.
// The path inside the description (imagePath) is separate from the pack name (entryBase), because
// a theme's sheet lies in the theme's folder but is described by a plain name.
bool Builder::BuildSheet(Section const& section, std::vector<Picture> const& pictures, std::string const& defs,
                         std::string const& entryBase, std::string const& imagePath, std::string const& rawName,
                         std::string const& group) {
    std::vector<Image> images;
    if (!RenderAll(pictures, defs, images)) {
        return false;
    }
    std::vector<Sprite> sprites;
    for (std::size_t i = 0; i < pictures.size(); ++i) {
        Sprite sprite;
        sprite.name = pictures[i].name;
        sprite.image = std::move(images[i]);
        std::string const pivot = pictures[i].Key("pivot", "0,0");
        // Both numbers must be read, so a pivot of "3" is refused; without the key it is 0,0.
        if (std::sscanf(pivot.c_str(), "%f,%f", &sprite.pivotX, &sprite.pivotY) != 2) {
            return Fail(Art(pictures[i].file), "pivot=" + pivot + " is not X,Y");
        }
        // The margin is needed on both sides, so a picture may be at most kMaxTexture less two
        // margins wide or high. Checking here names the picture at fault, where a packing failure
        // can only name the sheet.
        if (sprite.image.width + 2 * kSpriteMargin > kMaxTexture ||
            sprite.image.height + 2 * kSpriteMargin > kMaxTexture) {
            return Fail(Art(pictures[i].file), "the picture is too large for a sheet of " +
                                                   std::to_string(kMaxTexture) + "x" + std::to_string(kMaxTexture));
        }
        sprites.push_back(std::move(sprite));
    }
    PackedSheet sheet;
    std::string error;
    if (!PackSheet(sprites, imagePath, kMaxTexture, sheet, error)) {
        return Fail(Art("pictures.txt"), "sheet " + section.name + ": " + error);
    }
    // Only the finished sheet is queued, so it counts once towards texture memory, and its
    // pictures do not count separately.
    AddImage(entryBase + ".png", std::move(sheet.image), Art("pictures.txt"));
    Add(entryBase + ".xml", Bytes(sheet.description));
    m_groups[group].push_back({{"type", "raw"}, {"name", rawName}, {"path", entryBase + ".xml"}});
    // A sheet entry is one frame. Pictures with frames, or drawn at another scale, get an animation entry of their
    // own on the sheet's texture; it is listed with the group the loading screen adds after the sheets, where it
    // takes the place of the sheet's entry of the same name.
    std::string const texture = imagePath.substr(0, imagePath.find('.'));
    for (std::size_t i = 0; i < pictures.size(); ++i) {
        Picture const& picture = pictures[i];
        // A picture with neither key is already fully described by the sheet's XML.
        if (picture.Key("frames").empty() && picture.Key("scale").empty()) {
            continue;
        }
        int columns = 1;
        int rows = 1;
        if (!ParseSize(picture.Key("frames", "1x1"), columns, rows)) {
            return Fail(Art(picture.file), "frames=" + picture.Key("frames") + " is not CxR");
        }
        // The entry below goes into the Game group, while a theme's sheet is listed in the theme's
        // own group, so the combination is refused.
        if (section.kind == SectionKind::Theme) {
            return Fail(Art(picture.file), "a theme's picture with frames needs a texture of its own");
        }
        // Pictures and sprites are matched by index, so packing has to keep the vector's order; x
        // and y are the places it assigned.
        Sprite const& sprite = sprites[i];
        // A scale of its own is the drawn size of a texture pixel, as for pictures with a texture of their own.
        float scale = kSheetScale;
        if (!picture.Key("scale").empty()) {
            ParseScale(picture.Key("scale"), scale); // checked when the list was read
        }
        // Width and height are those of one frame. A 256x128 picture with frames=4x2 gives 64x64
        // and eight frames. The division drops any remainder, so the sides should be multiples of
        // the counts.
        m_groups["Game"].push_back({{"type", "animation"},
                                    {"name", picture.name},
                                    {"texture", texture},
                                    {"x", std::to_string(sprite.x)},
                                    {"y", std::to_string(sprite.y)},
                                    {"w", std::to_string(sprite.image.width / columns)},
                                    {"h", std::to_string(sprite.image.height / rows)},
                                    {"scale", std::to_string(scale)},
                                    {"frames", std::to_string(columns * rows)},
                                    {"framesX", std::to_string(columns)},
                                    {"framesY", std::to_string(rows)}});
    }
    return true;
}

// Gives one picture a texture of its own. The drawing sits in the top left corner and may be
// smaller than the texture, whose sides must be powers of two; the rest is filled with edge
// colour.
bool Builder::BuildTexture(Picture const& picture, std::string const& defs, std::string const& folder,
                           std::string const& group) {
    std::string const path = Art(picture.file);
    std::string error;
    int w = 0;
    int h = 0;
    std::string const size = picture.Key("size");
    // Same rule as in RenderAll: the size key wins, and an empty error means that the key could
    // not be read.
    if (!size.empty() ? !ParseSize(size, w, h) : !m_svg.Measure(path, w, h, error)) {
        return Fail(path, error.empty() ? "size=" + size + " is not WxH" : error);
    }
    int tw = 0;
    int th = 0;
    if (!ParseSize(picture.Key("texture"), tw, th)) {
        return Fail(path, "texture=" + picture.Key("texture") + " is not WxH");
    }
    // Checked before the image is allocated, so a mistyped size cannot ask for a huge one.
    if (!IsPowerOfTwo(tw) || !IsPowerOfTwo(th) || tw > kMaxTexture || th > kMaxTexture) {
        return Fail(path, "the texture " + picture.Key("texture") + " is not a power of two up to 2048 on each side");
    }
    if (w > tw || h > th) {
        return Fail(path, "the picture is larger than its texture " + picture.Key("texture"));
    }
    Image drawn;
    Depend(path);
    if (!RenderPicture(picture, defs, w, h, drawn)) {
        return false;
    }
    Image texture(tw, th);
    Blit(drawn, texture, 0, 0);
    // Colour for the unused room too, since wrapping and filtering may reach it.
    Bleed(texture, 8);
    bool const jpeg = picture.Key("format") == "jpg";
    if (jpeg) {
        // Fill the unused room so the whole texture is opaque.
        for (int y = 0; y < th; ++y) {
            for (int x = 0; x < tw; ++x) {
                // Outside the drawing, the nearest edge pixel is repeated. With a drawing 600
                // wide, column 700 copies column 599; a corner takes the corner pixel.
                if (x >= w || y >= h) {
                    std::copy_n(drawn.At(std::min(x, w - 1), std::min(y, h - 1)), 4, texture.At(x, y));
                }
                // A scene's edge pixel may be a sliver short of covered when its size is rounded; it is opaque.
                texture.At(x, y)[3] = 255;
            }
        }
    }
    std::string const entry = folder + picture.name + (jpeg ? ".jpg" : ".png");
    // From here on path is used only to name failures, while entry is both the name in the pack
    // and the path in the script, so the two must stay the same string.
    AddImage(entry, std::move(texture), path);
    int columns = 1;
    int rows = 1;
    std::string const frames = picture.Key("frames", "1x1");
    if (!ParseSize(frames, columns, rows)) {
        return Fail(path, "frames=" + frames + " is not CxR");
    }
    // Frames divide the drawn size, not the texture: a 600x300 drawing with frames=2x1 gives
    // frames of 300x300 even on a 1024x512 texture. The scale defaults to 1 here, not to
    // kSheetScale as on a sheet.
    m_groups[group].push_back({{"type", "animation"},
                               {"name", picture.name},
                               {"path", entry},
                               {"w", std::to_string(w / columns)},
                               {"h", std::to_string(h / rows)},
                               {"scale", picture.Key("scale", "1")},
                               {"frames", std::to_string(columns * rows)},
                               {"framesX", std::to_string(columns)},
                               {"framesY", std::to_string(rows)}});
    return true;
}

bool Builder::BuildModel(Picture const& picture, std::string const& group) {
    // Model paths start at the content folder, not at its art folder as picture paths do.
    std::string const path = m_options.contentDir + "/" + picture.file;
    std::vector<std::uint8_t> bytes;
    std::string error;
    if (!ReadBytes(path, bytes, error)) {
        return Fail(path, error);
    }
    Depend(path);
    // Only the file name is kept, so two models with the same name in different folders get the
    // same entry, which Run refuses as a duplicate.
    std::string const entry = "models/" + fs::path(picture.file).filename().string();
    Add(entry, std::move(bytes));
    ResourceEntry resource = {{"type", "model"}, {"name", picture.name}, {"path", entry}};
    if (!picture.Key("anim").empty()) {
        resource.emplace_back("anim", picture.Key("anim"));
    }
    m_groups[group].push_back(resource);
    return true;
}

// Makes the textures that are written beside the pack. They get no script entry, since the game
// opens them by name, but they still count towards texture memory.
bool Builder::BuildLoose(Section const& section) {
    std::vector<Image> images;
    if (!RenderAll(section.pictures, "", images)) {
        return false;
    }
    for (std::size_t i = 0; i < images.size(); ++i) {
        std::string error;
        std::vector<std::uint8_t> png;
        if (!IsPowerOfTwo(images[i].width) || !IsPowerOfTwo(images[i].height)) {
            return Fail(Art(section.pictures[i].file), "the texture is not a power of two on each side");
        }
        // No ending is added, so the picture's name has to carry it, and that ending picks the
        // encoding later. The final true sends the result to m_loose instead of the pack.
        AddImage(section.name + "/" + section.pictures[i].name, std::move(images[i]), Art(section.pictures[i].file),
                 true);
    }
    return true;
}

bool Builder::BuildPictures() {
    std::string error;
    std::string const manifest = Art("pictures.txt");
    std::vector<Section> sections;
    Depend(manifest);
    if (!ReadManifest(manifest, sections, error)) {
        return Fail(manifest, error);
    }
    std::string const shared = Art("shared/defs.svg");
    Depend(shared);
    if (!m_svg.AddDefinitions(shared, error)) {
        return Fail(shared, error);
    }
    // Themes are counted as if one at a time were loaded, so only the largest is added to the
    // total. With 40 MiB shared and themes of 10 and 14 MiB, the total is 54 MiB.
    std::uint64_t widestTheme = 0;
    for (Section const& section : sections) {
        std::uint64_t const before = m_textureBytes;
        if (section.kind == SectionKind::Loose) {
            if (!BuildLoose(section)) {
                return false;
            }
            // Loose sections have no resource group, so they skip the group order below.
            continue;
        }
        std::string defs;
        // A theme's group is renamed to Theme plus its index further down; other sections keep
        // their own name.
        std::string group = section.name;
        std::vector<Picture> onSheet;
        if (section.kind == SectionKind::Theme) {
            std::string const themeDefs = Art("themes/" + section.name + "/defs.svg");
            Depend(themeDefs);
            if (!SvgRenderer::ReadDefinitions(themeDefs, defs, error)) {
                return Fail(themeDefs, error);
            }
            group = "Theme" + std::to_string(section.themeIndex);
        }
        std::string const folder =
            section.kind == SectionKind::Theme ? "game/theme" + std::to_string(section.themeIndex) + "/" : "textures/";
        for (Picture const& picture : section.pictures) {
            bool const model = picture.file.ends_with(".obj");
            bool const own = !picture.Key("texture").empty();
            // A sheet section takes only pictures to be packed and a group section only pictures
            // with a texture or models. A theme may mix them: those without a texture go on its
            // sheet.
            if (section.kind == SectionKind::Sheet && (own || model)) {
                return Fail(Art(picture.file), "a sheet picture cannot have a texture of its own");
            }
            if (section.kind == SectionKind::Group && !own && !model) {
                return Fail(Art(picture.file), "a picture of a group needs texture=WxH");
            }
            // The last branch is false, meaning no failure, for a picture that is neither a model
            // nor a texture of its own; it is collected for the sheet just below.
            if (model ? !BuildModel(picture, group) : own ? !BuildTexture(picture, defs, folder, group) : false) {
                return false;
            }
            if (!own && !model) {
                onSheet.push_back(picture);
            }
        }
        // The sheet is built only after the loop, when all its pictures are known. Its description
        // is listed under LoadXML, not under the section's name.
        if (section.kind == SectionKind::Sheet &&
            !BuildSheet(section, onSheet, defs, "sheets/" + section.name, "sheets/" + section.name + ".png",
                        "xml_pack_" + section.name, "LoadXML")) {
            return false;
        }
        // A theme may consist of separate textures only, in which case there is no sheet to build.
        if (section.kind == SectionKind::Theme && !onSheet.empty() &&
            !BuildSheet(section, onSheet, defs, folder + "sheet_theme", "sheet_theme.png", "xml_pack_theme", group)) {
            return false;
        }
        if (section.kind == SectionKind::Theme) {
            widestTheme = std::max(widestTheme, m_textureBytes - before);
            // Takes the theme's bytes back out, so the next theme is measured from the same
            // starting point.
            m_textureBytes = before;
        }
        // Keeps each group once, in the order in which it first appears.
        if (std::find(m_groupOrder.begin(), m_groupOrder.end(), group) == m_groupOrder.end()) {
            m_groupOrder.push_back(group);
        }
    }
    m_textureBytes += widestTheme;
    return true;
}

std::string Builder::ResourceScript() const {
    std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Resources>\n";
    // These three groups are written first and in this order, even when empty. LoadXML must
    // precede Game, because the animation entries in Game refer to textures of the sheets listed
    // there.
    std::vector<std::string> order = {"Startup", "LoadXML", "Game"};
    for (std::string const& group : m_groupOrder) {
        if (std::find(order.begin(), order.end(), group) == order.end()) {
            order.push_back(group);
        }
    }
    for (std::string const& group : order) {
        xml += "\t<" + group + ">\n";
        auto const it = m_groups.find(group);
        // A group without entries, such as a sheet section whose entries went to LoadXML, is
        // written as an empty element. Using find rather than the index operator keeps this method
        // const.
        for (ResourceEntry const& entry : it == m_groups.end() ? std::vector<ResourceEntry>() : it->second) {
            xml += "\t\t<Resource";
            for (auto const& [key, value] : entry) {
                // Only the values are escaped. Group names are written as they are, so a section's
                // name must also be valid as an XML element name.
                xml += " " + key + "=\"" + Escape(value) + "\"";
            }
            xml += "/>\n";
        }
        xml += "\t</" + group + ">\n";
    }
    xml += "</Resources>\n";
    return xml;
}

bool Builder::Run() {
    m_entries.clear();
    m_error.clear();
    // The steps run in this order and stop at the first failure, so m_error holds the reason from
    // the step that failed.
    if (!BuildPictures() || !BuildFonts() || !BuildTexts() || !BuildSounds() || !BuildShaders()) {
        return false;
    }
    // The total is already known from AddImage, so content over the budget is refused before any
    // time goes into encoding.
    if (m_textureBytes > kTextureBudget) {
        return Fail(m_options.contentDir + "/art/pictures.txt", "the textures loaded at once take " +
                                                                    std::to_string(m_textureBytes >> 20) +
                                                                    " MiB, more than the 128 MiB allowed");
    }
    // Encoding adds the image entries to the pack, so it must come before the sort and the search
    // for duplicates.
    if (!EncodeAll()) {
        return false;
    }
    Add("resources.xml", Bytes(ResourceScript()));
    // Sorting puts equal names side by side, so comparing neighbours finds every duplicate. It
    // also makes the order of the pack independent of the order of the build steps.
    std::sort(m_entries.begin(), m_entries.end(), [](auto const& a, auto const& b) { return a.name < b.name; });
    for (std::size_t i = 1; i < m_entries.size(); ++i) {
        if (m_entries[i].name == m_entries[i - 1].name) {
            return Fail(m_entries[i].name, "two files of the pack have this name");
        }
    }
    std::printf("content: %zu files, %llu MiB of textures at most at once\n", m_entries.size(),
                static_cast<unsigned long long>(m_textureBytes >> 20));
    // The only step here that writes output files, reached once everything has been made and
    // checked.
    return WriteOutputs();
}

} // namespace content
