// The desktop program from start to exit: options, data directory, assets, window, the application's life
// and the frame loop. `RunHost` returns the process's exit code.
//
// Start-up checks everything that can fail before the game is launched, so a failure leaves every save as it
// was: one line on standard error and exit code 1 (2 for a bad option). Once running, minimising the window
// sends the game to the background (it saves) and restoring brings it back; closing the window, SIGINT and
// SIGTERM end the game through the same background path and exit with 0. A display that goes away, or a library
// that calls `exit`, ends it through the same steps at once, with one line (see UnplannedExit.h).
#pragma once

namespace Desktop {

int RunHost(int argc, const char* const* argv);

} // namespace Desktop
