// Writes the seeds of the fuzz targets, one file each, as scripts/fuzz starts the fuzzers from them.
//
//     quillory-fuzz-seeds DIRECTORY [NAME...]   # DIRECTORY/<name>/seed-<n>, for the named targets or all
//     quillory-fuzz-seeds --list                # the names of the targets, one a line

#include "FuzzTargets.h"

#include <cstdio>
#include <filesystem>
#include <string>

int main(int argc, char** argv) {
    if (argc == 2 && std::string(argv[1]) == "--list") {
        for (Fuzz::Target const& target : Fuzz::AllTargets())
            std::printf("%s\n", target.name);
        return 0;
    }
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s DIRECTORY [NAME...] | --list\n", argv[0]);
        return 2;
    }
    std::vector<Fuzz::Target const*> chosen;
    for (int i = 2; i < argc; ++i) {
        Fuzz::Target const* target = Fuzz::FindTarget(argv[i]);
        if (!target) {
            std::fprintf(stderr, "no fuzz target named %s\n", argv[i]);
            return 2;
        }
        chosen.push_back(target);
    }
    if (chosen.empty())
        for (Fuzz::Target const& target : Fuzz::AllTargets())
            chosen.push_back(&target);
    for (Fuzz::Target const* target : chosen) {
        const std::filesystem::path directory = std::filesystem::path(argv[1]) / target->name;
        std::filesystem::create_directories(directory);
        int n = 0;
        for (Fuzz::Bytes const& seed : target->seeds())
            Fuzz::WriteFile((directory / ("seed-" + std::to_string(n++))).string(),
                            std::string_view(reinterpret_cast<char const*>(seed.data()), seed.size()));
    }
    return 0;
}
