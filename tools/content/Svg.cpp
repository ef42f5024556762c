/*
 * Draws SVG files into images with straight alpha, with shared definitions added to their text.
 * Measure and Render both pass through Load, which reads the file and inserts the definitions, and
 * then through Parse, so a file is refused for the same reasons in both. AddDefinitions fills the
 * shared text and must therefore run before the pictures that use it. Each call reads and parses
 * its file anew; only the definitions are kept.
 */
#include "Svg.h"

#include "Files.h"

#include <cairo.h>
#include <librsvg/rsvg.h>

#include <algorithm>
#include <cmath>
#include <memory>

namespace content {

namespace {

// An RsvgHandle is a reference-counted GObject, so it is released with g_object_unref and not with
// delete.
struct HandleDeleter {
    void operator()(RsvgHandle* handle) const { g_object_unref(handle); }
};
using Handle = std::unique_ptr<RsvgHandle, HandleDeleter>;

// Parses the text; librsvg reports broken XML and unreadable documents here.
Handle Parse(std::string const& text, std::string& error) {
    GError* failure = nullptr;
    RsvgHandle* handle = rsvg_handle_new_from_data(reinterpret_cast<guint8 const*>(text.data()), text.size(), &failure);
    if (!handle) {
        error = failure ? failure->message : "not an SVG document";
        // The GError belongs to the caller; its message has been copied into the error by now, so
        // it can be freed.
        if (failure) {
            g_error_free(failure);
        }
        return nullptr;
    }
    return Handle(handle);
}

} // namespace

bool SvgRenderer::ReadDefinitions(std::string const& path, std::string& defs, std::string& error) {
    std::string text;
    if (!ReadText(path, text, error)) {
        return false;
    }
    std::size_t const open = text.find("<defs");
    // Looking for the '>' lets the opening tag carry attributes.
    std::size_t const start = open == std::string::npos ? open : text.find('>', open);
    std::size_t const end = text.rfind("</defs>");
    if (start == std::string::npos || end == std::string::npos || end < start) {
        error = "a definition file needs one <defs> element";
        return false;
    }
    // Takes what lies between the tags: in "<defs><g/></defs>" start is 5 and end is 10, so 4
    // characters from index 6 give "<g/>".
    defs = text.substr(start + 1, end - start - 1);
    return true;
}

bool SvgRenderer::AddDefinitions(std::string const& path, std::string& error) {
    std::string defs;
    if (!ReadDefinitions(path, defs, error)) {
        return false;
    }
    // Definitions add up over several files, and a file that fails adds nothing.
    m_defs += defs;
    return true;
}

bool SvgRenderer::Load(std::string const& path, std::string const& extra, std::string& text, std::string& error) const {
    if (!ReadText(path, text, error)) {
        return false;
    }
    // librsvg drops whatever such a filter is applied to, without a word; better to stop here.
    if (text.find("feDropShadow") != std::string::npos) {
        error = "feDropShadow is not drawn by the renderer; use a blur and an offset";
        return false;
    }
    std::size_t const open = text.find("<svg");
    std::size_t const end = open == std::string::npos ? open : text.find('>', open);
    if (end == std::string::npos) {
        error = "no <svg> element";
        return false;
    }
    // Inserted right behind the opening <svg> tag, so the definitions become part of the document,
    // ahead of the picture's own content.
    text.insert(end + 1, "<defs>" + extra + m_defs + "</defs>");
    return true;
}

bool SvgRenderer::Measure(std::string const& path, int& width, int& height, std::string& error) const {
    std::string text;
    if (!Load(path, "", text, error)) {
        return false;
    }
    Handle handle = Parse(text, error);
    if (!handle) {
        return false;
    }
    gdouble w = 0;
    gdouble h = 0;
    // librsvg returns false when the size cannot be turned into pixels, as with percentages. Sizes
    // below 1 are refused as well, so rounding cannot give an empty picture.
    if (!rsvg_handle_get_intrinsic_size_in_pixels(handle.get(), &w, &h) || w < 1 || h < 1) {
        error = "the <svg> element needs a width and a height in pixels";
        return false;
    }
    width = static_cast<int>(std::lround(w));
    height = static_cast<int>(std::lround(h));
    return true;
}

bool SvgRenderer::Render(std::string const& path, int width, int height, std::string const& extraDefinitions,
                         Image& out, std::string& error) const {
    std::string text;
    if (!Load(path, extraDefinitions, text, error)) {
        return false;
    }
    Handle handle = Parse(text, error);
    if (!handle) {
        return false;
    }
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    cairo_t* cr = cairo_create(surface);
    // librsvg fits the document into this rectangle, which is how a picture is drawn at a size
    // other than its own.
    RsvgRectangle viewport{0, 0, static_cast<double>(width), static_cast<double>(height)};
    GError* failure = nullptr;
    bool const drawn = rsvg_handle_render_document(handle.get(), cr, &viewport, &failure);
    cairo_destroy(cr);
    // Cairo asks for a flush before the pixels are read directly, as drawing may still be pending.
    // The surface has to live until the copy below is finished.
    cairo_surface_flush(surface);
    if (!drawn) {
        error = failure ? failure->message : "the picture could not be drawn";
        if (failure) {
            g_error_free(failure);
        }
        cairo_surface_destroy(surface);
        return false;
    }
    out = Image(width, height);
    unsigned char const* data = cairo_image_surface_get_data(surface);
    int const stride = cairo_image_surface_get_stride(surface);
    for (int y = 0; y < height; ++y) {
        // The stride is in bytes and may be larger than 4 * width, so each row is found by the
        // stride. Reading a pixel as one 32-bit number makes the shifts below hold for either byte
        // order.
        auto const* row = reinterpret_cast<std::uint32_t const*>(data + static_cast<std::ptrdiff_t>(y) * stride);
        for (int x = 0; x < width; ++x) {
            std::uint32_t const argb = row[x];
            unsigned const a = argb >> 24;
            std::uint8_t* p = out.At(x, y);
            p[3] = static_cast<std::uint8_t>(a);
            // A fully transparent pixel has no colour to recover, and the division below would be
            // by zero.
            if (a == 0) {
                p[0] = p[1] = p[2] = 0;
                continue;
            }
            // Cairo keeps colours premultiplied; the game wants them straight.
            for (int c = 0; c < 3; ++c) {
                // The shifts are 16, 8 and 0 for c = 0, 1 and 2, which gives red, green, blue.
                unsigned const value = (argb >> (16 - 8 * c)) & 0xff;
                // Adding a / 2 rounds to the nearest value: 64 at alpha 128 gives (16320 + 64) /
                // 128 = 128. The minimum keeps the result within a byte.
                p[c] = static_cast<std::uint8_t>(std::min(255u, (value * 255 + a / 2) / a));
            }
        }
    }
    cairo_surface_destroy(surface);
    return true;
}

} // namespace content
