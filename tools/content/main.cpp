// quillory_content: builds the game's assets folder (media.pack, shaders/, cube/) from the content folder.
#include "Builder.h"

#include <CLI/CLI.hpp>

// Each option writes straight into a field of options, and an option left out keeps the default
// from BuildOptions. CLI11_PARSE returns from main itself on a parse error or a help request, so
// the build starts only once both required folders are given.
int main(int argc, char** argv) {
    content::BuildOptions options;
    CLI::App app{"Builds media.pack and the loose assets from the content sources"};
    app.add_option("--content", options.contentDir, "the content folder")->required();
    app.add_option("--assets", options.assetsDir, "the assets folder to write")->required();
    app.add_option("--sound", options.soundDir, "a folder of built sound banks");
    app.add_option("--preview", options.previewDir, "a folder for a copy of every texture");
    app.add_option("--depfile", options.depfile, "a file listing every input, for the build system");
    app.add_option("--threads", options.threads, "pictures drawn at once");
    CLI11_PARSE(app, argc, argv);
    return content::Builder(options).Run() ? 0 : 1;
}
