/*
 * Manages a heap block of pixels beside the size, pitch and format that describe it. Reformat
 * records the description first and then sizes the block through Resize, which keeps the old block
 * when memory runs out. The pixel readers therefore check the description against the bytes held,
 * and raise the busy flag only while they work.
 */
#include "render/device/Surface.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace {

// Counts the zero bits below the lowest set bit: 0xff00 gives 8. An empty mask gives 32, too far
// to shift a 32-bit value, so test the mask before using its shift.
std::uint32_t ShiftOf(std::uint32_t mask) {
    std::uint32_t shift = 0;
    while (shift < 32 && !(mask & (1u << shift)))
        ++shift;
    return shift;
}

} // namespace

PIXELFORMAT::PIXELFORMAT(int formatId, unsigned bytes, unsigned red, unsigned green, unsigned blue, unsigned alpha)
    : id(formatId),
      bytesPerPixel(bytes),
      alphaShift(ShiftOf(alpha)),
      redShift(ShiftOf(red)),
      greenShift(ShiftOf(green)),
      blueShift(ShiftOf(blue)),
      alphaMask(alpha),
      redMask(red),
      greenMask(green),
      blueMask(blue) {}

// Rounds up in pixels, not bytes: 5 pixels of 3 bytes become 8, so the pitch is 24.
int Surface::DefaultPitch(int width, const PIXELFORMAT& format) {
    const int rounded = (width + 3) / 4 * 4;
    return rounded * static_cast<int>(format.bytesPerPixel);
}

Surface::Surface(int width, int height, const PIXELFORMAT& format) : IResource(ResourceParams()) {
    Reformat(width, height, DefaultPitch(width, format), format);
}

Surface::Surface(const Surface& other) : IResource(other.m_params) {
    *this = other;
}

Surface& Surface::operator=(const Surface& other) {
    if (this == &other)
        return *this;
    // The old block goes before the copy is made, which is why self-assignment has to leave
    // earlier. Zeroing the size makes Resize allocate afresh instead of returning on an equal
    // size.
    std::free(m_pixels);
    m_pixels = nullptr;
    m_size = 0;
    m_params = other.m_params;
    m_format = other.m_format;
    m_pitch = other.m_pitch;
    m_width = other.m_width;
    m_height = other.m_height;
    m_busy = 0;
    if (other.m_pixels && other.m_size > 0) {
        Resize(other.m_size);
        std::memcpy(m_pixels, other.m_pixels, static_cast<size_t>(m_size));
    }
    return *this;
}

Surface::~Surface() {
    std::free(m_pixels);
}

void Surface::Resize(long bytes) {
    if (bytes == m_size)
        return;
    auto* grown = static_cast<unsigned char*>(std::realloc(m_pixels, static_cast<size_t>(bytes)));
    if (!grown && bytes > 0)
        return; // out of memory: keep what was there
    m_pixels = bytes > 0 ? grown : nullptr;
    m_size = bytes;
}

void Surface::Reformat(int width, int height, int pitch, const PIXELFORMAT& format) {
    m_width = width;
    m_height = height;
    m_format = format;
    m_pitch = pitch;
    if (pitch > 0 && height > 0)
        Resize(static_cast<long>(pitch) * height);
}

void Surface::Reformat(int n) {
    Resize(n > 0 ? static_cast<long>(n) * 4 : 0);
}

void Surface::CalculatePixelBounds(QEL::TRect<int>& bounds) {
    // Only rows that lie wholly inside the memory held are read.
    if (!m_pixels || m_format.bytesPerPixel != 4 || m_width <= 0 || m_width * 4 > m_pitch ||
        static_cast<long>(m_pitch) * m_height > m_size)
        return;
    m_busy = 1;
    int left = m_width, top = m_height, right = -1, bottom = -1;
    for (int y = 0; y < m_height; ++y) {
        const unsigned char* row = m_pixels + static_cast<std::ptrdiff_t>(y) * m_pitch;
        for (int x = 0; x < m_width; ++x) {
            std::uint32_t value = 0;
            std::memcpy(&value, row + x * 4, 4);
            // Below 0x1000000 the top byte, alpha in ARGB32, is zero.
            if (value < 0x1000000u)
                continue;
            left = std::min(left, x);
            right = std::max(right, x);
            top = std::min(top, y);
            bottom = std::max(bottom, y);
        }
    }
    // Visible pixels at (2, 1) and (5, 3) give {2, 1, 4, 3}; both end pixels count, hence the + 1.
    // If no pixel passed, right is still -1.
    bounds = right < 0 ? QEL::TRect<int>{-1, -1, 1, 1} : QEL::TRect<int>{left, top, right - left + 1, bottom - top + 1};
    m_busy = 0;
}

void Surface::GetPixels(int, int size, void* out) {
    if (!out || !m_pixels || m_format.bytesPerPixel != 4 || m_width <= 0 || m_width * 4 > m_pitch)
        return;
    m_busy = 1;
    const int rowBytes = m_width * 4;
    // With rows of 8 bytes, a size of 20 gives 2 rows and leaves out the partial third. The
    // division by the pitch below cannot be by zero, since the pitch is at least rowBytes here.
    int rows = static_cast<long>(size) >= static_cast<long>(m_height) * rowBytes ? m_height : size / rowBytes;
    rows = std::min<long>(rows, m_size / m_pitch);
    auto* to = static_cast<unsigned char*>(out);
    for (int y = 0; y < rows; ++y)
        std::memcpy(to + static_cast<std::ptrdiff_t>(y) * rowBytes, m_pixels + static_cast<std::ptrdiff_t>(y) * m_pitch,
                    static_cast<size_t>(rowBytes));
    m_busy = 0;
}
