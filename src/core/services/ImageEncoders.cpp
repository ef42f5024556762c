/*
 * Encodes pictures into memory and writes files and screenshots. CompressJPEG runs libjpeg through
 * Encode, while the destination callbacks grow the caller's array by way of g_jpegOut; an error
 * inside libjpeg jumps back into Encode and becomes a false result. SaveGif drives giflib, which
 * hands its bytes to WriteGif for a buffer of fixed size. WriteFrame picks colours with
 * GifPaletteIndex, so MakePalette has to lay out its entries in the same order.
 */
#include "core/services/ImageEncoders.h"

#include "core/io/FileStream.h"
#include "platform/assets/Files.h"
#include "platform/engine/ScreenCapture.h"

#include <gif_lib.h>
#include <jpeglib.h>

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

// The JPEG's destination grows by this much whenever the compressor fills it.
constexpr int kJpegChunk = 32768;

// Set only while CompressJPEG runs; libjpeg's destination callbacks reach the caller's array
// through it.
QEL::Array<unsigned char>* g_jpegOut = nullptr;

void tov_init_destination(j_compress_ptr cinfo) {
    g_jpegOut->Push(0, kJpegChunk);
    cinfo->dest->next_output_byte = g_jpegOut->Data();
    cinfo->dest->free_in_buffer = kJpegChunk;
}

// libjpeg calls this when the whole chunk is used, so Count() is the number of bytes written so
// far. Data() is read again after the growth, since the array may have moved. TRUE lets the
// compression go on; FALSE would suspend it.
boolean tov_empty_output_buffer(j_compress_ptr cinfo) {
    const int written = g_jpegOut->Count();
    g_jpegOut->Push(0, kJpegChunk);
    cinfo->dest->next_output_byte = g_jpegOut->Data() + written;
    cinfo->dest->free_in_buffer = kJpegChunk;
    return TRUE;
}

// Cuts off the unused tail of the last chunk. For a JPEG of 40000 bytes the two chunks make 65536,
// free_in_buffer is 25536, and the array ends at 40000. jpeg_finish_compress calls this, so it
// does not run after an error.
void tov_term_destination(j_compress_ptr cinfo) {
    const int unused = static_cast<int>(cinfo->dest->free_in_buffer);
    g_jpegOut->Remove(g_jpegOut->Count() - unused, unused);
}

// libjpeg's own error handler ends the process; this one jumps back so the call can fail instead.
struct JpegError {
    // Has to stay the first member: libjpeg holds only the manager's address, and OnJpegError
    // casts that back to the whole JpegError.
    jpeg_error_mgr manager;
    std::jmp_buf back;
};

void OnJpegError(j_common_ptr cinfo) {
    std::longjmp(reinterpret_cast<JpegError*>(cinfo->err)->back, 1);
}

// The rows are written apart from the set-up so that no object with a destructor lives across the jump.
bool Encode(jpeg_compress_struct& cinfo, JpegError& error, unsigned char const* rgb, int width, int height,
            int quality) {
    if (setjmp(error.back)) // NOLINT(cert-err52-cpp): libjpeg's errors can only be caught this way
        return false;
    // This clears the struct but keeps its error manager, so the destination and the image fields
    // are filled in afterwards.
    jpeg_create_compress(&cinfo);
    // Memory from the permanent pool lives until jpeg_destroy_compress, so nothing frees it
    // separately.
    jpeg_destination_mgr* dest = static_cast<jpeg_destination_mgr*>((*cinfo.mem->alloc_small)(
        reinterpret_cast<j_common_ptr>(&cinfo), JPOOL_PERMANENT, sizeof(jpeg_destination_mgr)));
    dest->init_destination = tov_init_destination;
    dest->empty_output_buffer = tov_empty_output_buffer;
    dest->term_destination = tov_term_destination;
    cinfo.dest = dest;
    cinfo.image_width = static_cast<JDIMENSION>(width);
    cinfo.image_height = static_cast<JDIMENSION>(height);
    cinfo.input_components = 3;
    cinfo.in_color_space = JCS_RGB;
    // The defaults depend on in_color_space, which is why it is set first; the quality then
    // replaces the default tables.
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, quality, TRUE);
    jpeg_start_compress(&cinfo, TRUE);
    while (cinfo.next_scanline < cinfo.image_height) {
        JSAMPROW row = const_cast<JSAMPROW>(rgb + static_cast<size_t>(cinfo.next_scanline) * width * 3);
        jpeg_write_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_compress(&cinfo);
    return true;
}

// The GIF goes into the caller's buffer; a write that no longer fits is cut short, which makes giflib fail.
struct GifTarget {
    unsigned char* buffer;
    int size;
    int written;
};

int WriteGif(GifFileType* gif, GifByteType const* bytes, int length) {
    auto* t = static_cast<GifTarget*>(gif->UserData);
    // With a size of 1000 and 990 already written, a write of 20 stores 10 and returns 10.
    const int n = std::min(length, t->size - t->written);
    std::memcpy(t->buffer + t->written, bytes, static_cast<size_t>(n));
    t->written += n;
    return n;
}

// Entry order must match GifPaletteIndex: red 200, green 100, blue 50 gives 192 + 12 + 0 = 204,
// which is r 6, g 3, b 0 here and shows as 218, 109, 0. giflib copies the local array; the caller
// frees the map.
ColorMapObject* MakePalette() {
    GifColorType colours[256];
    for (int r = 0; r < 8; ++r)
        for (int g = 0; g < 8; ++g)
            for (int b = 0; b < 4; ++b) {
                GifColorType& c = colours[r * 32 + g * 4 + b];
                c.Red = static_cast<GifByteType>(r * 36.42857);
                c.Green = static_cast<GifByteType>(g * 36.42857);
                c.Blue = static_cast<GifByteType>(b * 85);
            }
    return GifMakeMapObject(256, colours);
}

