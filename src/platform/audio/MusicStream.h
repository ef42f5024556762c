// One piece of streamed music on its way from a file to the mixer. The I/O thread opens it, reads and decodes blocks
// into a ring of frames ahead of the listener; the mixer's thread takes frames out. Those are the only two users:
// one writes, one reads, and the ring needs no lock.
#pragma once

#include "platform/audio/FileHook.h"
#include "platform/audio/Media.h"

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

namespace Audio {

class MusicStream {
public:
    explicit MusicStream(uint32_t mediaId, FileScope scope = FileScope::Common) : m_mediaId(mediaId), m_scope(scope) {}
    ~MusicStream();
    MusicStream(const MusicStream&) = delete;
    MusicStream& operator=(const MusicStream&) = delete;

    uint32_t MediaId() const { return m_mediaId; }
    int Channels() const { return m_header.channels; }

    // I/O thread: open, fill, close.
    bool Open(IFileHook& hook, std::string& error);
    /// Decodes blocks while there is room; false once the stream has nothing more to give or failed.
    bool Fill(IFileHook& hook);
    void Close(IFileHook& hook);

    // Mixer thread.
    /// Takes up to `frames` stereo frames into `out` (mono is spread to both sides); returns how many it took.
    size_t Pull(float* out, size_t frames);
    /// Waits until `frames` frames are ready or the stream has ended; for rendering into memory.
    void WaitFor(size_t frames);
    /// True once every frame has been taken and no more will come.
    bool Finished() const { return m_done.load() && Available() == 0; }
    /// Asks the I/O thread to close the stream; the mixer takes nothing more from it.
    void RequestStop() { m_stop.store(true); }
    bool StopRequested() const { return m_stop.load(); }

private:
    size_t Available() const { return m_written.load() - m_read.load(); }
    void Notify();

    static constexpr size_t kRingFrames = 16384;

    uint32_t m_mediaId;
    FileScope m_scope;
    MediaHeader m_header;
    FileDesc m_file;
    bool m_open = false;
    uint32_t m_nextBlock = 0;
    std::vector<uint8_t> m_block;
    std::vector<float> m_decoded;

    std::vector<float> m_ring = std::vector<float>(kRingFrames * 2);
    std::atomic<size_t> m_written{0};
    std::atomic<size_t> m_read{0};
    std::atomic<bool> m_done{false};
    std::atomic<bool> m_stop{false};
    std::mutex m_waitMutex;
    std::condition_variable m_ready;
};

} // namespace Audio
