/*
 * Reads the viewport's pixels from GL, flips the rows and drops alpha, then lets libpng write the
 * result. CaptureScreenToFile wraps these steps and reports the outcome both through the callback
 * and as its return value.
 */
#include "platform/engine/ScreenCapture.h"

#include "platform/gl/GLES.h"

#include <png.h>

#include <cstring>
#include <vector>

namespace Engine {

namespace {

constexpr int kReadChannels = 4; // what every ES 2.0 driver reads back
constexpr int kFileChannels = 3;

bool Capture(const std::string& file) {
    GLint viewport[4] = {};
    glGetIntegerv(GL_VIEWPORT, viewport);
    const int width = viewport[2];
    const int height = viewport[3];
    if (width <= 0 || height <= 0)
        return false;
    std::vector<unsigned char> read(static_cast<size_t>(width) * height * kReadChannels);
    // Rows must follow each other without padding, as the row arithmetic below assumes; an
    // alignment of 8 would pad rows of odd width.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(viewport[0], viewport[1], width, height, GL_RGBA, GL_UNSIGNED_BYTE, read.data());
    if (glGetError() != GL_NO_ERROR)
        return false;

    // GL rows run from the bottom; the file's from the top.
    std::vector<unsigned char> rgb(static_cast<size_t>(width) * height * kFileChannels);
    for (int y = 0; y < height; ++y) {
        // With height 3, file row 0 comes from GL row 2 and file row 2 from GL row 0.
        const unsigned char* from = read.data() + static_cast<size_t>(height - 1 - y) * width * kReadChannels;
        unsigned char* to = rgb.data() + static_cast<size_t>(y) * width * kFileChannels;
        for (int x = 0; x < width; ++x)
            std::memcpy(to + x * kFileChannels, from + x * kReadChannels, kFileChannels);
    }
    png_image png{};
    // libpng checks this field and refuses an image whose version does not match.
    png.version = PNG_IMAGE_VERSION;
    png.width = static_cast<png_uint_32>(width);
    png.height = static_cast<png_uint_32>(height);
    png.format = PNG_FORMAT_RGB;
    // The zero row stride tells libpng that rows are tightly packed; the other zero keeps the data
    // from being converted to 8 bits, which it already is.
    return png_image_write_to_file(&png, file.c_str(), 0, rgb.data(), 0, nullptr) != 0;
}

} // namespace

bool CaptureScreenToFile(const std::string& file, const CaptureDone& done) {
    const bool written = Capture(file);
    // An empty callback is allowed; a set one is called on failure too.
    if (done)
        done(written, file);
    return written;
}

} // namespace Engine
