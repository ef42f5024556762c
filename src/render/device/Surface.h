#pragma once

// Pixels in CPU memory: a `Surface` with its size, row pitch and `PIXELFORMAT`.
//
//     Surface shot;
//     shot.Reformat(w, h, 3 * w, PIXELFORMAT::RGB24());   // rows of R, G, B bytes
//
// The screen capture reads into one (`g_shareImage`), `ResizeImage` scales it and the JPEG encoder packs it;
// a texture can be filled from a 32-bit one. The default pitch rounds a row up to whole groups of four
// pixels. `busy` is set while an operation reads or writes the pixels. Owns its pixels; main thread only.

#include "core/math/Rect.h"
#include "core/resources/Resources.h"

#include <cstdint>

/// How one pixel is laid out: bytes per pixel and a mask and shift per channel.
struct PIXELFORMAT {
    std::int32_t id = 0; // 1: 24-bit RGB, 2: 32-bit ARGB, 0: none
    std::uint32_t bytesPerPixel = 0;
    std::uint32_t reserved = 0;
    std::uint32_t alphaShift = 0, redShift = 0, greenShift = 0, blueShift = 0;
    std::uint32_t alphaMask = 0, redMask = 0, greenMask = 0, blueMask = 0;

    PIXELFORMAT() = default;
    PIXELFORMAT(int id, unsigned bytesPerPixel, unsigned redMask, unsigned greenMask, unsigned blueMask,
                unsigned alphaMask);

    static constexpr int kRGB24 = 1;
    static constexpr int kARGB32 = 2;
    static PIXELFORMAT RGB24() { return {kRGB24, 3, 0xff0000, 0xff00, 0xff, 0}; }
    static PIXELFORMAT ARGB32() { return {kARGB32, 4, 0xff0000, 0xff00, 0xff, 0xff000000}; }
};

class Surface : public IResource {
public:
    Surface() : IResource(ResourceParams()) {}
    explicit Surface(const ResourceParams& params) : IResource(params) {}
    Surface(int width, int height, const PIXELFORMAT& format);
    Surface(const Surface& other);
    Surface& operator=(const Surface& other);
    ~Surface() override;

    void Reformat(int width, int height, int pitch, const PIXELFORMAT& format);
    void Reformat(int width, int height) { Reformat(width, height, DefaultPitch(width, m_format), m_format); }
    void Reformat(int width, int height, const PIXELFORMAT& format) {
        Reformat(width, height, DefaultPitch(width, format), format);
    }
    void Reformat(const PIXELFORMAT& format) { Reformat(m_width, m_height, DefaultPitch(m_width, format), format); }
    /// Resizes the pixel memory to n x 4 bytes, nothing else.
    void Reformat(int n);

    /// The smallest rectangle holding every pixel whose alpha is not 0 (32-bit surfaces); {-1, -1, 1, 1} when
    /// there is none; untouched without pixels.
    void CalculatePixelBounds(QEL::TRect<int>& bounds);
    /// Copies whole rows of width x 4 bytes, packed, as many as fit in `size` bytes (32-bit surfaces).
    void GetPixels(int unused, int size, void* out);

    static int DefaultPitch(int width, const PIXELFORMAT& format);

    unsigned char* GetData() const { return m_pixels; }
    const PIXELFORMAT& GetFormat() const { return m_format; }
    int GetPitch() const { return m_pitch; }
    int GetWidth() const { return m_width; }
    int GetHeight() const { return m_height; }
    bool IsBusy() const { return m_busy != 0; }
    void SetBusy(bool busy) { m_busy = busy ? 1 : 0; }

private:
    void Resize(long bytes);

    unsigned char* m_pixels = nullptr;
    PIXELFORMAT m_format;
    std::int32_t m_busy = 0;
    std::int32_t m_pitch = 0;
    std::int32_t m_width = 0;
    std::int32_t m_height = 0;
    long m_size = 0; // bytes held
};
