// The sound recipes: readable text that says which instruments play which notes when, for every sound event of the
// game and for the two pieces of music. `ReadRecipes` reads a folder of them; `SoundBuild.h` renders what it reads.
//
// A recipe folder holds:
//   instruments.txt   instrument NAME ... end   (see Instrument below for the lines it takes)
//   *.bank            bank NAME ID, then sounds, switches and music events (see ReadBankFile); "music NAME
//                     localised" marks a piece whose stream is looked for in the player's language folder first
//   *.music           music NAME ... end        (notes on a beat grid, rendered as a seamless loop)
//   LANGUAGE/         a folder of the banks and music of one language, which play in place of the common ones of
//                     the same id for a player of that language; it takes its instruments from the folder above
// Lines are words split by blanks; "#" starts a comment. Times in effects are seconds, in music beats.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace SoundRecipe {

/// One mode of a struck bar, bell or plate: a multiple of the note's frequency, its level, and how long it takes to
/// fall by 60 dB at middle C (higher notes ring shorter).
struct Partial {
    double ratio = 1;
    double amplitude = 1;
    double decay = 1; // 0: held while the note lasts
};

struct Instrument {
    std::string name;
    std::vector<Partial> partials;
    double attack = 0.004;  // seconds of rise from silence
    double release = 0.05;  // seconds of fall once a held note ends
    double detune = 0;      // cents between the two copies of each partial; gives held sounds their slow beating
    double malletLevel = 0; // the soft knock of the mallet: low-passed noise
    double malletDecay = 0.01;
    double malletCutoff = 2000;
    double brightness = 0.5; // how much harder notes raise the upper partials
    double pitchDecay = 0.4; // decays scale by (middle C / f) to this power
};

struct Note {
    double time = 0;   // seconds (effects) or beats (music)
    double length = 0; // how long a held note lasts; 0 for struck notes
    std::string instrument;
    double frequency = 0;
    double velocity = 0.5;
    double pan = 0; // -1 left .. 1 right; effects are mono
};

struct Effect {
    std::string name;
    uint32_t event = 0;
    double level = 0;    // dB from the common loudness
    double reverb = 0.1; // wet share
    std::vector<Note> notes;
    std::string where; // file and line, for messages
};

struct Music {
    std::string name;
    uint32_t event = 0;
    uint32_t media = 0;
    double tempo = 60;
    int beats = 32;
    double fade = 1.5;
    double level = 0;
    double reverb = 0.3;
    std::vector<Note> notes;
    std::string where;
};

enum class Switch : uint8_t { MuteEffects, UnmuteEffects, MuteMusic, UnmuteMusic, Pause, Resume };

struct Bank {
    std::string name;
    uint32_t id = 0;
    std::vector<std::string> effects;                  // names of effects in this bank
    std::vector<std::pair<uint32_t, Switch>> switches; // event id -> what it does
    struct MusicUse {
        std::string name;
        bool localised = false;
    };
    std::vector<MusicUse> music; // music events in this bank
};

struct Recipes {
    std::map<std::string, Instrument> instruments;
    std::map<std::string, Effect> effects;
    std::map<std::string, Music> music;
    std::vector<Bank> banks;
    /// The folders of localised recipes, by language, each read with this folder's instruments.
    std::map<std::string, Recipes> languages;
};

/// Reads every recipe in `folder` and its language folders; false with the file, line and reason in `error` on the
/// first fault.
bool ReadRecipes(const std::filesystem::path& folder, Recipes& out, std::string& error);

/// "A4" is 440 Hz, "F#5", "Bb3"; false for anything else.
bool NoteFrequency(const std::string& name, double& hz);

} // namespace SoundRecipe
