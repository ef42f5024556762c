// quillory-sounds RECIPES FOLDER [--preview WAV-FOLDER]: writes the sound banks and music of the game.
#include "sound/SoundBuild.h"

#include <CLI/CLI.hpp>

#include <iostream>

// Parses the command line, writes the banks and music, then any previews, and reports the first
// failure with exit code 1.
int main(int argc, char** argv) {
    CLI::App app{"Synthesises the game's sounds from their recipes into sound banks and streamed music"};
    std::string recipes, folder, preview;
    app.add_option("recipes", recipes, "The folder of recipes (content/sound)")->required();
    app.add_option("folder", folder, "Where the banks and music go")->required();
    app.add_option("--preview", preview, "Also write each sound as a WAV file into this folder");
    // The macro returns from main itself on `--help` or a bad command line, so both folders are
    // set below.
    CLI11_PARSE(app, argc, argv);

    std::string error;
    // Previews are tried only after the banks succeed, so `error` comes from one step alone.
    if (!SoundBuild::WriteSounds(recipes, folder, error) ||
        (!preview.empty() && !SoundBuild::WritePreviews(recipes, preview, error))) {
        std::cerr << "quillory-sounds: " << error << "\n";
        return 1;
    }
    return 0;
}
