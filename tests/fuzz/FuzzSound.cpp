// The readers of the sound engine: sound banks and streamed music.

#include "FuzzTargets.h"
#include "platform/audio/Bank.h"
#include "platform/audio/Media.h"
#include "platform/audio/MemoryHook.h"
#include "platform/audio/MusicStream.h"

#include <cmath>

namespace Fuzz {

namespace {

void RunSoundBank(uint8_t const* data, size_t size) {
    Audio::BankData bank;
    std::string error;
    if (Audio::ParseBank(data, size, bank, error)) {
        const std::vector<uint8_t> again = Audio::WriteBank(bank);
        Audio::BankData reread;
        Audio::ParseBank(again.data(), again.size(), reread, error);
    }
}

std::vector<Bytes> SoundBankSeeds() {
    Audio::BankData bank;
    bank.id = 0x1234;
    auto clip = std::make_shared<Audio::Clip>();
    clip->id = 7;
    clip->channels = 2;
    for (int i = 0; i < 64; ++i)
        clip->samples.push_back(std::sin(static_cast<float>(i) * 0.3f));
    bank.clips.push_back(clip);
    bank.events[1] = {Audio::Action{Audio::ActionKind::Play, Audio::Bus::Effects, 7, 0.8f, 0},
                      Audio::Action{Audio::ActionKind::PlayMusic, Audio::Bus::Music, 99, 1, 1.5f}};
    bank.events[2] = {Audio::Action{Audio::ActionKind::Mute, Audio::Bus::Music, 0, 1, 0}};
    bank.parameters[5] = Audio::Bus::Music;
    Audio::BankData empty;
    return {Audio::WriteBank(bank), Audio::WriteBank(empty)};
}

// Music is read as the engine's I/O thread reads it, block by block, while the mixer takes frames out.
void RunMusic(uint8_t const* data, size_t size) {
    constexpr uint32_t kMedia = 99;
    constexpr size_t kPull = 4096;
    MemoryHook hook;
    hook.files["99.wem"] = std::vector<uint8_t>(data, data + size);
    Audio::MusicStream stream(kMedia);
    std::string error;
    if (!stream.Open(hook, error))
        return;
    std::vector<float> out(kPull * 2);
    // A looping piece never ends; a few rounds of the ring are enough.
    for (int round = 0; round < 16 && stream.Fill(hook); ++round)
        stream.Pull(out.data(), kPull);
    stream.Pull(out.data(), kPull);
    stream.Close(hook);
}

std::vector<Bytes> MusicSeeds() {
    std::vector<float> mono;
    for (int i = 0; i < 3000; ++i)
        mono.push_back(0.5f * std::sin(static_cast<float>(i) * 0.05f));
    std::vector<float> stereo(mono.begin(), mono.begin() + 2000);
    return {Audio::EncodeMedia(mono, 1, true), Audio::EncodeMedia(stereo, 2, false)};
}

} // namespace

void AddSoundTargets(std::vector<Target>& targets) {
    targets.push_back({"sound_bank", RunSoundBank, SoundBankSeeds});
    targets.push_back({"music", RunMusic, MusicSeeds});
}

} // namespace Fuzz
