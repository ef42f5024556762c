#pragma once

// GL texture objects: a 2D texture filled from RGBA pixels or a decoded image, and a cube texture made from
// six images.
//
// A picture without alpha (a JPEG background, an opaque PNG) goes to the GPU in 16 bits a pixel, 5-6-5, with an
// ordered dither that spreads the lost low bits over neighbouring pixels, so that gradients do not band: half the
// memory of 8-bit RGBA. Pictures with alpha, and raw pixels, stay 8-bit RGBA.
//
// Turning a decoded picture into those pixels (`TexturePixels`) is the costly half of making its texture and
// needs no GL, so a loader may do it on another thread and upload the result on the GL thread:
//
//     gl::TexturePixels pixels(std::move(image));   // any thread
//     texture.InitWithPixels(pixels);               // GL thread
//
// Each texture owns its GL name and deletes it when destroyed or filled again; binding goes through the cache of
// "platform/gl/Context.h". A texture whose GL name could not be made has `Name()` 0 and draws as nothing.
// Textures: main (GL) thread only. `TexturePixels`: any thread, one at a time.

#include "platform/gl/GLES.h"
#include "platform/image/Image.h"

#include <cstdint>
#include <vector>

namespace gl {

/// A decoded picture in the form its texture takes on the GPU: its own RGBA pixels when it has alpha, dithered
/// 5-6-5 when it has none. Empty for an empty picture.
class TexturePixels {
public:
    TexturePixels() = default;
    /// Takes the picture's pixels; pass it with std::move to spare a copy.
    explicit TexturePixels(img::Image image);

    bool IsEmpty() const { return m_width == 0; }
    int Width() const { return m_width; }
    int Height() const { return m_height; }
    const void* Data() const;
    GLenum Format() const { return m_format; }
    GLenum Type() const { return m_type; }
    int BitsPerPixel() const { return m_bitsPerPixel; }

private:
    img::Image m_rgba;                   // pictures with alpha
    std::vector<std::uint16_t> m_packed; // opaque pictures
    int m_width = 0;
    int m_height = 0;
    GLenum m_format = GL_RGBA;
    GLenum m_type = GL_UNSIGNED_BYTE;
    int m_bitsPerPixel = 0;
};

class Texture2D {
public:
    Texture2D() = default;
    ~Texture2D();
    Texture2D(const Texture2D&) = delete;
    Texture2D& operator=(const Texture2D&) = delete;

    /// Uploads width x height RGBA pixels (rows packed, top row first); false when GL gives no name.
    bool InitWithData(const void* rgba, int width, int height);
    /// Uploads a decoded picture: 8-bit RGBA when it has alpha, dithered 5-6-5 when it has none.
    bool InitWithImage(const img::Image& image);
    /// Uploads pixels made ready beforehand; false for empty ones, leaving the texture empty.
    bool InitWithPixels(const TexturePixels& pixels);
    void SetParameters(GLint minFilter, GLint magFilter, GLint wrapS, GLint wrapT);
    /// Deletes the GL texture; the object can be filled again.
    void Release();

    GLuint Name() const { return m_name; }
    int Width() const { return m_width; }
    int Height() const { return m_height; }
    /// Bits of one pixel of the GPU copy.
    int BitsPerPixel() const { return m_bitsPerPixel; }

    /// The 5-6-5 pixels that an opaque picture of RGBA pixels is uploaded as, dithered; for tests.
    static std::vector<std::uint16_t> DitherTo565(const unsigned char* rgba, int width, int height);

private:
    bool Upload(const void* pixels, int width, int height, GLenum format, GLenum type, int bitsPerPixel);

    GLuint m_name = 0;
    std::uint32_t m_generation = 0;
    int m_width = 0;
    int m_height = 0;
    int m_bitsPerPixel = 0;
};

class TextureCube {
public:
    TextureCube() = default;
    ~TextureCube();
    TextureCube(const TextureCube&) = delete;
    TextureCube& operator=(const TextureCube&) = delete;

    /// Faces in the order -x, +x, -y, +y, -z, +z, all of one square size; false otherwise.
    bool InitWithImages(const img::Image* const faces[6]);

    GLuint Name() const { return m_name; }
    int Width() const { return m_size; }
    int Height() const { return m_size; }

private:
    GLuint m_name = 0;
    std::uint32_t m_generation = 0;
    int m_size = 0;
};

} // namespace gl
