// Writes a picture of every screen and dialog of the game:
//     quillory_gallery [--out DIR] [--only TEXT]    (pictures whose names hold TEXT)
#include "Gallery.h"

#include <sys/wait.h>
#include <unistd.h>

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
        // Each picture in a process of its own: the game keeps process-wide state from one launch to the next.
        const pid_t child = fork();
        if (child > 0) {
            int status = 0;
            waitpid(child, &status, 0);
            failed += WIFEXITED(status) && WEXITSTATUS(status) == 0 ? 0 : 1;
            continue;
        }
        if (child < 0) {
            std::cerr << shot.name << ": cannot start\n";
            ++failed;
            continue;
        }
        try {
            TestHost::Settings settings;
            settings.width = 576;
            settings.height = 1024;
            Player player(settings);
            shot.stage(player);
            player.Wait(shot.settle);
            if (!player.Picture(path))
                throw std::runtime_error("could not write the picture");
            std::cout << path << std::endl;
        } catch (std::exception const& e) {
            std::cerr << shot.name << ": " << e.what() << std::endl;
            _exit(1);
        }
        _exit(0);
    }
    return failed == 0 ? 0 : 1;
}
