/*
 * Carries decoded frames from the I/O thread to the mixer through a ring. `m_written` and `m_read`
 * only count up: their difference is what is ready, and each modulo the ring size gives a slot.
 * `m_done` means nothing more will be written, though frames already in the ring can still be
 * pulled.
 */
#include "platform/audio/MusicStream.h"

#include <algorithm>

namespace Audio {

MusicStream::~MusicStream() = default;

bool MusicStream::Open(IFileHook& hook, std::string& error) {
    if (!hook.Open(m_mediaId, FileKind::Media, OpenMode::Read, m_scope, m_file)) {
        error = "music stream not found";
        m_done.store(true);
        return false;
    }
    m_open = true;
    uint8_t head[kMediaHeaderSize];
    if (!hook.Read(m_file, 0, head, sizeof head) ||
        !ParseMediaHeader(head, sizeof head, m_header, error, m_file.size)) {
        // The header parser's own message is kept if it left one.
        if (error.empty())
            error = "music stream header cannot be read";
        Close(hook);
        m_done.store(true);
        return false;
    }
    m_block.resize(m_header.BlockBytes());
    m_decoded.resize(static_cast<size_t>(m_header.blockFrames) * m_header.channels);
    return true;
}

bool MusicStream::Fill(IFileHook& hook) {
    if (!m_open || m_done.load())
        return false;
    // A block is decoded only if all of it fits, so unread frames are not overwritten. Blocks of
    // 1000 frames fill the ring to at most 16000 of 16384.
    while (kRingFrames - Available() >= m_header.blockFrames) {
        if (m_nextBlock >= m_header.BlockCount()) {
            if (!m_header.Loops()) {
                m_done.store(true);
                Notify();
                return false;
            }
            // Integer division finds the block holding the loop start: frame 3000 with 1000-frame
            // blocks is block 3.
            m_nextBlock = m_header.loopStart / m_header.blockFrames;
        }
        if (!hook.Read(m_file, m_header.BlockOffset(m_nextBlock), m_block.data(), m_block.size())) {
            m_done.store(true);
            Notify();
            return false;
        }
        DecodeMediaBlock(m_header, m_block.data(), m_decoded.data());
        const uint64_t first = static_cast<uint64_t>(m_nextBlock) * m_header.blockFrames;
        // The last block may be partly used: of 2500 frames in blocks of 1000, the third gives
        // 500.
        const size_t frames = static_cast<size_t>(std::min<uint64_t>(m_header.blockFrames, m_header.frames - first));
        size_t w = m_written.load();
        for (size_t i = 0; i < frames; ++i, ++w) {
            float* slot = &m_ring[(w % kRingFrames) * 2];
            const float* src = &m_decoded[i * m_header.channels];
            slot[0] = src[0];
            slot[1] = m_header.channels == 2 ? src[1] : src[0];
        }
        // Stored after the samples, so a reader that sees the new count also sees the frames it
        // covers.
        m_written.store(w);
        ++m_nextBlock;
        Notify();
    }
    return true;
}

void MusicStream::Close(IFileHook& hook) {
    if (m_open)
        hook.Close(m_file);
    m_open = false;
    m_done.store(true);
    Notify();
}

size_t MusicStream::Pull(float* out, size_t frames) {
    const size_t n = std::min(frames, Available());
    size_t r = m_read.load();
    for (size_t i = 0; i < n; ++i, ++r) {
        out[i * 2] = m_ring[(r % kRingFrames) * 2];
        out[i * 2 + 1] = m_ring[(r % kRingFrames) * 2 + 1];
    }
    // Moved on only after copying, since this hands the slots back to the writer.
    m_read.store(r);
    return n;
}

void MusicStream::Notify() {
    // Taking the lock orders this wake-up after a waiter's check, so none is lost.
    { std::lock_guard lock(m_waitMutex); }
    m_ready.notify_all();
}

void MusicStream::WaitFor(size_t frames) {
    std::unique_lock lock(m_waitMutex);
    // The time limit keeps a stalled I/O thread from blocking the renderer for good; `Pull` then
    // takes whatever is there.
    m_ready.wait_for(lock, std::chrono::seconds(2), [&] { return Available() >= frames || m_done.load(); });
}

} // namespace Audio
