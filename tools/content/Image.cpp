/*
 * Copies pictures, spreads colour into their transparent edges and encodes them as PNG or JPEG in
 * memory. Bleed grows outwards from the drawn pixels ring by ring, with NeighbourColour choosing
 * the colours and ForNeighbours finding the next ring. Both encoders ask IsOpaque first: PNG drops
 * the alpha channel when it can, JPEG refuses a picture that needs it. The C libraries report
 * errors by a long jump back into the encoder, which cleans up and returns false, so what is set
 * up before each setjmp matters.
 */
#include "Image.h"

#include <jpeglib.h>
#include <png.h>

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace content {

void Blit(Image const& source, Image& target, int x, int y) {
    for (int row = 0; row < source.height; ++row) {
        // Nothing is clipped: a row that passes the target's right edge would run on into its next
        // row.
        std::memcpy(target.At(x, y + row), source.At(0, row), static_cast<std::size_t>(source.width) * 4);
    }
}

namespace {

// The average colour of the known neighbours of (x, y); false when it has none.
bool NeighbourColour(Image const& image, std::vector<std::uint8_t> const& known, int x, int y, std::uint8_t* out) {
    int sum[3] = {0, 0, 0};
    int count = 0;
    for (int ny = std::max(0, y - 1); ny <= std::min(image.height - 1, y + 1); ++ny) {
        for (int nx = std::max(0, x - 1); nx <= std::min(image.width - 1, x + 1); ++nx) {
            if (!known[static_cast<std::size_t>(ny) * image.width + nx]) {
                continue;
            }
            std::uint8_t const* p = image.At(nx, ny);
            sum[0] += p[0];
            sum[1] += p[1];
            sum[2] += p[2];
            ++count;
        }
    }
    for (int c = 0; c < 3 && count > 0; ++c) {
        // Adding half the count rounds to nearest: a sum of 301 over 2 pixels gives 302 / 2 = 151.
        // With no known neighbour `out` is left as it was.
        out[c] = static_cast<std::uint8_t>((sum[c] + count / 2) / count);
    }
    return count > 0;
}

} // namespace

// Calls `visit(index)` for each of the up to eight neighbours of pixel `i`.
template <typename Visit>
void ForNeighbours(Image const& image, std::size_t i, Visit visit) {
    int const x = static_cast<int>(i % static_cast<std::size_t>(image.width));
    int const y = static_cast<int>(i / static_cast<std::size_t>(image.width));
    for (int ny = std::max(0, y - 1); ny <= std::min(image.height - 1, y + 1); ++ny) {
        for (int nx = std::max(0, x - 1); nx <= std::min(image.width - 1, x + 1); ++nx) {
            if (nx != x || ny != y) {
                visit(static_cast<std::size_t>(ny) * image.width + nx);
            }
        }
    }
}

void Bleed(Image& image, int passes) {
    int const w = image.width;
    // Alpha stays as drawn; `known` marks pixels whose colour counts as real, growing by one ring each pass. Only
    // the ring about to be coloured is visited, so the cost follows the bled area, not the picture's.
    std::vector<std::uint8_t> known(static_cast<std::size_t>(w) * image.height);
    for (std::size_t i = 0; i < known.size(); ++i) {
        known[i] = image.pixels[i * 4 + 3] != 0;
    }
    // Marks pixels that are known or already placed in a ring, so a pixel reached from several
    // neighbours is listed once.
    std::vector<std::uint8_t> queued = known;
    std::vector<std::size_t> ring;
    // The first ring is found by a scan of the whole picture; later rings grow from the one
    // before.
    for (std::size_t i = 0; i < known.size(); ++i) {
        bool touches = false;
        if (!known[i]) {
            ForNeighbours(image, i, [&](std::size_t n) { touches = touches || known[n]; });
        }
        if (touches) {
            queued[i] = 1;
            ring.push_back(i);
        }
    }
    for (int pass = 0; pass < passes && !ring.empty(); ++pass) {
        // The whole ring is coloured before any of it becomes known. Otherwise pixels would pick
        // up colours made in the same pass, and the result would depend on the order of the visit.
        for (std::size_t i : ring) {
            int const x = static_cast<int>(i % static_cast<std::size_t>(w));
            int const y = static_cast<int>(i / static_cast<std::size_t>(w));
            NeighbourColour(image, known, x, y, image.At(x, y));
        }
        for (std::size_t i : ring) {
            known[i] = 1;
        }
        std::vector<std::size_t> next;
        // The next ring is whatever touches this one and was not queued yet, so each of its pixels
        // has a known neighbour to take a colour from.
        for (std::size_t i : ring) {
            ForNeighbours(image, i, [&](std::size_t n) {
                if (!queued[n]) {
                    queued[n] = 1;
                    next.push_back(n);
                }
            });
        }
        ring = std::move(next);
    }
}

bool IsOpaque(Image const& image) {
    // Alpha is the fourth byte of each pixel. A picture without pixels counts as opaque.
    for (std::size_t i = 3; i < image.pixels.size(); i += 4) {
        if (image.pixels[i] != 255) {
            return false;
        }
    }
    return true;
}

bool IsPowerOfTwo(int value) {
    // A power of two has a single bit set, which subtracting 1 clears: 64 & 63 is 0, but 96 & 95
    // is 64. Zero would pass that test, hence the first check.
    return value > 0 && (value & (value - 1)) == 0;
}

namespace {

// libpng hands over the file piece by piece; the pointer given to png_set_write_fn is the output
// vector.
void AppendPng(png_structp png, png_bytep data, png_size_t length) {
    auto* out = static_cast<std::vector<std::uint8_t>*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + length);
}

// Memory needs no flushing, but with a null flush function libpng may fall back to its own, which
// expects a C file.
void FlushPng(png_structp) {}

} // namespace

