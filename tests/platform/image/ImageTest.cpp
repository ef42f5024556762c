/*
 * Encodes small PNG and JPEG files in memory with libpng and libjpeg and gives them to img::Image,
 * whole, cut short or replaced by noise. Whatever the source format, the decoded pixels are
 * expected as four bytes each, red, green, blue and alpha. InitWithData decodes the picture, while
 * ReadSize only looks for its width and height, so each has its own table of bad input.
 */
#include "platform/image/Image.h"

#include <gtest/gtest.h>
#include <jpeglib.h>
#include <png.h>

#include <vector>

namespace {

// pixels must hold width * height pixels in the given format, with no padding between rows: the
// row stride of 0 passed below means tightly packed.
std::vector<unsigned char> EncodePng(int width, int height, int format, const std::vector<unsigned char>& pixels) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(width);
    image.height = static_cast<png_uint_32>(height);
    image.format = static_cast<png_uint_32>(format);
    png_alloc_size_t size = 0;
    // With no buffer, libpng only works out the size. The second call does the writing, into a
    // buffer of that size.
    png_image_write_to_memory(&image, nullptr, &size, 0, pixels.data(), 0, nullptr);
    std::vector<unsigned char> out(size);
    png_image_write_to_memory(&image, out.data(), &size, 0, pixels.data(), 0, nullptr);
    return out;
}

std::vector<unsigned char> EncodeJpeg(int width, int height, unsigned char r, unsigned char g, unsigned char b) {
    jpeg_compress_struct info{};
    jpeg_error_mgr error{};
    // The error manager has to be in place before jpeg_create_compress, which may already report
    // through it.
    info.err = jpeg_std_error(&error);
    jpeg_create_compress(&info);
    // Starting from null and 0, libjpeg allocates the output itself and enlarges it as needed.
    unsigned char* memory = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&info, &memory, &size);
    info.image_width = static_cast<JDIMENSION>(width);
    info.image_height = static_cast<JDIMENSION>(height);
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    // Picks its defaults from in_color_space, so that has to be set first.
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, 95, TRUE);
    jpeg_start_compress(&info, TRUE);
    // The picture is one flat colour, so the same row serves for every line.
    std::vector<unsigned char> row(static_cast<size_t>(width) * 3);
    for (size_t at = 0; at < row.size(); at += 3) {
        row[at] = r;
        row[at + 1] = g;
        row[at + 2] = b;
    }
    // jpeg_write_scanlines moves next_scanline on, which is what ends this loop.
    while (info.next_scanline < info.image_height) {
        JSAMPROW rows[1] = {row.data()};
        jpeg_write_scanlines(&info, rows, 1);
    }
    jpeg_finish_compress(&info);
    // memory and size are final only after jpeg_finish_compress, so the copy has to wait until
    // here.
    std::vector<unsigned char> out(memory, memory + size);
    jpeg_destroy_compress(&info);
    // jpeg_destroy_compress does not release the output buffer; that is left to the caller.
    free(memory);
    return out;
}

} // namespace

TEST(Image, KeepsPngColoursStraightUnlessAskedToPremultiply) {
    const std::vector<unsigned char> png = EncodePng(2, 1, PNG_FORMAT_RGBA, {200, 100, 50, 128, 0, 0, 255, 255});
    img::Image image;
    ASSERT_TRUE(image.InitWithData(png.data(), png.size()));
    EXPECT_EQ(image.Width(), 2);
    EXPECT_TRUE(image.HasAlpha());
    EXPECT_EQ(std::vector<unsigned char>(image.Pixels(), image.Pixels() + 8),
              (std::vector<unsigned char>{200, 100, 50, 128, 0, 0, 255, 255}));
    // The same Image is loaded again, so the new pixels must replace the old ones.
    ASSERT_TRUE(image.InitWithData(png.data(), png.size(), img::Image::Alpha::Premultiply));
    // 200 * 128 / 255 = 100.4, stored as 100.
    EXPECT_EQ(image.Pixels()[0], 100);

    const std::vector<unsigned char> grey = EncodePng(1, 1, PNG_FORMAT_GRAY, {77});
    ASSERT_TRUE(image.InitWithData(grey.data(), grey.size()));
    EXPECT_EQ(std::vector<unsigned char>(image.Pixels(), image.Pixels() + 4),
              (std::vector<unsigned char>{77, 77, 77, 255}));
}

