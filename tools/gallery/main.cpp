// Writes a picture of every screen and dialog of the game:
//     quillory_gallery [--out DIR] [--only TEXT] [--jobs N]    (only the pictures whose names hold TEXT)
#include "Gallery.h"

#include <sys/wait.h>
#include <unistd.h>

#include <exception>
#include <filesystem>
#include <iostream>
#include <stdexcept>
#include <string>
#include <string_view>

namespace {

constexpr int kWidth = 576;
constexpr int kHeight = 1024;
constexpr int kDefaultJobs = 4;

// Runs in a process of its own, since the game keeps process-wide state from one launch to the next.
[[noreturn]] void Take(Gallery::Shot const& shot, std::string const& path) {
    try {
        TestHost::Settings settings;
        settings.width = kWidth;
        settings.height = kHeight;
        {
            Player player(settings);
            shot.stage(player);
            player.Wait(shot.settle);
            if (!player.Picture(path))
                throw std::runtime_error("could not write the picture");
            const std::string film = path.substr(0, path.size() - std::string_view(".png").size()) + ".gif";
            if (!Gallery::WriteFilm(player, film))
                throw std::runtime_error("could not write the film");
        }
        std::cout << path << std::endl;
    } catch (std::exception const& e) {
        std::cerr << shot.name << ": " << e.what() << std::endl;
        _exit(1);
    }
    _exit(0);
}

// Waits for one picture to be done; 1 when it failed.
int WaitOne() {
    int status = 0;
    if (wait(&status) < 0)
        return 0;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? 0 : 1;
}

} // namespace

int main(int argc, char** argv) {
    std::string out = "screens";
    std::string only;
    int jobs = kDefaultJobs;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string option = argv[i];
        if (option == "--out")
            out = argv[i + 1];
        else if (option == "--only")
            only = argv[i + 1];
        else if (option == "--jobs")
            jobs = std::max(1, std::stoi(argv[i + 1]));
    }
    std::filesystem::create_directories(out);
    int failed = 0;
    int running = 0;
    for (Gallery::Shot const& shot : Gallery::Shots()) {
        if (!only.empty() && shot.name.find(only) == std::string::npos)
            continue;
        if (running == jobs) {
            failed += WaitOne();
            --running;
        }
        const pid_t child = fork();
        if (child == 0)
            Take(shot, out + "/" + shot.name + ".png");
        if (child < 0) {
            std::cerr << shot.name << ": cannot start\n";
            ++failed;
            continue;
        }
        ++running;
    }
    while (running-- > 0)
        failed += WaitOne();
    return failed == 0 ? 0 : 1;
}
