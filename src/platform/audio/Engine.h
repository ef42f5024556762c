// The sound engine: loads banks through a file hook, turns posted events into the actions their bank gives, and
// hands sound to its mixer, which the host's audio output pulls from.
//
//   Audio::Engine engine;
//   engine.Init(hook);                          // starts the I/O thread
//   engine.LoadBank(0x1234);                    // "<id>.bnk" through the hook; the caller waits
//   uint32_t playing = engine.PostEvent(eventId, Audio::kGlobalObject);
//   engine.RenderAudio();                       // once a frame on the main thread: forgets sounds that ended
//   engine.Render(frames, count);               // the audio thread: count interleaved stereo frames
//   engine.Term();
//
// All calls but `Render` belong to one thread (the game's main thread). The hook is called only from the I/O thread.
// Failures are return values: an unknown event plays nothing and returns 0.
#pragma once

#include "platform/audio/Bank.h"
#include "platform/audio/FileHook.h"
#include "platform/audio/IoThread.h"
#include "platform/audio/Mixer.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace Audio {

/// The one game object that is there without registering.
inline constexpr uint32_t kGlobalObject = 0;

class Engine {
public:
    Engine() = default;
    ~Engine() { Term(); }
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    bool Init(IFileHook& hook, RenderMode mode = RenderMode::RealTime);
    /// Stops all sound, closes every file and forgets the banks.
    void Term();
    bool IsInitialised() const { return m_io != nullptr; }
    /// Changes how music reaches the mixer from now on; a test host that renders into memory chooses `Offline`.
    void SetRenderMode(RenderMode mode) {
        m_mode = mode;
        m_mixer->SetMode(mode);
    }

    /// A bank is looked for in the current language's folder first, so a localised bank is one shipped there.
    bool LoadBank(uint32_t bankId, std::string* error = nullptr);
    bool UnloadBank(uint32_t bankId);
    bool HasBank(uint32_t bankId) const { return m_banks.count(bankId) != 0; }
    /// True when every event is in a loaded bank; the banks already hold all their sounds.
    bool PrepareEvents(const uint32_t* ids, size_t count) const;

    /// Game objects other than the global one must be registered before events are posted on them.
    bool RegisterGameObject(uint32_t gameObject, const char* name);
    /// Runs the event's actions; the playing id, or 0 when the event is unknown or the object not registered.
    uint32_t PostEvent(uint32_t eventId, uint32_t gameObject);
    /// Sets a game parameter; the banks bind some to a bus's volume (0..1). False for an unknown parameter.
    bool SetParameter(uint32_t parameterId, float value, uint32_t gameObject);

    /// Silences the output and holds every sound where it is; `Wakeup` goes on from there.
    void Suspend();
    void Wakeup();
    void RenderAudio();

    uint32_t EventOf(uint32_t playingId) const;
    uint32_t GameObjectOf(uint32_t playingId) const;
    /// The playing ids of the sounds still sounding on a game object, in the order they started.
    std::vector<uint32_t> PlayingIdsOf(uint32_t gameObject) const;

    /// Called for every posted event that was found, before it plays; lets a test host record what sounded.
    void SetObserver(std::function<void(uint32_t eventId, uint32_t gameObject)> observer) {
        m_observer = std::move(observer);
    }

    /// The pull side for the host's output, or a test: any one thread, from before `Init` until after `Term`.
    void Render(float* out, size_t frames) { m_mixer->Render(out, frames); }
    Mixer& GetMixer() { return *m_mixer; }

private:
    struct Playing {
        uint32_t eventId = 0;
        uint32_t gameObject = 0;
        int sounds = 0; // voices and music still sounding for it
    };
    const std::vector<Action>* FindEvent(uint32_t eventId) const;
    int RunAction(const Action& action, uint32_t playingId);
    void StartMusic(const Action& action, uint32_t playingId);
    void Forget(uint32_t playingId);

    std::unique_ptr<Mixer> m_mixer = std::make_unique<Mixer>();
    std::unique_ptr<IoThread> m_io;
    std::unordered_map<uint32_t, BankData> m_banks;
    std::unordered_set<uint32_t> m_gameObjects;
    std::unordered_map<uint32_t, Playing> m_playing;
    std::deque<uint32_t> m_playingOrder;
    uint32_t m_nextPlayingId = 1;
    RenderMode m_mode = RenderMode::RealTime;
    uint32_t m_currentMusic = 0;
    uint32_t m_musicPlayingId = 0;
    std::function<void(uint32_t, uint32_t)> m_observer;
};

} // namespace Audio
