/*
 * Turns PNG and JPEG bytes in memory into packed 8-bit RGBA rows, using libpng's simplified reader
 * and libjpeg. The leading bytes pick the decoder; a file's name plays no part. The decoders write
 * size, alpha flag and pixels into the object as they go, and InitWithData wipes them when a
 * decoder fails, so decoding has to go through it. Asking for the size alone takes a static path
 * that decodes no pixels.
 */
#include "platform/image/Image.h"

#include <jpeglib.h>
#include <png.h>

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <fstream>
#include <iterator>

namespace img {
namespace {

constexpr unsigned char kPngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};

bool StartsWith(const unsigned char* data, std::size_t size, const unsigned char* prefix, std::size_t length) {
    if (size < length)
        return false;
    for (std::size_t i = 0; i < length; ++i)
        if (data[i] != prefix[i])
            return false;
    return true;
}

// `manager` must stay the first member: libjpeg hands back a pointer to it, and OnJpegError casts
// that pointer to the whole struct to reach the jump buffer.
struct JpegError {
    jpeg_error_mgr manager;
    std::jmp_buf jump;
};

void OnJpegError(j_common_ptr info) {
    // libjpeg's errors are fatal to the decode: leave it through the jump and report failure.
    std::longjmp(reinterpret_cast<JpegError*>(info->err)->jump, 1);
}

void QuietJpegWarning(j_common_ptr, int) {}

constexpr unsigned char kJpegStart[3] = {0xff, 0xd8, 0xff};

unsigned BigEndian16(const unsigned char* p) {
    return (static_cast<unsigned>(p[0]) << 8) | p[1];
}

// A JPEG's size, from its first start-of-frame segment. Every segment before it carries its length after its marker.
bool ReadJpegSize(const unsigned char* data, std::size_t size, int& width, int& height) {
    static constexpr unsigned char kMarker = 0xff;
    static constexpr unsigned char kFirstFrame = 0xc0;
    static constexpr unsigned char kLastFrame = 0xcf;
    // Markers in that range that start no frame: the Huffman table, the extension and the arithmetic table.
    static constexpr unsigned char kNotFrames[] = {0xc4, 0xc8, 0xcc};
    static constexpr std::size_t kSizeAt = 5; // marker (2), length (2), precision (1), then height and width
    std::size_t at = 2;
    while (at + 4 <= size) {
        if (data[at] != kMarker)
            return false;
        const unsigned char marker = data[at + 1];
        if (marker == kMarker) { // fill byte
            ++at;
            continue;
        }
        const bool frame = marker >= kFirstFrame && marker <= kLastFrame &&
                           std::find(std::begin(kNotFrames), std::end(kNotFrames), marker) == std::end(kNotFrames);
        if (frame) {
            // The size needs nine bytes from the marker on. In ff c0 00 11 08 02 58 03 20 the
            // height is 0x0258 = 600 and the width 0x0320 = 800.
            if (at + kSizeAt + 4 > size)
                return false;
            height = static_cast<int>(BigEndian16(data + at + kSizeAt));
            width = static_cast<int>(BigEndian16(data + at + kSizeAt + 2));
            return width > 0 && height > 0;
        }
        // The stored length counts its own two bytes but not the marker's: a segment ff e0 00 10
        // at offset 2 puts the next one at 2 + 2 + 16 = 20. The added 2 also moves the scan on
        // when the stored length is zero.
        at += 2 + BigEndian16(data + at + 2);
    }
    return false;
}

} // namespace

void Image::Clear() {
    m_width = m_height = 0;
    m_hasAlpha = false;
    m_pixels.clear();
}

bool Image::InitWithData(const unsigned char* data, std::size_t size, Alpha alpha) {
    Clear();
    if (!data || size == 0)
        return false;
    bool ok = false;
    if (StartsWith(data, size, kPngSignature, sizeof kPngSignature))
        ok = DecodePng(data, size, alpha);
    else if (StartsWith(data, size, kJpegStart, sizeof kJpegStart))
        ok = DecodeJpeg(data, size);
    if (!ok)
        Clear();
    return ok;
}