TEST(Image, DecodesJpegAsOpaqueRgba) {
    const std::vector<unsigned char> jpeg = EncodeJpeg(3, 2, 250, 10, 10);
    img::Image image;
    ASSERT_TRUE(image.InitWithData(jpeg.data(), jpeg.size()));
    EXPECT_EQ(image.Width(), 3);
    EXPECT_EQ(image.Height(), 2);
    EXPECT_FALSE(image.HasAlpha());
    // JPEG is lossy even at quality 95, so red may come back a little off. Alpha is not in the
    // file and must be exactly 255.
    EXPECT_NEAR(image.Pixels()[0], 250, 6);
    EXPECT_EQ(image.Pixels()[3], 255);
}

TEST(Image, RefusesDamagedData) {
    const std::vector<unsigned char> png = EncodePng(4, 4, PNG_FORMAT_RGBA, std::vector<unsigned char>(64, 9));
    const std::vector<unsigned char> jpeg = EncodeJpeg(8, 8, 1, 2, 3);
    const std::vector<unsigned char> noise = {1, 2, 3, 4, 5, 6, 7, 8, 9};
    struct Case {
        const char* what;
        const unsigned char* data;
        size_t size;
    };
    // The first three start like real files and then break off, so the fault shows only while
    // decoding. The last two do not start like a picture at all.
    const Case cases[] = {
        {"half a png", png.data(), png.size() / 2},
        {"a png header only", png.data(), 8},
        {"half a jpeg", jpeg.data(), jpeg.size() / 3},
        {"noise", noise.data(), noise.size()},
        {"nothing", nullptr, 0},
    };
    for (const Case& c : cases) {
        img::Image image;
        EXPECT_FALSE(image.InitWithData(c.data, c.size)) << c.what;
        // A refused file must not leave a half-decoded picture behind.
        EXPECT_TRUE(image.IsEmpty()) << c.what;
    }
}

// The loader reads how large a picture is before it decodes it, to budget the memory of decoding several at once.
TEST(Image, ReadsThePictureSizeFromTheHeaderAlone) {
    // 5 * 3 pixels of three bytes make the 45 bytes.
    const std::vector<unsigned char> png = EncodePng(5, 3, PNG_FORMAT_RGB, std::vector<unsigned char>(45, 7));
    const std::vector<unsigned char> jpeg = EncodeJpeg(7, 4, 1, 2, 3);
    const std::vector<unsigned char> noise = {0xff, 0xd8, 0xff, 0xe0, 0xff, 0xff, 1, 2, 3};
    struct Case {
        const char* what;
        const unsigned char* data;
        size_t size;
        int width, height; // 0 when there is no size to read
    };
    // The PNG signature is 8 bytes long, and the size comes after it. In the cut JPEG, 20 bytes
    // cover the start marker (2) and the JFIF segment that libjpeg writes (18), and end before the
    // frame header with the size.
    const Case cases[] = {
        {"png", png.data(), png.size(), 5, 3},
        {"a png signature only", png.data(), 8, 0, 0},
        {"jpeg", jpeg.data(), jpeg.size(), 7, 4},
        {"a jpeg cut before its frame", jpeg.data(), 20, 0, 0},
        {"a jpeg start and noise", noise.data(), noise.size(), 0, 0},
        {"nothing", nullptr, 0, 0, 0},
    };
    for (const Case& c : cases) {
        // Starting at -1 shows that a failed ReadSize sets both to 0 and does not just leave them
        // alone.
        int width = -1;
        int height = -1;
        EXPECT_EQ(img::Image::ReadSize(c.data, c.size, width, height), c.width > 0) << c.what;
        EXPECT_EQ(width, c.width) << c.what;
        EXPECT_EQ(height, c.height) << c.what;
    }
}
