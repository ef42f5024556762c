#include "desktop/AudioOutput.h"

#include "core/sound/Sound.h"
#include "platform/audio/Bank.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <optional>

namespace Desktop {

namespace {

constexpr int kChannels = 2;
// About 23 ms at the engine's rate: short enough for a click to follow the tap, long enough not to starve.
constexpr Uint16 kFramesPerPull = 1024;

// Some systems' sound libraries explain a missing device in many lines of their own on standard error before SDL
// answers. While the device opens, standard error goes nowhere, so that the player reads only the one line below.
class QuietStandardError {
public:
    QuietStandardError() : m_saved(::dup(STDERR_FILENO)) {
        const int nowhere = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
        if (m_saved >= 0 && nowhere >= 0)
            ::dup2(nowhere, STDERR_FILENO);
        if (nowhere >= 0)
            ::close(nowhere);
    }
    ~QuietStandardError() {
        if (m_saved < 0)
            return;
        ::dup2(m_saved, STDERR_FILENO);
        ::close(m_saved);
    }
    QuietStandardError(const QuietStandardError&) = delete;
    QuietStandardError& operator=(const QuietStandardError&) = delete;

private:
    int m_saved;
};

void Pull(void* /*user*/, Uint8* stream, int bytes) {
    const auto frames = static_cast<size_t>(bytes) / (sizeof(float) * kChannels);
    Sound::Render(reinterpret_cast<float*>(stream), frames);
}

} // namespace

AudioOutput::AudioOutput() {
    std::optional<QuietStandardError> quiet(std::in_place);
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
