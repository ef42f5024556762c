// The end of a game that never comes back to the frame loop, made as orderly as the ordinary one.
//
//     WatchForLostDisplay();                  // once SDL's video is up
//     ...
//     {
//         const UnplannedExit guard([&] { audio.Close(); session.ToBackground(); });
//         session.Loop();                     // the window closed, SIGINT and SIGTERM come back here
//     }
//
// Two ends skip the loop. When the X server goes away, Xlib ends the process from inside whichever SDL call
// noticed; and any library the game uses may call `exit`. Left alone, either runs the static destructors while
// the game is still up, in whatever order they were made: the sound engine, the scene and the GL objects of a
// display that is gone are torn down under each other, and the game hangs on a lock that no longer exists, its
// data directory still held.
//
// While a guard lives, both ends run its steps first (on the main thread; from any other thread they are
// skipped, since the game is not theirs to touch), then say so in one line on standard error and end the process
// at once with the status `exit` was given, or 1 for a lost display; the lock on the data directory goes with
// the process. Without a guard a lost display still ends the game with that line. Main thread only.
#pragma once

#include <functional>

namespace Desktop {

/// Makes a lost X display end the game with one line of its own instead of Xlib's.
void WatchForLostDisplay();

class UnplannedExit {
public:
    explicit UnplannedExit(std::function<void()> steps);
    ~UnplannedExit();
    UnplannedExit(const UnplannedExit&) = delete;
    UnplannedExit& operator=(const UnplannedExit&) = delete;
};

} // namespace Desktop
