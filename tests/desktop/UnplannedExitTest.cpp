#include "desktop/UnplannedExit.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <thread>

namespace {

// Stands for the game's static objects, which must not be torn down under a game that is still up.
struct Static {
    ~Static() { std::fputs("torn down\n", stderr); }
};

// Ends as a library would, from inside the game: the guard's steps run first, then one line, with the status kept.
void ExitFromALibrary(bool onTheMainThread) {
    static Static made;
    const Desktop::UnplannedExit guard([] { std::fputs("steps ran\n", stderr); });
    if (onTheMainThread)
        std::exit(3);
    std::thread([] { std::exit(3); }).join();
}

TEST(UnplannedExit, AnExitRunsTheStepsFirstAndKeepsItsStatus) {
    EXPECT_EXIT(ExitFromALibrary(true), testing::ExitedWithCode(3),
                "^steps ran\nquillory: a library the game uses asked to exit \\(status 3\\); the game is saved and "
                "ends\n$");
    // From another thread the game is not touched; the process still ends with the line and the status.
    EXPECT_EXIT(ExitFromALibrary(false), testing::ExitedWithCode(3),
                "^quillory: a library the game uses asked to exit \\(status 3\\); the game ends\n$");
}

TEST(UnplannedExit, TheOrdinaryEndIsLeftAlone) {
    EXPECT_EXIT(
        {
            static Static made;
            {
                const Desktop::UnplannedExit guard([] { std::fputs("steps ran\n", stderr); });
            }
            std::exit(0);
        },
        testing::ExitedWithCode(0), "^torn down\n$");
}

} // namespace
