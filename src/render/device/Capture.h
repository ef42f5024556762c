#pragma once

// The share picture: a capture of the screen into a 24-bit surface, and a bilinear resize of such a surface.
//
//     CaptureScreen(x, 0, w, h, g_shareImage);    // rows of R, G, B, top row first, pitch 3 x w
//     ResizeImage(w2, 924, g_shareImage);          // in place
//
// Main (GL) thread only, with a current GL context and a graphics device.

#include "render/device/Surface.h"

/// The surface the puzzle screens capture into before the picture is encoded and shared.
extern Surface g_shareImage;

/// Reads the rectangle (y from the top of the screen) of the current frame into `surface`; false when there is
/// no device or the rectangle is empty (the surface is then reformatted but holds nothing read).
bool CaptureScreen(int x, int y, int width, int height, Surface& surface);
/// Scales a 24-bit surface in place to width x height by bilinear filtering, reading only inside the source.
/// Nothing happens at the same size; a size below 1 only reformats.
void ResizeImage(int width, int height, Surface& surface);
