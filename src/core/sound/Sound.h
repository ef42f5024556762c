// The game's sound: a static front of the sound engine (`platform/audio/Engine.h`) that reads banks and music
// out of media.pack, posts events now or after a delay, and follows the app into the background and back.
//
//     Sound::InitializeSystem("sound/", packPath, key.Data(), key.Count());   // once, at start-up
//     Sound::LoadBank(SoundBank::Init);
//     Sound::PostEvent(Sfx::ButtonClick);                             // on the global game object
//     Sound::QueueEvent(Sfx::CoinLands, Sound::kGlobalObject, 0.4f);  // posted by the UpdateSystem that sees it due
//     Sound::UpdateSystem(dt);                                        // every frame
//     Sound::Render(frames, count);                                   // the host's audio output pulls stereo frames
//     Sound::FinalizeSystem();
//
// The ids are in core/sound/SoundIds.h. Thread: main thread, except `Render`, which the audio output calls from
// its own. Failure: a failed start is silent and everything after it plays nothing; an unknown event or bank plays
// nothing; the game never reacts.
#pragma once

#include "core/containers/Array.h"
#include "core/sound/SoundFileHook.h"
#include "platform/audio/Engine.h"

#include <cstddef>
#include <cstdint>

namespace Sound {

/// The game object that needs no registering. The game plays all its sounds on it; another number is a game
/// object of the caller's choosing.
inline constexpr uint32_t kGlobalObject = Audio::kGlobalObject;

struct State {
    unsigned char initialised = 0;
    unsigned char suspended = 0;
};

struct Event {
    uint32_t eventId = 0;
    uint32_t gameObject = 0;
    float delay = 0;
};

extern State g_soundState;
extern QEL::Array<Event> g_eventQueue;
extern SoundFileHook g_defaultIO;

/// `mode` is for tests that render into memory and must hear music without waiting on the I/O thread's pace.
void InitializeSystem(char const* basePath, char const* packPath, unsigned char const* key, int keyLength,
                      Audio::RenderMode mode = Audio::RenderMode::RealTime);
void FinalizeSystem();

bool LoadBank(uint32_t bankId);
bool UnloadBank(uint32_t bankId);
bool PrepareEvents(uint32_t const* ids, int count);
/// A game object other than the global one is registered on every post. The playing id, or 0 when nothing was
/// posted.
uint32_t PostEvent(uint32_t eventId, uint32_t gameObject = kGlobalObject);
void QueueEvent(uint32_t eventId, uint32_t gameObject, float delay);
/// Takes `dt` off every queued delay once, posts what came due in queue order, and lets the engine finish its
/// frame.
void UpdateSystem(float dt);
void Suspend();
void Resume();
bool SetParameter(uint32_t parameterId, float value, uint32_t gameObject = kGlobalObject);
/// The folder of localised banks and music below the base path; null or empty for none. Files opened from now on
/// follow it, while what is loaded or playing stays as it is. False for a name that is not a single folder.
bool SetLanguage(char const* name);

uint32_t GetEventFromPlayingId(uint32_t playingId);
uint32_t GetGameObjectFromPlayingId(uint32_t playingId);
void GetPlayingIdsFromObjectId(uint32_t gameObject, QEL::Array<uint32_t>& ids);

/// Fills `frames` interleaved stereo frames of float samples at `Audio::kSampleRate`.
void Render(float* out, size_t frames);
/// The engine itself, for the test host's record of events.
Audio::Engine& GetEngine();

} // namespace Sound
