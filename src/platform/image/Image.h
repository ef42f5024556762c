#pragma once

// A decoded picture: PNG or JPEG bytes turned into rows of RGBA pixels.
//
// Usage: `Image image; if (image.InitWithData(bytes, size)) ...`; the pixels are then `Width() x Height()`
// RGBA bytes, the top row first, rows packed. Whatever the file holds (grey, palette, RGB, 16 bits a channel)
// comes out as 8-bit RGBA; JPEG and PNG files without alpha come out opaque. PNG colours stay straight unless
// `Alpha::Premultiply` is asked for. Data that is not a whole PNG or JPEG file gives false and an empty image;
// pictures larger than `kMaxSide` on a side are refused. Owns its pixels; any thread.

#include <cstddef>
#include <string>
#include <vector>

namespace img {

class Image {
public:
    enum class Alpha { Straight, Premultiply };
    static constexpr int kMaxSide = 8192;

    bool InitWithData(const unsigned char* data, std::size_t size, Alpha alpha = Alpha::Straight);
    /// The size of the picture that PNG or JPEG bytes hold, read from their header alone; false when the header is
    /// not one. The bytes may still fail to decode.
    static bool ReadSize(const unsigned char* data, std::size_t size, int& width, int& height);
    /// Reads a file by its full path.
    bool InitWithFile(const std::string& path, Alpha alpha = Alpha::Straight);

    int Width() const { return m_width; }
    int Height() const { return m_height; }
    bool HasAlpha() const { return m_hasAlpha; }
    const unsigned char* Pixels() const { return m_pixels.data(); }
    bool IsEmpty() const { return m_pixels.empty(); }

private:
    bool DecodePng(const unsigned char* data, std::size_t size, Alpha alpha);
    bool DecodeJpeg(const unsigned char* data, std::size_t size);
    void Clear();

    int m_width = 0;
    int m_height = 0;
    bool m_hasAlpha = false;
    std::vector<unsigned char> m_pixels;
};

} // namespace img
