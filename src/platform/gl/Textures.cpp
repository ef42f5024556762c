/*
 * Turns images into GL textures: those with alpha stay at 32 bits per pixel, opaque ones are
 * dithered to 16-bit 5-6-5. `TexturePixels` does the conversion without calling GL, so it can be
 * done ahead of `InitWithPixels`, while `InitWithImage` converts and uploads in one go. The 2D
 * paths meet in `Upload`, which replaces the old texture and records the context generation that
 * `DeleteTexture` needs later. Cube maps take a separate path and are stored as RGBA.
 */
#include "platform/gl/Textures.h"

#include "platform/gl/Context.h"

#include <utility>

namespace gl {

Texture2D::~Texture2D() {
    Release();
}

void Texture2D::Release() {
    // Must run before the name is cleared. A zero name is ignored, so releasing an empty texture
    // does nothing.
    DeleteTexture(m_name, m_generation);
    m_name = 0;
    m_width = m_height = 0;
    m_bitsPerPixel = 0;
}

namespace {

constexpr int kRgbaBits = 32;
constexpr int k565Bits = 16;
constexpr int kDitherSide = 4;
// A 4 x 4 ordered-dither matrix: each cell's rank, 0..15, spread so that neighbours differ most.
constexpr int kDither[kDitherSide][kDitherSide] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};
constexpr int kChannelMax = 255;
constexpr int kRedMax = 31;   // 5 bits
constexpr int kGreenMax = 63; // 6 bits
constexpr int kBlueMax = 31;  // 5 bits

// An 8-bit channel in `levels + 1` steps, rounded up or down by `threshold` (0..255): over the cells of the
// matrix the steps average out to the channel's own value.
unsigned Quantise(unsigned value, unsigned levels, unsigned threshold) {
    // For value 100 and 31 levels the product is 3100, or 12.16 steps. Thresholds 8 to 200 give 12
    // and the top three, 216, 232 and 248, give 13, so 16 cells average 12.19. The threshold stays
    // below 255, so 255 gives exactly `levels` and the result fits its bit field.
    return (value * levels + threshold) / kChannelMax;
}

} // namespace

// Reads four bytes per pixel from tightly packed rows and ignores the fourth. Neither dimension
// may be negative, as the cast to size_t would turn it into a huge count.
std::vector<std::uint16_t> Texture2D::DitherTo565(const unsigned char* rgba, int width, int height) {
    std::vector<std::uint16_t> out(static_cast<size_t>(width) * static_cast<size_t>(height));
    size_t i = 0;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x, ++i) {
            const unsigned char* p = rgba + i * 4;
            // Cell thresholds 8, 24, ..., 248: never 0 or 255, so black and white stay exact.
            const auto threshold = static_cast<unsigned>(kDither[y % kDitherSide][x % kDitherSide] * 16 + 8);
            const unsigned r = Quantise(p[0], kRedMax, threshold);
            const unsigned g = Quantise(p[1], kGreenMax, threshold);
            const unsigned b = Quantise(p[2], kBlueMax, threshold);
            // Red takes bits 11 to 15, green 5 to 10, blue 0 to 4: white is 31, 63, 31 and packs
            // to 0xFFFF.
            out[i] = static_cast<std::uint16_t>((r << 11) | (g << 5) | b);
        }
    }
    return out;
}

TexturePixels::TexturePixels(img::Image image) {
    if (image.IsEmpty())
        return;
    // The size is read before the image may be moved from below.
    m_width = image.Width();
    m_height = image.Height();
    if (image.HasAlpha()) {
        // Moving hands over the pixels of an image with alpha; an opaque one is dropped with the
        // parameter once its packed form exists.
        m_rgba = std::move(image);
        m_bitsPerPixel = kRgbaBits;
        return;
    }
    m_packed = Texture2D::DitherTo565(image.Pixels(), m_width, m_height);
    m_format = GL_RGB;
    m_type = GL_UNSIGNED_SHORT_5_6_5;
    m_bitsPerPixel = k565Bits;
}

const void* TexturePixels::Data() const {
    // The bit depth tells which store was filled. The pointer belongs to this object, which must
    // outlive the upload.
    if (m_bitsPerPixel == k565Bits)
        return m_packed.data();
    return m_rgba.Pixels();
}

