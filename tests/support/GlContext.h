#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct SDL_Window;

/// A real OpenGL ES 2.0 context with no display, for tests and the test host.
///
/// SDL's "offscreen" video driver gives a hidden window whose GL surface lives in memory (EGL on Mesa), so
/// drawing works on a machine without a screen. Make one at the start of a test and draw; read the picture
/// back with `Pixel` or `ReadPixels` before anything swaps buffers. `Recreate` throws the context away and
/// makes a new one, the way a phone loses its context when the app goes to the background: every GL object
/// made before is gone afterwards.
///
/// One context at a time per process; main thread only. Failing to make the context throws, since no GL test
/// can run without one.
class GlContext {
public:
    explicit GlContext(int width = 64, int height = 64);
    ~GlContext();
    GlContext(const GlContext&) = delete;
    GlContext& operator=(const GlContext&) = delete;

    int Width() const { return m_width; }
    int Height() const { return m_height; }

    /// Destroys the GL context and makes a fresh one on the same surface, then makes it current.
    void Recreate();
    /// Shows what was drawn and starts a new frame (the host's end of frame).
    void Swap();

    /// Pixels of a rectangle as 0xAARRGGBB, rows from the top of the picture; x and y from the top left.
    std::vector<std::uint32_t> ReadPixels(int x, int y, int width, int height) const;
    /// One pixel as 0xAARRGGBB; x and y from the top left.
    std::uint32_t Pixel(int x, int y) const;
    /// Writes the whole picture as an RGB PNG file (what a screen shows), to look at it. False when it cannot.
    bool SavePng(const std::string& path) const;

private:
    void MakeContext();

    SDL_Window* m_window = nullptr;
    void* m_context = nullptr;
    int m_width;
    int m_height;
};