bool Image::ReadSize(const unsigned char* data, std::size_t size, int& width, int& height) {
    width = height = 0;
    if (!data)
        return false;
    if (StartsWith(data, size, kJpegStart, sizeof kJpegStart))
        return ReadJpegSize(data, size, width, height);
    if (!StartsWith(data, size, kPngSignature, sizeof kPngSignature))
        return false;
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&png, data, size))
        return false;
    width = static_cast<int>(png.width);
    height = static_cast<int>(png.height);
    // The begin call leaves libpng state allocated that a finish call would release; no pixels are
    // read here, so it is freed by hand.
    png_image_free(&png);
    return width > 0 && height > 0;
}

bool Image::InitWithFile(const std::string& path, Alpha alpha) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        Clear();
        return false;
    }
    const std::vector<unsigned char> bytes{std::istreambuf_iterator<char>(file), {}};
    return InitWithData(bytes.data(), bytes.size(), alpha);
}

bool Image::DecodePng(const unsigned char* data, std::size_t size, Alpha alpha) {
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&png, data, size))
        return false;
    // Checked before the buffer is sized, which bounds it at 8192 x 8192 x 4 = 268,435,456 bytes.
    if (png.width == 0 || png.height == 0 || png.width > kMaxSide || png.height > kMaxSide) {
        png_image_free(&png);
        return false;
    }
    // Has to be read before the next line replaces the format, since PNG_FORMAT_RGBA carries the
    // alpha flag itself and would mark opaque pictures as having alpha.
    m_hasAlpha = (png.format & PNG_FORMAT_FLAG_ALPHA) != 0;
    png.format = PNG_FORMAT_RGBA; // straight; multiplied below when asked for
    m_width = static_cast<int>(png.width);
    m_height = static_cast<int>(png.height);
    m_pixels.resize(PNG_IMAGE_SIZE(png));
    // libpng releases its state here on success and on failure, so no free follows.
    if (!png_image_finish_read(&png, nullptr, m_pixels.data(), 0, nullptr))
        return false;
    // Adding 127 before the division rounds to the nearest value: a colour of 200 at alpha 128
    // gives (25600 + 127) / 255 = 100. The alpha byte keeps its value.
    if (alpha == Alpha::Premultiply && m_hasAlpha)
        for (std::size_t i = 0; i < m_pixels.size(); i += 4)
            for (std::size_t c = 0; c < 3; ++c)
                m_pixels[i + c] = static_cast<unsigned char>((m_pixels[i + c] * m_pixels[i + 3] + 127) / 255);
    return true;
}

bool Image::DecodeJpeg(const unsigned char* data, std::size_t size) {
    jpeg_decompress_struct info{};
    JpegError error{};
    std::vector<unsigned char> row; // made before the jump point, so that a jump back skips no destructor
    info.err = jpeg_std_error(&error.manager);
    error.manager.error_exit = OnJpegError;
    error.manager.emit_message = QuietJpegWarning;
    // The jump point is set before the decoder is created, because creation can already report an
    // error. A jump from OnJpegError lands here with 1.
    if (setjmp(error.jump)) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, data, static_cast<unsigned long>(size));
    if (jpeg_read_header(&info, TRUE) != JPEG_HEADER_OK || info.image_width == 0 || info.image_height == 0 ||
        info.image_width > kMaxSide || info.image_height > kMaxSide) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    // Comes after the header, whose reading sets libjpeg's own default, and before the start,
    // which fixes the conversion. A colour space that libjpeg cannot turn into RGB ends in the
    // error jump.
    info.out_color_space = JCS_RGB;
    jpeg_start_decompress(&info);
    m_width = static_cast<int>(info.output_width);
    m_height = static_cast<int>(info.output_height);
    // Filling with 255 makes the picture opaque: the loop below writes three of each pixel's four
    // bytes and leaves alpha alone.
    m_pixels.assign(static_cast<std::size_t>(m_width) * m_height * 4, 255);
    row.resize(static_cast<std::size_t>(m_width) * 3);
    while (info.output_scanline < info.output_height) {
        unsigned char* rows[1] = {row.data()};
        // Taken before the read, which advances output_scanline.
        const auto y = static_cast<std::size_t>(info.output_scanline);
        jpeg_read_scanlines(&info, rows, 1);
        unsigned char* out = &m_pixels[y * m_width * 4];
        for (int x = 0; x < m_width; ++x)
            for (int c = 0; c < 3; ++c)
                out[x * 4 + c] = row[static_cast<std::size_t>(x) * 3 + c];
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    m_hasAlpha = false;
    return true;
}

} // namespace img
