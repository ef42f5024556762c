// Mixes playing clips and streamed music into stereo float frames. Any thread may queue changes; one thread (the
// host's audio callback, or a test rendering into memory) calls `Render`, which applies them at the start of the
// next block. Every change of level is a short ramp, and a peak limiter stands at the end, so overlapping voices
// neither clip nor click.
//
//   Audio::Mixer mixer;
//   mixer.Play(clip, Audio::Bus::Effects, 0.8f, playingId);
//   mixer.Render(frames, count);     // count stereo frames, interleaved left, right
#pragma once

#include "platform/audio/Bank.h"
#include "platform/audio/MusicStream.h"

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

namespace Audio {

/// Whether a missing block of music is silence (a real device cannot wait) or is waited for (rendering into
/// memory, where the result must not depend on how fast the I/O thread is).
enum class RenderMode : uint8_t { RealTime, Offline };

class Mixer {
public:
    static constexpr int kVoices = 32;

    explicit Mixer(RenderMode mode = RenderMode::RealTime) : m_mode(mode) {}

    /// Set before the first `Render`.
    void SetMode(RenderMode mode) { m_mode.store(mode); }
    /// Drops every voice and the music and restores the levels, at the next block.
    void Reset();

    // Any thread.
    void Play(std::shared_ptr<const Clip> clip, Bus bus, float gain, uint32_t playingId);
    /// Cross-fades from whatever music plays to `stream` over `fade` seconds.
    void PlayMusic(std::shared_ptr<MusicStream> stream, float gain, float fade, uint32_t playingId);
    void SetMuted(Bus bus, bool muted);
    void SetVolume(Bus bus, float volume);
    /// Pausing by event and suspending with the app are apart: sound goes on only when neither holds.
    void SetPaused(bool paused);
    void SetSuspended(bool suspended);
    /// The playing ids whose sound has ended since the last call.
    std::vector<uint32_t> TakeEnded();

    // The rendering thread.
    void Render(float* out, size_t frames);

    /// How many voices and music streams are sounding; for tests and statistics.
    int ActiveVoices() const;

private:
    struct Command {
        enum class Kind : uint8_t { Play, Music, Mute, Volume, Pause, Suspend, Reset } kind = Kind::Play;
        std::shared_ptr<const Clip> clip;
        std::shared_ptr<MusicStream> stream;
        Bus bus = Bus::Effects;
        float gain = 1;
        float fade = 0;
        uint32_t playingId = 0;
        bool flag = false;
    };
    struct Voice {
        std::shared_ptr<const Clip> clip;
        size_t position = 0;
        float gain = 0;
        float fade = 1;     // 1 while playing; ramps to 0 when the voice is stolen
        float fadeStep = 0; // per frame; negative while fading out
        uint32_t playingId = 0;
        uint64_t started = 0;
        Bus bus = Bus::Effects;
    };
    struct Music {
        std::shared_ptr<MusicStream> stream;
        float gain = 0;
        float target = 0;
        float step = 0;
        uint32_t playingId = 0;
    };
    struct Ramp {
        float value = 1;
        float target = 1;
        void Advance(float step);
    };

    void Apply(std::vector<Command>& commands);
    void Clear();
    void StartVoice(Command& c);
    void StartMusic(Command& c);
    void RenderBlock(float* out, size_t frames);
    void MixVoice(Voice& v, size_t frames);
    void MixMusic(Music& m, size_t frames);
    void Limit(float* out, size_t frames);
    void End(uint32_t playingId);
    void Queue(Command c);

    std::atomic<RenderMode> m_mode;
    std::mutex m_queueMutex;
    std::vector<Command> m_queue;
    std::vector<uint32_t> m_ended;

    // Rendering thread only.
    std::array<Voice, kVoices + 8> m_voices{};
    std::vector<Music> m_music;
    std::array<Ramp, kBusCount> m_mute{};
    std::array<float, kBusCount> m_volume{1.0f, 1.0f};
    Ramp m_master;
    bool m_paused = false;
    bool m_suspended = false;
    uint64_t m_clock = 0;
    float m_envelope = 0;
    std::array<std::vector<float>, kBusCount> m_bus;
    std::vector<float> m_scratch;
    int m_active = 0;
};

} // namespace Audio