bool WriteLoop(GifFileType* gif) {
    static const GifByteType kApplication[] = {'N', 'E', 'T', 'S', 'C', 'A', 'P', 'E', '2', '.', '0'};
    // The last two bytes are the loop count, where 0 means repeating without end.
    static const GifByteType kForever[] = {1, 0, 0};
    return EGifPutExtensionLeader(gif, APPLICATION_EXT_FUNC_CODE) == GIF_OK &&
           EGifPutExtensionBlock(gif, sizeof kApplication, kApplication) == GIF_OK &&
           EGifPutExtensionBlock(gif, sizeof kForever, kForever) == GIF_OK && EGifPutExtensionTrailer(gif) == GIF_OK;
}

bool WriteFrame(GifFileType* gif, GifFrame const& frame, int width, int height, float delay,
                std::vector<GifByteType>& line) {
    constexpr GifByteType kLeaveInPlace = 4;
    const int hundredths = static_cast<int>(delay * 100);
    // The delay is stored low byte first: 3 seconds are 300 hundredths, written as 44 and 1.
    const GifByteType control[4] = {kLeaveInPlace, static_cast<GifByteType>(hundredths & 0xff),
                                    static_cast<GifByteType>((hundredths >> 8) & 0xff), 0};
    if (EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, 4, control) != GIF_OK ||
        EGifPutImageDesc(gif, 0, 0, width, height, false, nullptr) != GIF_OK)
        return false;
    for (int y = 0; y < height; ++y) {
        // Rows are stepped by the frame's own width, so a frame larger than the first is cropped
        // to its top left part.
        unsigned char const* row = frame.pixels + static_cast<size_t>(y) * frame.width * frame.bytesPerPixel;
        for (int x = 0; x < width; ++x) {
            unsigned char const* p = row + static_cast<size_t>(x) * frame.bytesPerPixel;
            line[static_cast<size_t>(x)] = GifPaletteIndex(p[0], p[1], p[2]);
        }
        if (EGifPutLine(gif, line.data(), width) != GIF_OK)
            return false;
    }
    return true;
}

} // namespace

int CompressJPEG(unsigned char const* rgb, int width, int height, int quality, QEL::Array<unsigned char>& out) {
    out.RemoveAll();
    g_jpegOut = &out;
    // Zeroed so that jpeg_destroy_compress can run even when the creation itself failed: it skips
    // a struct without a memory manager.
    jpeg_compress_struct cinfo{};
    JpegError error{};
    cinfo.err = jpeg_std_error(&error.manager);
    error.manager.error_exit = OnJpegError;
    const bool ok = Encode(cinfo, error, rgb, width, height, quality);
    jpeg_destroy_compress(&cinfo);
    g_jpegOut = nullptr;
    if (!ok)
        out.RemoveAll();
    return ok ? 1 : 0;
}

int SaveGif(GifFrame const* frames, int count, float frameDelay, float lastFrameDelay, unsigned char* buffer,
            int bufferSize) {
    if (count <= 0 || !frames || !buffer || bufferSize <= 0)
        return 0;
    const int width = frames[0].width, height = frames[0].height;
    GifTarget target{buffer, bufferSize, 0};
    int error = 0;
    GifFileType* gif = EGifOpen(&target, WriteGif, &error);
    if (!gif)
        return 0;
    // Has to come before the screen descriptor, which writes the version into the header.
    EGifSetGifVersion(gif, true);
    ColorMapObject* palette = MakePalette();
    bool ok = palette && EGifPutScreenDesc(gif, width, height, 8, 0, palette) == GIF_OK && WriteLoop(gif);
    std::vector<GifByteType> line(static_cast<size_t>(width));
    for (int i = 0; ok && i < count; ++i) {
        // A frame smaller than the first would be read past its end, so it stops the loop instead.
        ok = frames[i].width >= width && frames[i].height >= height &&
             WriteFrame(gif, frames[i], width, height, i == count - 1 ? lastFrameDelay : frameDelay, line);
    }
    // Closed and freed whether or not the writing went through, so a failure leaks nothing.
    EGifCloseFile(gif, &error);
    GifFreeMapObject(palette);
    // Read only after closing, because EGifCloseFile still sends the trailer byte through
    // WriteGif.
    return target.written;
}

void SaveUserFile(char const* name, void const* data, int length) {
    // The two parts are joined as they are, so any separator has to come from WritablePath or the
    // name.
    const std::string path = Engine::Files::Get().WritablePath() + (name ? name : "");
    FileStream file;
    if (IIOStream* out = file.CreateNew(path.c_str())) {
        out->Write(data, static_cast<unsigned>(length));
        file.Close(out);
    }
}

namespace {

constexpr char kScreenShotName[] = "screen%03d.png";
// -1 until the first screenshot has looked for the first free number.
int g_nextScreenShot = -1;

std::string ScreenShotName(int number) {
    char name[32];
    std::snprintf(name, sizeof name, kScreenShotName, number);
    return name;
}

} // namespace

// If screen000.png and screen001.png exist, the first call captures into screen002.png and leaves
// the counter at 3. The counter moves on whether or not the capture succeeds.
void SaveScreenShot() {
    if (g_nextScreenShot < 0) {
        g_nextScreenShot = 0;
        while (FILE* taken = std::fopen(ScreenShotName(g_nextScreenShot).c_str(), "rb")) {
            std::fclose(taken);
            ++g_nextScreenShot;
        }
    }
    Engine::CaptureScreenToFile(ScreenShotName(g_nextScreenShot), ScreenShotCallback);
    ++g_nextScreenShot;
}

void ScreenShotCallback(bool /*written*/, std::string const& /*file*/) {}
