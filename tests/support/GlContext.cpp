/*
 * Sets up an offscreen GL ES 2.0 context through SDL and reads its picture back. The constructor
 * starts SDL video, makes a hidden window and hands over to `MakeContext`, which `Recreate` uses
 * again on the same window. `ReadPixels` does the reading for `Pixel` and `SavePng`, turning GL's
 * bottom-up rows into top-down ones. It reads whatever context is current, so call it after
 * drawing and before `Swap`.
 */
#include "support/GlContext.h"

#include <GLES2/gl2.h>
#include <SDL.h>
#include <dlfcn.h>
#include <png.h>

#include <cstdio>
#include <stdexcept>

namespace {

// The leak checker reads a driver's memory as leaked once the driver is unloaded, which SDL does when its video
// closes. Loading the GL drivers once more, never to be unloaded, keeps those reports away; a driver that this
// system lacks is simply not found.
void KeepGlDriversLoaded() {
    // The initialiser of a function-local static runs on the first call only, so later contexts
    // skip the loading.
    static const bool loaded = [] {
        for (const char* library : {"libEGL_mesa.so.0", "libglapi.so.0"})
            dlopen(library, RTLD_NOW | RTLD_NODELETE);
        for (const char* folder : {"/usr/lib/x86_64-linux-gnu/dri", "/usr/lib/aarch64-linux-gnu/dri", "/usr/lib64/dri"})
            dlopen((std::string(folder) + "/swrast_dri.so").c_str(), RTLD_NOW | RTLD_NODELETE);
        return true;
    }();
    (void)loaded;
}

[[noreturn]] void Fail(const char* what) {
    throw std::runtime_error(std::string(what) + ": " + SDL_GetError());
}

} // namespace

GlContext::GlContext(int width, int height) : m_width(width), m_height(height) {
    KeepGlDriversLoaded();
    // SDL looks at the video driver hint while its video starts, so the hints have to come before
    // SDL_InitSubSystem.
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    SDL_SetHint(SDL_HINT_OPENGL_ES_DRIVER, "1");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
        Fail("SDL video");
    // Attributes count only for windows and contexts made after them: the colour, depth and
    // stencil sizes choose the window's pixel format, the profile and version the context.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    m_window = SDL_CreateWindow("Quillory test", 0, 0, width, height, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    // A constructor that throws gets no destructor call, so the video started above is closed
    // here.
    if (!m_window) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        Fail("offscreen window");
    }
    MakeContext();
}

GlContext::~GlContext() {
    // The context is null when `Recreate` dropped the old one and could not make another; the
    // window still has to go.
    if (m_context)
        SDL_GL_DeleteContext(m_context);
    SDL_DestroyWindow(m_window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void GlContext::MakeContext() {
    m_context = SDL_GL_CreateContext(m_window);
    if (!m_context)
        Fail("GL ES 2.0 context");
    SDL_GL_MakeCurrent(m_window, m_context);
    glViewport(0, 0, m_width, m_height);
}

void GlContext::Recreate() {
    // The old context is released from the thread before it is deleted. Clearing the pointer means
    // a failure in `MakeContext` leaves the destructor nothing to delete twice.
    SDL_GL_MakeCurrent(m_window, nullptr);
    SDL_GL_DeleteContext(m_context);
    m_context = nullptr;
    MakeContext();
}

void GlContext::Swap() {
    SDL_GL_SwapWindow(m_window);
}

std::vector<std::uint32_t> GlContext::ReadPixels(int x, int y, int width, int height) const {
    std::vector<unsigned char> rgba(static_cast<size_t>(width) * height * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    // GL counts y from the bottom edge, callers from the top. In a picture 64 high, a rectangle at
    // y 10 with height 4 starts at GL row 64 - 10 - 4 = 50.
    glReadPixels(x, m_height - y - height, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    std::vector<std::uint32_t> out(static_cast<size_t>(width) * height);
    for (int row = 0; row < height; ++row) {
        // The first row GL returns is the lowest, so the rows are taken in reverse: of 4 rows,
        // output row 0 reads input row 3.
        const unsigned char* in = &rgba[static_cast<size_t>(height - 1 - row) * width * 4];
        // GL gives the bytes in the order R, G, B, A. The bytes 11 22 33 FF (hex) become
        // 0xFF112233.
        for (int col = 0; col < width; ++col, in += 4)
            out[static_cast<size_t>(row) * width + col] =
                std::uint32_t(in[3]) << 24 | std::uint32_t(in[0]) << 16 | std::uint32_t(in[1]) << 8 | in[2];
    }
    return out;
}

std::uint32_t GlContext::Pixel(int x, int y) const {
    return ReadPixels(x, y, 1, 1)[0];
}

bool GlContext::SavePng(const std::string& path) const {
    const std::vector<std::uint32_t> pixels = ReadPixels(0, 0, m_width, m_height);
    // A screen shows colour only: what blending left in the alpha channel is not part of the picture.
    std::vector<unsigned char> rgb;
    rgb.reserve(pixels.size() * 3);
    for (std::uint32_t p : pixels)
        rgb.insert(rgb.end(), {static_cast<unsigned char>(p >> 16), static_cast<unsigned char>(p >> 8),
                               static_cast<unsigned char>(p)});
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(m_width);
    image.height = static_cast<png_uint_32>(m_height);
    image.format = PNG_FORMAT_RGB;
    // A row stride of 0 tells libpng that the rows are tightly packed, top row first, which is how
    // `rgb` was filled. It returns 0 on failure.
    return png_image_write_to_file(&image, path.c_str(), 0, rgb.data(), 0, nullptr) != 0;
}
