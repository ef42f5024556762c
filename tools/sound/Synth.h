// Turns recipes into samples: struck and held notes from the modes of each instrument, a small stereo room, and
// levels set to one common loudness. Everything is computed in double precision from the recipe alone, so the
// same recipe always gives the same samples.
#pragma once

#include "sound/Recipe.h"

#include <vector>

namespace Synth {

inline constexpr int kRate = 44100;

/// One effect: mono samples at `kRate`, starting and ending in silence, at the common loudness plus its level.
std::vector<float> RenderEffect(const SoundRecipe::Recipes& recipes, const SoundRecipe::Effect& effect);

/// One piece of music: interleaved stereo whose last frame leads straight back into its first.
std::vector<float> RenderMusic(const SoundRecipe::Recipes& recipes, const SoundRecipe::Music& music);

/// The frames of a piece of music: its beats at its tempo.
size_t MusicFrames(const SoundRecipe::Music& music);

/// The loudest 50 ms of a signal (root mean square over all channels).
double ShortTermLoudness(const std::vector<float>& samples, int channels);

} // namespace Synth
