/*
 * Fills a surface with screen pixels through the current graphics device and rescales such a
 * surface in place. Both functions reformat the surface to a pitch of 3 x width before they write,
 * so the resize reads from a copy taken before that. The busy flag is held for as long as pixels
 * are written.
 */
#include "render/device/Capture.h"

#include "core/system/Counters.h"
#include "render/device/Graphics.h"

#include <algorithm>

Surface g_shareImage;

bool CaptureScreen(int x, int y, int width, int height, Surface& surface) {
    surface.Reformat(width, height, 3 * width, PIXELFORMAT::RGB24());
    Graphics* graphics = Graphics::Ref();
    if (!graphics || width <= 0 || height <= 0 || !surface.GetData())
        return false;
    surface.SetBusy(true);
    graphics->GetScreenPixels(x, y, width, height, surface.GetData());
    surface.SetBusy(false);
    return true;
}

void ResizeImage(int width, int height, Surface& surface) {
    if (width == surface.GetWidth() && height == surface.GetHeight())
        return;
    const int sourceWidth = surface.GetWidth();
    const int sourceHeight = surface.GetHeight();
    // Without usable source pixels nothing can be blended, so the surface only takes the new size.
    if (width < 1 || height < 1 || sourceWidth < 1 || sourceHeight < 1 || !surface.GetData() ||
        surface.GetFormat().bytesPerPixel != 3) {
        surface.Reformat(width, height, 3 * width, surface.GetFormat());
        return;
    }
    const Surface source = surface;
    surface.Reformat(width, height, 3 * width, source.GetFormat());
    surface.SetBusy(true);
    const int pitch = source.GetPitch();
    const unsigned char* in = source.GetData();
    unsigned char* out = surface.GetData();
    // Every row and column index is kept inside the source, also when enlarging or when the source is a
    // single row or column.
    auto pixel = [&](int column, int row) {
        return in + static_cast<std::ptrdiff_t>(std::clamp(row, 0, sourceHeight - 1)) * pitch +
               std::clamp(column, 0, sourceWidth - 1) * 3;
    };
    // Source pixels per target pixel: 100 columns shrunk to 50 give a step of 2, and the last
    // column then samples source column 98.
    const float stepX = static_cast<float>(sourceWidth) / static_cast<float>(width);
    const float stepY = static_cast<float>(sourceHeight) / static_cast<float>(height);
    const int lastColumn = static_cast<int>(static_cast<float>(width - 1) * stepX);
    for (int y = 0; y < height; ++y) {
        float fy = stepY * static_cast<float>(y);
        // With 4 rows enlarged to 8, y = 7 gives 3.5, which becomes 2.5: rows 2 and 3 are blended
        // half and half. A single source row makes fy negative; the clamps then hold both rows at
        // 0 and ty at 0.
        if (static_cast<int>(fy) >= sourceHeight - 1)
            fy -= 1; // so that a row below exists
        const int row = static_cast<int>(fy);
        const float ty = std::clamp(fy - static_cast<float>(row), 0.0f, 1.0f);
        unsigned char* target = out + static_cast<std::ptrdiff_t>(y) * 3 * width;
        float fx = 0;
        for (int x = 0; x < width - 1; ++x, fx += stepX) {
            const int column = static_cast<int>(fx);
            const float tx = fx - static_cast<float>(column);
            const unsigned char* a = pixel(column, row);
            const unsigned char* b = pixel(column + 1, row);
            const unsigned char* c = pixel(column, row + 1);
            const unsigned char* d = pixel(column + 1, row + 1);
            for (int k = 0; k < 3; ++k)
                target[x * 3 + k] = static_cast<unsigned char>(blerp(a[k], b[k], c[k], d[k], tx, ty));
        }
        // The last column has no right neighbour, so each sample is passed twice and blended
        // vertically only.
        const unsigned char* top = pixel(lastColumn, row);
        const unsigned char* bottom = pixel(lastColumn, row + 1);
        for (int k = 0; k < 3; ++k)
            target[(width - 1) * 3 + k] =
                static_cast<unsigned char>(blerp(top[k], top[k], bottom[k], bottom[k], 0, ty));
    }
    surface.SetBusy(false);
}
