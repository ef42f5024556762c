// Writes a picture of every screen and dialog of the game:
//     quillory_gallery [--out DIR] [--only TEXT]    (pictures whose names hold TEXT)
#include "Gallery.h"

#include <exception>
#include <filesystem>
#include <iostream>
#include <string>

int main(int argc, char** argv) {
    std::string out = "screens";
    std::string only;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string option = argv[i];
        if (option == "--out")
            out = argv[i + 1];
        else if (option == "--only")
            only = argv[i + 1];
    }
    std::filesystem::create_directories(out);
    int failed = 0;
    for (Gallery::Shot const& shot : Gallery::Shots()) {
        if (!only.empty() && shot.name.find(only) == std::string::npos)
            continue;
        const std::string path = out + "/" + shot.name + ".png";
        try {
            TestHost::Settings settings;
            settings.width = 576;
            settings.height = 1024;
            Player player(settings);
            shot.stage(player);
            player.Wait(shot.settle);
            if (!player.Picture(path))
                throw std::runtime_error("could not write the picture");
            std::cout << path << "\n";
        } catch (std::exception const& e) {
            std::cerr << shot.name << ": " << e.what() << "\n";
            ++failed;
        }
    }
    return failed == 0 ? 0 : 1;
}