bool EncodePng(Image const& image, std::vector<std::uint8_t>& out, std::string& error, int level) {
    out.clear();
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        error = "out of memory for the PNG encoder";
        return false;
    }
    bool const opaque = IsOpaque(image);
    int const channels = opaque ? 3 : 4;
    // Made before setjmp, so a jump back does not skip its destructor.
    std::vector<std::uint8_t> row(static_cast<std::size_t>(image.width) * channels);
    // libpng jumps here on any error in the calls below. `out` may then hold part of a file, so it
    // is only of use when true is returned.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        error = "the PNG encoder failed";
        return false;
    }
    png_set_write_fn(png, &out, AppendPng, FlushPng);
    png_set_compression_level(png, level);
    png_set_IHDR(png, info, image.width, image.height, 8, opaque ? PNG_COLOR_TYPE_RGB : PNG_COLOR_TYPE_RGBA,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < image.height; ++y) {
        std::uint8_t const* source = image.At(0, y);
        for (int x = 0; x < image.width; ++x) {
            // Copies 3 or 4 of each pixel's 4 bytes. For an opaque picture, pixel 2 goes from
            // source byte 8 to row byte 6 without its alpha.
            std::memcpy(&row[static_cast<std::size_t>(x) * channels], source + x * 4, channels);
        }
        png_write_row(png, row.data());
    }
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return true;
}

namespace {

// The manager has to stay the first member: libjpeg only knows a pointer to it, and OnJpegError
// casts that back to the whole struct.
struct JpegError {
    jpeg_error_mgr manager;
    std::jmp_buf jump;
};

// libjpeg's own handler ends the process, and a replacement must not return, so this jumps back
// into EncodeJpeg.
void OnJpegError(j_common_ptr info) {
    std::longjmp(reinterpret_cast<JpegError*>(info->err)->jump, 1);
}

} // namespace

bool EncodeJpeg(Image const& image, int quality, std::vector<std::uint8_t>& out, std::string& error) {
    if (!IsOpaque(image)) {
        error = "a JPEG picture must be fully opaque";
        return false;
    }
    jpeg_compress_struct info{};
    JpegError failure{};
    info.err = jpeg_std_error(&failure.manager);
    // Has to follow jpeg_std_error, which fills in every handler and would overwrite this one.
    failure.manager.error_exit = OnJpegError;
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    std::vector<std::uint8_t> row(static_cast<std::size_t>(image.width) * 3);
    // Set before jpeg_create_compress, as that call can already report an error.
    if (setjmp(failure.jump)) {
        jpeg_destroy_compress(&info);
        std::free(buffer);
        error = "the JPEG encoder failed";
        return false;
    }
    jpeg_create_compress(&info);
    jpeg_mem_dest(&info, &buffer, &size);
    info.image_width = static_cast<JDIMENSION>(image.width);
    info.image_height = static_cast<JDIMENSION>(image.height);
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    // The defaults depend on the input colour space, so that is set first; quality and coding
    // options come after, or they would be reset.
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, quality, TRUE);
    // Fits the Huffman tables to this picture, which costs an extra pass and makes the file
    // smaller without changing its pixels.
    info.optimize_coding = TRUE;
    jpeg_start_compress(&info, TRUE);
    // jpeg_write_scanlines moves `next_scanline` on, which is what ends the loop.
    while (info.next_scanline < info.image_height) {
        std::uint8_t const* source = image.At(0, static_cast<int>(info.next_scanline));
        for (int x = 0; x < image.width; ++x) {
            std::memcpy(&row[static_cast<std::size_t>(x) * 3], source + x * 4, 3);
        }
        JSAMPROW rows[1] = {row.data()};
        jpeg_write_scanlines(&info, rows, 1);
    }
    jpeg_finish_compress(&info);
    // `buffer` and `size` describe the complete file only once jpeg_finish_compress has run.
    out.assign(buffer, buffer + size);
    jpeg_destroy_compress(&info);
    // The library allocated the buffer with malloc and leaves it to the caller; destroying the
    // compressor does not free it.
    std::free(buffer);
    return true;
}

} // namespace content
