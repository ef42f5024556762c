// The engine's screen capture: what the current frame buffer holds, written as a PNG file.
//
//     Engine::CaptureScreenToFile("screen000.png", [](bool written, const std::string& file) { ... });
//
// The whole GL viewport is read (a picture as the screen shows it, without alpha) and written to the file, which
// is replaced when it exists; a relative name is taken from the working directory. `done` is called once, before
// the function returns, with whether the file was written. Main (GL) thread only, with a current context.
#pragma once

#include <functional>
#include <string>

namespace Engine {

using CaptureDone = std::function<void(bool written, const std::string& file)>;

/// Reads the viewport of the current frame buffer into `file` as an RGB PNG; false when nothing could be read or
/// the file could not be written.
bool CaptureScreenToFile(const std::string& file, const CaptureDone& done);

} // namespace Engine