bool Texture2D::Upload(const void* pixels, int width, int height, GLenum format, GLenum type, int bitsPerPixel) {
    // Releasing first means that a failure below leaves an empty texture rather than the previous
    // one.
    Release();
    if (width <= 0 || height <= 0)
        return false;
    glGenTextures(1, &m_name);
    if (!m_name)
        return false;
    m_generation = ContextGeneration();
    m_width = width;
    m_height = height;
    m_bitsPerPixel = bitsPerPixel;
    BindTexture2D(0, m_name);
    // Rows are tightly packed. Three 5-6-5 pixels take 6 bytes, but GL's default alignment of 4
    // would step 8 bytes per row and skew the picture.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // ES 2.0 requires the internal format to equal the pixel format, hence `format` twice.
    glTexImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(format), width, height, 0, format, type, pixels);
    // GL's default min filter expects mipmaps, and with only level 0 present the texture would be
    // incomplete. Clamping is what core ES 2.0 demands for sizes that are not powers of two.
    SetParameters(GL_LINEAR, GL_LINEAR, GL_CLAMP_TO_EDGE, GL_CLAMP_TO_EDGE);
    return true;
}

bool Texture2D::InitWithData(const void* rgba, int width, int height) {
    // A null `rgba` reserves storage of the given size with undefined contents.
    return Upload(rgba, width, height, GL_RGBA, GL_UNSIGNED_BYTE, kRgbaBits);
}

bool Texture2D::InitWithImage(const img::Image& image) {
    if (image.IsEmpty()) {
        Release();
        return false;
    }
    if (image.HasAlpha())
        return InitWithData(image.Pixels(), image.Width(), image.Height());
    const std::vector<std::uint16_t> packed = DitherTo565(image.Pixels(), image.Width(), image.Height());
    // GL copies the pixels during the call, so the local buffer may go afterwards.
    return Upload(packed.data(), image.Width(), image.Height(), GL_RGB, GL_UNSIGNED_SHORT_5_6_5, k565Bits);
}

bool Texture2D::InitWithPixels(const TexturePixels& pixels) {
    if (pixels.IsEmpty()) {
        Release();
        return false;
    }
    return Upload(pixels.Data(), pixels.Width(), pixels.Height(), pixels.Format(), pixels.Type(),
                  pixels.BitsPerPixel());
}

void Texture2D::SetParameters(GLint minFilter, GLint magFilter, GLint wrapS, GLint wrapT) {
    if (!m_name)
        return;
    BindTexture2D(0, m_name);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, minFilter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, magFilter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrapS);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrapT);
}

TextureCube::~TextureCube() {
    DeleteTexture(m_name, m_generation);
}

bool TextureCube::InitWithImages(const img::Image* const faces[6]) {
    // The old cube goes before the faces are checked, so a rejected set leaves this one empty.
    DeleteTexture(m_name, m_generation);
    m_name = 0;
    m_size = 0;
    // The first face sets the size, and each face must be a square of it. A null first face gives
    // 0 here and is refused in the loop.
    const int size = faces[0] ? faces[0]->Width() : 0;
    for (int i = 0; i < 6; ++i)
        if (!faces[i] || faces[i]->IsEmpty() || faces[i]->Width() != size || faces[i]->Height() != size)
            return false;
    glGenTextures(1, &m_name);
    if (!m_name)
        return false;
    m_generation = ContextGeneration();
    m_size = size;
    BindTextureCube(0, m_name);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // Callers pass the negative face of each axis first, while GL numbers the positive one first,
    // so the targets are listed rather than counted up from +X.
    static constexpr GLenum kTargets[6] = {GL_TEXTURE_CUBE_MAP_NEGATIVE_X, GL_TEXTURE_CUBE_MAP_POSITIVE_X,
                                           GL_TEXTURE_CUBE_MAP_NEGATIVE_Y, GL_TEXTURE_CUBE_MAP_POSITIVE_Y,
                                           GL_TEXTURE_CUBE_MAP_NEGATIVE_Z, GL_TEXTURE_CUBE_MAP_POSITIVE_Z};
    for (int i = 0; i < 6; ++i)
        glTexImage2D(kTargets[i], 0, GL_RGBA, size, size, 0, GL_RGBA, GL_UNSIGNED_BYTE, faces[i]->Pixels());
    glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return true;
}

} // namespace gl
