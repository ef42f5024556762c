// Pictures the game writes: a JPEG for sharing a puzzle, an animated GIF, and files in the app's writable
// directory.
//
//     QEL::Array<unsigned char> jpeg;
//     if (CompressJPEG(rgb, width, height, 85, jpeg))
//         SaveUserFile("share_puzzle.jpeg", jpeg.Data(), jpeg.Count());
//
// The encoders keep their output target in process-wide state while they run: main thread only, one at a time.
// `SaveScreenShot` captures through the engine, also on the main thread.
// Failure: `CompressJPEG` gives 0 with `out` empty when libjpeg reports an error; `SaveGif` gives the bytes written
// before a failure; `SaveUserFile` writes nothing when the file cannot be made.
#pragma once

#include "core/containers/Array.h"

#include <string>

/// Encodes rows of packed RGB (3 bytes a pixel, top row first) as a baseline JPEG of `quality` (0..100) into
/// `out`, which is emptied first and ends exactly at the JPEG's last byte. 1 on success.
int CompressJPEG(unsigned char const* rgb, int width, int height, int quality, QEL::Array<unsigned char>& out);

/// One frame of an animated GIF: rows of pixels whose first three bytes are red, green and blue.
struct GifFrame {
    unsigned char const* pixels = nullptr;
    int width = 0;
    int height = 0;
    int bytesPerPixel = 4;
};

/// Writes the frames (all of the first frame's size) as a looping GIF89a on the 3-3-2 palette into `buffer`;
/// returns the bytes written, `bufferSize` when the buffer filled up, 0 for no frames. Delays are in seconds.
int SaveGif(GifFrame const* frames, int count, float frameDelay, float lastFrameDelay, unsigned char* buffer,
            int bufferSize);

/// The palette index of a colour on the GIF writer's 3-3-2 palette.
inline unsigned char GifPaletteIndex(unsigned char red, unsigned char green, unsigned char blue) {
    return static_cast<unsigned char>((red & 0xE0) | ((green / 32) << 2) | (blue >> 6));
}

/// Creates or replaces `name` in the app's writable directory with `length` bytes of `data`.
void SaveUserFile(char const* name, void const* data, int length);

/// Captures the screen into the next free "screen%03d.png" of the working directory. The first call looks for
/// the first number not yet taken; later calls count on from there.
void SaveScreenShot();
/// Called when a screenshot was written (or could not be); there is nothing to do then.
void ScreenShotCallback(bool written, std::string const& file);
