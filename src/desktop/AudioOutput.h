// The game's sound on the desktop: an SDL audio device that pulls stereo frames from the game's mixer.
//
//     AudioOutput audio;          // after SDL_Init, once the game's library is loaded
//     if (!audio.IsOpen()) ...    // no device: it has said so once, and the game plays silently
//
// The device's thread calls the mixer, which takes care of its own locking. Owned by the host's main function;
// closing it (`Close`, or the destructor) stops the pulls before the game's sound system goes away.
#pragma once

#include <SDL.h>

namespace Desktop {

class AudioOutput {
public:
    AudioOutput();
    ~AudioOutput();
    AudioOutput(const AudioOutput&) = delete;
    AudioOutput& operator=(const AudioOutput&) = delete;

    bool IsOpen() const { return m_device != 0; }
    /// Stops the pulls and closes the device; when it returns, the device's thread no longer runs. Once is enough.
    void Close();

private:
    SDL_AudioDeviceID m_device = 0;
};

} // namespace Desktop
