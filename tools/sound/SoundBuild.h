// Writes the game's sound files from the recipes: each bank as "<id>.bnk" and each piece of music as
// "<media id>.wem", in the form the sound engine reads (`platform/audio/Bank.h`, `platform/audio/Media.h`).
//
// This is the hand-over to the content builder, which puts the files under "sound/" in media.pack. Either link
// `quillory_sound_build` and call `SoundBuild::WriteSounds(recipes, folder, error)`, or depend on the CMake target
// `quillory_sounds`, which runs `quillory-sounds` and leaves the files in `${QUILLORY_SOUND_DIR}` (set by
// tools/CMakeLists.txt), rebuilding them only when a recipe or the synthesiser changes.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace SoundBuild {

/// Renders every recipe of `recipes` and writes the banks and music into `folder` (made when missing), those of a
/// language folder of recipes into a folder of the same name. Each file is written beside its place and renamed over
/// it, so no half-written file is left. The names written ("7.bnk", "French/5.wem") go to `written`.
bool WriteSounds(const std::filesystem::path& recipes, const std::filesystem::path& folder, std::string& error,
                 std::vector<std::string>* written = nullptr);

/// Also writes every effect and piece of music as a 16-bit WAV file named after it, to listen to and measure.
bool WritePreviews(const std::filesystem::path& recipes, const std::filesystem::path& folder, std::string& error);

} // namespace SoundBuild
