/*
 * Checks the JPEG, GIF, user file and screenshot writers by reading their output back, using
 * libjpeg, giflib and libpng for the pictures. The sources are small pixel buffers made in memory
 * or a picture drawn in a GL context. The tests that write to disk do so in a temporary folder and
 * restore the process-wide path they changed before they compare results.
 */
#include "core/services/ImageEncoders.h"

#include "platform/assets/Files.h"
#include "platform/gl/GLES.h"
#include "support/GlContext.h"
#include "support/TempDir.h"

#include <gif_lib.h>
#include <gtest/gtest.h>
#include <jpeglib.h>
#include <png.h>

#include <csetjmp>
#include <cstring>
#include <filesystem>
#include <vector>

namespace {

struct Decoded {
    int width = 0, height = 0;
    std::vector<unsigned char> rgb;
};

// The manager must stay the first member: libjpeg hands back only a pointer to it, and the error
// handler casts that to the whole ReadError to reach the jump buffer.
struct ReadError {
    jpeg_error_mgr manager;
    std::jmp_buf back;
};

bool DecodeJpeg(const QEL::Array<unsigned char>& jpeg, Decoded& out) {
    jpeg_decompress_struct cinfo{};
    ReadError error{};
    cinfo.err = jpeg_std_error(&error.manager);
    // libjpeg's own error_exit ends the process, and a replacement must not return to the library,
    // so it jumps back to the setjmp below.
    error.manager.error_exit = [](j_common_ptr c) { std::longjmp(reinterpret_cast<ReadError*>(c->err)->back, 1); };
    // setjmp has to come before the first libjpeg call that can fail. It gives 0 when set and 1
    // after the jump. Because cinfo starts zeroed, destroying it is valid even when the error came
    // early.
    if (setjmp(error.back)) {
        jpeg_destroy_decompress(&cinfo);
        return false;
    }
    jpeg_create_decompress(&cinfo);
    jpeg_mem_src(&cinfo, jpeg.Data(), static_cast<unsigned long>(jpeg.Count()));
    jpeg_read_header(&cinfo, TRUE);
    jpeg_start_decompress(&cinfo);
    out.width = static_cast<int>(cinfo.output_width);
    out.height = static_cast<int>(cinfo.output_height);
    // Three bytes a pixel fits the RGB that libjpeg gives by default for a colour JPEG; a grey one
    // would fill only a third of each row.
    out.rgb.resize(static_cast<size_t>(out.width) * out.height * 3);
    while (cinfo.output_scanline < cinfo.output_height) {
        JSAMPROW row = out.rgb.data() + static_cast<size_t>(cinfo.output_scanline) * out.width * 3;
        // This call moves output_scanline on, which both picks the next row and ends the loop.
        jpeg_read_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_decompress(&cinfo);
    jpeg_destroy_decompress(&cinfo);
    return true;
}

struct GifSource {
    const unsigned char* data;
    int size;
    int at = 0;
};

// Gives giflib at most what is left: with size 100 and at 96, a request for 10 bytes returns 4. A
// short count is how giflib learns that the data has ended.
int ReadGif(GifFileType* gif, GifByteType* out, int n) {
    auto* s = static_cast<GifSource*>(gif->UserData);
    n = std::min(n, s->size - s->at);
    std::memcpy(out, s->data + s->at, static_cast<size_t>(n));
    s->at += n;
    return n;
}

// One opaque colour in RGBA order, four bytes a pixel; a 4 by 3 picture takes 48 bytes.
std::vector<unsigned char> Pixels(int w, int h, unsigned char r, unsigned char g, unsigned char b) {
    std::vector<unsigned char> p(static_cast<size_t>(w) * h * 4);
    for (size_t i = 0; i < p.size(); i += 4) {
        p[i] = r;
        p[i + 1] = g;
        p[i + 2] = b;
        p[i + 3] = 255;
    }
    return p;
}

} // namespace

TEST(Jpeg, EndsExactlyAtTheLastByteAndDecodes) {
    QEL::Array<unsigned char> out;
    const unsigned char red[3] = {200, 30, 40};
    ASSERT_EQ(CompressJPEG(red, 1, 1, 90, out), 1);
    EXPECT_EQ(out[out.Count() - 2], 0xFF);
    EXPECT_EQ(out[out.Count() - 1], 0xD9); // end of image: no padding follows
    // The count must be the length written, not the room taken, so one pixel stays below a single
    // 32768-byte step.
    EXPECT_LT(out.Count(), 32768);
    Decoded d;
    ASSERT_TRUE(DecodeJpeg(out, d));
    EXPECT_EQ(d.width, 1);
    // JPEG is lossy, so the red may come back as 192 to 208.
    EXPECT_NEAR(d.rgb[0], 200, 8);

    // Noise does not compress: this picture's JPEG needs several steps of the destination.
    const int w = 256, h = 256;
    std::vector<unsigned char> noise(static_cast<size_t>(w) * h * 3);
    // The fixed seed gives the same noise on each run. The generator wraps at 32 bits, and the top
    // byte is used because the low bits of such a generator repeat after short periods.
    uint32_t x = 12345;
    for (auto& b : noise) {
        x = x * 1664525u + 1013904223u;
        b = static_cast<unsigned char>(x >> 24);
    }
    // The array still holds the one-pixel JPEG; the new size found by the decoder shows that it
    // was replaced, not appended to.
    ASSERT_EQ(CompressJPEG(noise.data(), w, h, 95, out), 1);
    EXPECT_GT(out.Count(), 2 * 32768);
    EXPECT_EQ(out[out.Count() - 1], 0xD9);
    ASSERT_TRUE(DecodeJpeg(out, d));
    EXPECT_EQ(d.width, w);
    EXPECT_EQ(d.height, h);
}

TEST(Jpeg, AnErrorFailsTheCallInsteadOfEndingTheProcess) {
    QEL::Array<unsigned char> out;
    const unsigned char pixel[3] = {1, 2, 3};
    // libjpeg raises an error for a picture without pixels. The call must turn that into 0 and an
    // empty array.
    EXPECT_EQ(CompressJPEG(pixel, 0, 0, 90, out), 0);
    EXPECT_EQ(out.Count(), 0);
    EXPECT_EQ(CompressJPEG(pixel, 1, 1, 90, out), 1); // and the encoder still works after it
}

TEST(Gif, LoopsOnThe332PaletteWithItsDelays) {
    const auto white = Pixels(4, 3, 255, 255, 255), black = Pixels(4, 3, 0, 0, 0), mid = Pixels(4, 3, 100, 150, 200);
    const GifFrame frames[3] = {{white.data(), 4, 3, 4}, {black.data(), 4, 3, 4}, {mid.data(), 4, 3, 4}};
    std::vector<unsigned char> buffer(4096);
    const int n = SaveGif(frames, 3, 0.1f, 1.0f, buffer.data(), static_cast<int>(buffer.size()));
    ASSERT_GT(n, 0);
    EXPECT_EQ(std::memcmp(buffer.data(), "GIF89a", 6), 0);

    GifSource source{buffer.data(), n};
    int error = 0;
    GifFileType* gif = DGifOpen(&source, ReadGif, &error);
    ASSERT_NE(gif, nullptr);
    ASSERT_EQ(DGifSlurp(gif), GIF_OK);
    ASSERT_EQ(gif->ImageCount, 3);
    // Index 255 has all the red, green and blue bits set. In this palette the three-bit red tops
    // out at 254 while the two-bit blue reaches 255.
    EXPECT_EQ(gif->SColorMap->Colors[255].Red, 254);
    EXPECT_EQ(gif->SColorMap->Colors[255].Blue, 255);
    EXPECT_EQ(gif->SavedImages[0].RasterBits[0], 255);
    EXPECT_EQ(gif->SavedImages[1].RasterBits[0], 0);
    EXPECT_EQ(gif->SavedImages[2].RasterBits[0], GifPaletteIndex(100, 150, 200));
    // GIF counts delays in hundredths of a second: 0.1 s gives 10, and the 1.0 s passed for the
    // last frame gives 100.
    const int delays[3] = {10, 10, 100};
    bool loops = false;
    for (int i = 0; i < 3; ++i) {
        GraphicsControlBlock gcb;
        ASSERT_EQ(DGifSavedExtensionToGCB(gif, i, &gcb), GIF_OK);
        EXPECT_EQ(gcb.DelayTime, delays[i]);
        EXPECT_EQ(gcb.TransparentColor, NO_TRANSPARENT_COLOR);
    }
    // Looping is asked for by an application extension with the 11-byte name NETSCAPE2.0. It
    // stands before the first picture, so giflib attaches it to that one.
    for (int i = 0; i < gif->SavedImages[0].ExtensionBlockCount; ++i) {
        const ExtensionBlock& e = gif->SavedImages[0].ExtensionBlocks[i];
        loops = loops || (e.Function == APPLICATION_EXT_FUNC_CODE && e.ByteCount == 11 &&
                          std::memcmp(e.Bytes, "NETSCAPE2.0", 11) == 0);
    }
    EXPECT_TRUE(loops);
    DGifCloseFile(gif, &error);

    // No frames means nothing written. With only 40 bytes of room the encoder stops at the end and
    // returns 40, so a result equal to the room can mean a cut-off picture.
    EXPECT_EQ(SaveGif(frames, 0, 0.1f, 1.0f, buffer.data(), 4096), 0);
    EXPECT_EQ(SaveGif(frames, 3, 0.1f, 1.0f, buffer.data(), 40), 40);
}

TEST(UserFiles, ReplaceWhatWasThere) {
    TempDir dir;
    Engine::Files& files = Engine::Files::Get();
    const std::string before = files.WritablePath();
    files.SetWritablePath(dir.Path().string() + "/");
    // The second text is shorter on purpose: writing over the old bytes without truncating would
    // leave "secondversion".
    SaveUserFile("share_puzzle.jpeg", "first version", 13);
    SaveUserFile("share_puzzle.jpeg", "second", 6);
    files.SetWritablePath(before);
    EXPECT_EQ(dir.Read("share_puzzle.jpeg"), "second");
}

namespace {

TEST(ScreenShots, TakeTheNextFreeNumberAndShowTheScreenTopRowFirst) {
    GlContext gl(8, 4);
    glClearColor(0, 0, 1, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glEnable(GL_SCISSOR_TEST);
    glScissor(0, 3, 8, 1); // the top row, as GL counts from the bottom
    glClearColor(1, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glDisable(GL_SCISSOR_TEST);

    TempDir dir;
    dir.Write("screen000.png", "taken");
    dir.Write("screen001.png", "taken");
    const std::filesystem::path before = std::filesystem::current_path();
    // Screenshots land in the current folder, which belongs to the whole process, hence the move
    // and the way back before the checks.
    std::filesystem::current_path(dir.Path());
    // 000 and 001 are taken, so the shots become 002 and 003; the second must see the first one's
    // file.
    SaveScreenShot();
    SaveScreenShot();
    std::filesystem::current_path(before);
    EXPECT_EQ(dir.Read("screen001.png"), "taken");
    EXPECT_TRUE(std::filesystem::exists(dir.File("screen003.png")));

    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    ASSERT_TRUE(png_image_begin_read_from_file(&png, dir.File("screen002.png").c_str()));
    // The format must be set before PNG_IMAGE_SIZE is used, as the size depends on it: 8 × 4 × 3 =
    // 96 bytes here.
    png.format = PNG_FORMAT_RGB;
    std::vector<unsigned char> rgb(PNG_IMAGE_SIZE(png));
    ASSERT_TRUE(png_image_finish_read(&png, nullptr, rgb.data(), 0, nullptr));
    EXPECT_EQ(png.width, 8u);
    EXPECT_EQ(png.height, 4u);
    // GL hands rows out from the bottom and PNG stores them from the top, so red first and blue
    // last proves that the rows were turned over.
    EXPECT_EQ((std::vector<int>{rgb[0], rgb[1], rgb[2]}), (std::vector<int>{255, 0, 0}));
    const size_t last = rgb.size() - 3;
    EXPECT_EQ((std::vector<int>{rgb[last], rgb[last + 1], rgb[last + 2]}), (std::vector<int>{0, 0, 255}));
}

} // namespace
