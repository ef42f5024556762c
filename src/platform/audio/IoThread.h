// The sound engine's one I/O thread. Every call into the file hook runs here: loading a bank (the caller waits),
// opening and closing music, and keeping each playing stream's ring of decoded frames topped up.
#pragma once

#include "platform/audio/FileHook.h"
#include "platform/audio/MusicStream.h"

#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace Audio {

class IoThread {
public:
    explicit IoThread(IFileHook& hook);
    /// Closes every stream through the hook and joins the thread.
    ~IoThread();
    IoThread(const IoThread&) = delete;
    IoThread& operator=(const IoThread&) = delete;

    /// Runs `job` on the I/O thread and returns when it is done.
    void Run(const std::function<void(IFileHook&)>& job);
    /// Runs `job` on the I/O thread later.
    void Post(std::function<void(IFileHook&)> job);
    /// Keeps `stream` filled until the mixer lets it go or it ends.
    void Keep(std::shared_ptr<MusicStream> stream);
    /// Holds refilling while sound is suspended.
    void SetHeld(bool held);

private:
    void Loop();
    void FillStreams();

    IFileHook& m_hook;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::deque<std::function<void(IFileHook&)>> m_jobs;
    std::vector<std::shared_ptr<MusicStream>> m_streams; // I/O thread only
    bool m_held = false;
    bool m_quit = false;
    std::thread m_thread;
};

} // namespace Audio
