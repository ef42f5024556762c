#include "desktop/AudioOutput.h"

#include "core/sound/Sound.h"
#include "desktop/QuietErrors.h"
#include "platform/audio/Bank.h"

#include <cstdio>
#include <optional>

namespace Desktop {

namespace {

constexpr int kChannels = 2;
// About 23 ms at the engine's rate: short enough for a click to follow the tap, long enough not to starve.
constexpr Uint16 kFramesPerPull = 1024;

void Pull(void* /*user*/, Uint8* stream, int bytes) {
    const auto frames = static_cast<size_t>(bytes) / (sizeof(float) * kChannels);
    Sound::Render(reinterpret_cast<float*>(stream), frames);
}

} // namespace

AudioOutput::AudioOutput() {
    // Some systems' sound libraries explain a missing device in many lines of their own before SDL answers.
    std::optional<QuietErrors> quiet(std::in_place);
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        quiet.reset();
        std::fprintf(stderr, "quillory: no sound (%s); playing silently\n", SDL_GetError());
        return;
    }
    SDL_AudioSpec wanted{};
    wanted.freq = Audio::kSampleRate;
    wanted.format = AUDIO_F32SYS;
    wanted.channels = kChannels;
    wanted.samples = kFramesPerPull;
    wanted.callback = Pull;
    // No changes allowed: SDL converts whatever the device really takes.
    m_device = SDL_OpenAudioDevice(nullptr, 0, &wanted, nullptr, 0);
    quiet.reset();
    if (m_device == 0) {
        std::fprintf(stderr, "quillory: no audio device (%s); playing silently\n", SDL_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    SDL_PauseAudioDevice(m_device, 0);
}

AudioOutput::~AudioOutput() {
    Close();
}

void AudioOutput::Close() {
    if (m_device == 0)
        return;
    SDL_CloseAudioDevice(m_device);
    m_device = 0;
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

} // namespace Desktop
