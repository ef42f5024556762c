/*
 * Builds sound files from recipes: it reads them into a Recipes value, renders the effects and
 * music to samples kept by name, and writes the results. WriteSounds packs the effects of a bank
 * and its events into one file and gives each piece of music its own, which the events refer to by
 * media id. Language recipes take the same path into a subfolder. WritePreviews writes the common
 * recipes' samples as WAV files instead.
 */
#include "sound/SoundBuild.h"

#include "platform/audio/Bank.h"
#include "platform/audio/ByteIO.h"
#include "platform/audio/Media.h"
#include "sound/Recipe.h"
#include "sound/Synth.h"

#include <cmath>
#include <fstream>
#include <future>

namespace SoundBuild {
namespace {

using SoundRecipe::Recipes;
using SoundRecipe::Switch;

// Writes beside the target and then renames over it, so an older file stays in place while the new
// bytes are written.
bool WriteFile(const std::filesystem::path& path, const std::vector<uint8_t>& bytes, std::string& error) {
    const auto temp = std::filesystem::path(path).concat(".part");
    {
        // The inner block closes the stream before the rename, so that buffered bytes reach the
        // file first.
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        if (!out) {
            error = path.string() + ": cannot be written";
            return false;
        }
    }
    std::error_code ec;
    std::filesystem::rename(temp, path, ec);
    if (ec) {
        error = path.string() + ": " + ec.message();
        return false;
    }
    return true;
}

// The zeros stand where MakeBank puts a clip or media id and a fade, which a switch has no use
// for.
Audio::Action SwitchAction(Switch s) {
    using Audio::ActionKind;
    using Audio::Bus;
    switch (s) {
    case Switch::MuteEffects: return {ActionKind::Mute, Bus::Effects, 0, 1, 0};
    case Switch::UnmuteEffects: return {ActionKind::Unmute, Bus::Effects, 0, 1, 0};
    case Switch::MuteMusic: return {ActionKind::Mute, Bus::Music, 0, 1, 0};
    case Switch::UnmuteMusic: return {ActionKind::Unmute, Bus::Music, 0, 1, 0};
    case Switch::Pause: return {ActionKind::Pause, Bus::Effects, 0, 1, 0};
    case Switch::Resume: return {ActionKind::Resume, Bus::Effects, 0, 1, 0};
    }
    return {};
}

// Effects render apart from each other, so they render side by side.
std::map<std::string, std::vector<float>> RenderEffects(const Recipes& r) {
    // The tasks share `r` by reference, so it must outlive them; it does, because get() below
    // waits for each one before the function returns.
    std::map<std::string, std::future<std::vector<float>>> jobs;
    for (const auto& [name, effect] : r.effects)
        jobs[name] = std::async(std::launch::async, [&r, &e = effect] { return Synth::RenderEffect(r, e); });
    std::map<std::string, std::vector<float>> out;
    for (auto& [name, job] : jobs)
        out[name] = job.get();
    return out;
}

// The samples hold two channels in one vector, and both callers pass them on with a channel count
// of 2.
std::map<std::string, std::vector<float>> RenderMusic(const Recipes& r) {
    std::map<std::string, std::future<std::vector<float>>> jobs;
    for (const auto& [name, music] : r.music)
        jobs[name] = std::async(std::launch::async, [&r, &m = music] { return Synth::RenderMusic(r, m); });
    std::map<std::string, std::vector<float>> out;
    for (auto& [name, job] : jobs)
        out[name] = job.get();
    return out;
}

Audio::BankData MakeBank(const Recipes& r, const SoundRecipe::Bank& b,
                         const std::map<std::string, std::vector<float>>& effects) {
    Audio::BankData bank;
    bank.id = b.id;
    // Clip ids count from 1 within one bank, so the same id in another bank means another clip.
    uint32_t clipId = 1;
    for (const std::string& name : b.effects) {
        auto clip = std::make_shared<Audio::Clip>();
        clip->id = clipId++;
        // at() finds every name, since ReadEffect stores an effect before listing it in a bank and
        // RenderEffects renders them all.
        clip->samples = effects.at(name);
        bank.clips.push_back(clip);
        bank.events[r.effects.at(name).event] = {{Audio::ActionKind::Play, Audio::Bus::Effects, clip->id, 1, 0}};
    }
    // When an event id occurs twice in a bank, the later assignment stands: sounds come first,
    // then switches, then music.
    for (const auto& [event, what] : b.switches)
        bank.events[event] = {SwitchAction(what)};
    // Music puts no samples into the bank, only the media id, which WriteFolder uses as the name
    // of the .wem file.
    for (const auto& use : b.music) {
        const auto& m = r.music.at(use.name);
        bank.events[m.event] = {{Audio::ActionKind::PlayMusic, Audio::Bus::Music, m.media, 1,
                                 static_cast<float>(m.fade),
                                 use.localised ? Audio::FileScope::Localised : Audio::FileScope::Common}};
    }
    return bank;
}

std::vector<uint8_t> Wav(const std::vector<float>& samples, int channels) {
    std::vector<uint8_t> bytes;
    Audio::ByteWriter w(bytes);
    // `samples` counts the values of all channels, at two bytes each. 1000 values give 2000 bytes
    // of data and a RIFF size of 2036, the file less its first 8 bytes.
    const auto data = static_cast<uint32_t>(samples.size() * 2);
    w.Bytes("RIFF", 4);
    w.U32(36 + data);
    w.Bytes("WAVEfmt ", 8);
    w.U32(16);
    w.U16(1);
    w.U16(static_cast<uint16_t>(channels));
    w.U32(Synth::kRate);
    w.U32(Synth::kRate * channels * 2);
    w.U16(static_cast<uint16_t>(channels * 2));
    w.U16(16);
    w.Bytes("data", 4);
    w.U32(data);
    // Values beyond -1 and 1 are clamped, as they would not fit 16 bits. 1 becomes 32767 and -1
    // becomes -32767, written as 0x8001.
    for (float s : samples)
        w.U16(static_cast<uint16_t>(static_cast<int16_t>(std::lround(std::fmax(-1.0f, std::fmin(1.0f, s)) * 32767))));
    return bytes;
}

bool Prepare(const std::filesystem::path& recipes, const std::filesystem::path& folder, Recipes& r,
             std::string& error) {
    // Read before the folder is made, so a fault in a recipe leaves the disk as it was.
    if (!SoundRecipe::ReadRecipes(recipes, r, error))
        return false;
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec) {
        error = folder.string() + ": " + ec.message();
        return false;
    }
    return true;
}

// Writes the banks and music of one folder of recipes into `folder`/`prefix`.
bool WriteFolder(const Recipes& r, const std::filesystem::path& folder, const std::string& prefix, std::string& error,
                 std::vector<std::string>* written) {
    std::error_code ec;
    std::filesystem::create_directories(folder / prefix, ec);
    if (ec) {
        error = (folder / prefix).string() + ": " + ec.message();
        return false;
    }
    const auto effects = RenderEffects(r);
    const auto music = RenderMusic(r);
    auto write = [&](const std::string& name, const std::vector<uint8_t>& bytes) {
        // Entries are relative to `folder`, "7.bnk" for the common bank and "fr/7.bnk" for a
        // language's, so equal ids do not overwrite each other.
        const std::string entry = prefix.empty() ? name : prefix + "/" + name;
        if (!WriteFile(folder / entry, bytes, error))
            return false;
        if (written)
            written->push_back(entry);
        return true;
    };
    for (const auto& b : r.banks)
        if (!write(std::to_string(b.id) + ".bnk", Audio::WriteBank(MakeBank(r, b, effects))))
            return false;
    for (const auto& [name, m] : r.music)
        if (!write(std::to_string(m.media) + ".wem", Audio::EncodeMedia(music.at(name), 2, true)))
            return false;
    return true;
}

} // namespace

bool WriteSounds(const std::filesystem::path& recipes, const std::filesystem::path& folder, std::string& error,
                 std::vector<std::string>* written) {
    Recipes r;
    // After a fault the files already written stay, and `written`, when given, lists them.
    if (!Prepare(recipes, folder, r, error) || !WriteFolder(r, folder, "", error, written))
        return false;
    for (const auto& [language, localised] : r.languages)
        if (!WriteFolder(localised, folder, language, error, written))
            return false;
    return true;
}

// Names files after the recipes, not their ids. Language recipes get no previews, but they are
// still read, so a fault in one fails the call.
bool WritePreviews(const std::filesystem::path& recipes, const std::filesystem::path& folder, std::string& error) {
    Recipes r;
    if (!Prepare(recipes, folder, r, error))
        return false;
    for (const auto& [name, samples] : RenderEffects(r))
        if (!WriteFile(folder / (name + ".wav"), Wav(samples, 1), error))
            return false;
    for (const auto& [name, samples] : RenderMusic(r))
        if (!WriteFile(folder / (name + ".wav"), Wav(samples, 2), error))
            return false;
    return true;
}

} // namespace SoundBuild
