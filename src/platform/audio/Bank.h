// A sound bank: the clips of short sounds and, for each event id, the actions that posting the event runs.
//
//   Audio::BankData bank;
//   std::string error;
//   if (!Audio::ParseBank(bytes, size, bank, error)) ...   // bad data gets a reason, never a crash
//   std::vector<uint8_t> file = Audio::WriteBank(bank);     // the content builder's side
//
// The file, little-endian throughout:
//   "QSBK", u32 version (1), u32 bank id, u32 clip count, u32 event count, u32 parameter count
//   clip:      u32 clip id, u16 channels (1 or 2), u16 encoding (0: 16-bit PCM), u32 frames, frames*channels i16
//   event:     u32 event id, u32 action count, then per action:
//              u8 kind, u8 bus, u16 flags, u32 target (clip id or media id), f32 gain, f32 fade seconds
//              flags: bit 0 marks the streamed media of a music action as localised; every other bit is 0
//   parameter: u32 parameter id, u8 bus, u8[3] zero       (a game parameter that sets a bus's volume, 0..1)
// All clips play at the engine's rate (`Audio::kSampleRate`).
#pragma once

#include "platform/audio/FileHook.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace Audio {

inline constexpr int kSampleRate = 44100;

/// The two mixing buses; effects and music are muted and unmuted apart.
enum class Bus : uint8_t { Effects = 0, Music = 1 };
inline constexpr int kBusCount = 2;

enum class ActionKind : uint8_t {
    Play = 1,      // start the clip `target` on the bus
    PlayMusic = 2, // loop the streamed media `target`; goes on when it already plays, else cross-fades over `fade`
    Mute = 3,      // silence the bus
    Unmute = 4,
    Pause = 5,  // hold every voice and the music where they are
    Resume = 6, // go on from there
};

struct Action {
    ActionKind kind = ActionKind::Play;
    Bus bus = Bus::Effects;
    uint32_t target = 0;
    float gain = 1.0f;
    float fade = 0.0f;
    /// For `PlayMusic`: whether the media is looked for in the current language's folder first.
    FileScope scope = FileScope::Common;
};

/// Samples as floats in -1..1, interleaved when there are two channels. Shared by voices that still play it, so a
/// bank can be unloaded while its sounds ring out.
struct Clip {
    uint32_t id = 0;
    int channels = 1;
    std::vector<float> samples;
    size_t Frames() const { return samples.size() / static_cast<size_t>(channels); }
};

struct BankData {
    uint32_t id = 0;
    std::vector<std::shared_ptr<const Clip>> clips;
    std::unordered_map<uint32_t, std::vector<Action>> events;
    std::unordered_map<uint32_t, Bus> parameters;
};

bool ParseBank(const uint8_t* data, size_t size, BankData& out, std::string& error);
std::vector<uint8_t> WriteBank(const BankData& bank);

} // namespace Audio
