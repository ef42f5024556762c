/*
 * Checks what the desktop program settles before play: its command line, the folder for its data
 * and the size of its window. The functions are called directly, with arguments, environment and
 * folders made up by the tests, so no game has to be started.
 */
#include "desktop/Options.h"

#include "desktop/DataDir.h"
#include "desktop/Window.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <map>
#include <string>

namespace {

using Desktop::ParseWindowSize;

TEST(Options, ReadsWindowSizesAndNothingElse) {
    const auto size = ParseWindowSize("540x960");
    ASSERT_TRUE(size);
    EXPECT_EQ(size->width, 540);
    EXPECT_EQ(size->height, 960);
    // 99999999999 does not fit in an int; it must be refused, not wrapped round to some other
    // width.
    for (const char* bad : {"", "540", "540x", "x960", "0x960", "540x0", "-5x960", "540X960", "540x960x2", " 540x960",
                            "16385x10", "99999999999x1"})
        EXPECT_FALSE(ParseWindowSize(bad)) << '"' << bad << '"';
}

// Puts a program name in front, where argv[0] belongs, so callers list only the options. No null
// pointer ends this array, so the count is the parser's only bound.
Desktop::ParsedOptions Parse(std::vector<const char*> args) {
    args.insert(args.begin(), "quillory");
    return Desktop::ParseOptions(static_cast<int>(args.size()), args.data());
}

// Good command lines, even an empty one, leave exitCode unset; --version and --help give 0 and
// print to stdout, while bad input gives 2 and prints to stderr.
TEST(Options, GivesTheOptionsOrTheExitCode) {
    const auto all = Parse({"--size", "300x400", "--data-dir", "/d", "--assets", "/a", "--log-services", "--reports"});
    ASSERT_FALSE(all.exitCode);
    EXPECT_EQ(all.options.size->width, 300);
    EXPECT_EQ(all.options.dataDir, "/d");
    EXPECT_EQ(all.options.assets, "/a");
    EXPECT_TRUE(all.options.logServices);
    EXPECT_TRUE(all.options.reports);

    const auto none = Parse({});
    ASSERT_FALSE(none.exitCode);
    EXPECT_FALSE(none.options.size);
    EXPECT_FALSE(none.options.logServices);

    testing::internal::CaptureStderr();
    EXPECT_EQ(Parse({"--size", "big"}).exitCode, 2);
    EXPECT_EQ(Parse({"--fullscreen"}).exitCode, 2);
    EXPECT_EQ(Parse({"--data-dir"}).exitCode, 2);
    const std::string errors = testing::internal::GetCapturedStderr();
    EXPECT_EQ(std::count(errors.begin(), errors.end(), '\n'), 3) << errors; // one line each

    testing::internal::CaptureStdout();
    EXPECT_EQ(Parse({"--version"}).exitCode, 0);
    EXPECT_EQ(Parse({"--help"}).exitCode, 0);
    const std::string text = testing::internal::GetCapturedStdout();
    EXPECT_NE(text.find("quillory 1."), std::string::npos);
    EXPECT_NE(text.find("--data-dir"), std::string::npos);
}

TEST(DataDir, DefaultsToTheDesktopsDataFolder) {
    std::map<std::string, const char*> env;
    // Holds the map by reference, so each later change to env is seen by the next call. An
    // absolute XDG_DATA_HOME wins over HOME; a relative one counts as not set.
    const auto get = [&](const char* name) { return env.count(name) ? env[name] : nullptr; };
    EXPECT_EQ(Desktop::DefaultDataDir(get), "");
    env["HOME"] = "/home/ann";
    EXPECT_EQ(Desktop::DefaultDataDir(get), "/home/ann/.local/share/quillory");
    env["XDG_DATA_HOME"] = "relative/is/ignored";
    EXPECT_EQ(Desktop::DefaultDataDir(get), "/home/ann/.local/share/quillory");
    env["XDG_DATA_HOME"] = "/data";
    EXPECT_EQ(Desktop::DefaultDataDir(get), "/data/quillory");
}

// Open makes the missing parent folders too. Both opens are in one process, so the hold must keep
// out a second open even there, and must end when the first DataDir is destroyed.
TEST(DataDir, IsMadeAndHeldByOneGameAtATime) {
    TempDir dir;
    const std::string path = dir.File("deep/er/quillory");
    std::string error;
    auto first = Desktop::DataDir::Open(path, &error);
    ASSERT_TRUE(first) << error;
    EXPECT_TRUE(std::filesystem::is_directory(path));

    EXPECT_FALSE(Desktop::DataDir::Open(path, &error));
    EXPECT_NE(error.find("already running"), std::string::npos) << error;
    first.reset();
    EXPECT_TRUE(Desktop::DataDir::Open(path, &error)) << error;
}

TEST(DataDir, RefusesWhatCannotHoldSaves) {
    TempDir dir;
    dir.Write("a-file", "x");
    std::string error;
    EXPECT_FALSE(Desktop::DataDir::Open(dir.File("a-file"), &error));
    EXPECT_FALSE(error.empty());
    // /proc refuses new files even to root, which plain permission bits would not
    EXPECT_FALSE(Desktop::DataDir::Open("/proc/self", &error));
    // /proc/self is already a directory, so what fails is the attempt to write in it. The text is
    // checked because error still held the message of the refusal before.
    EXPECT_NE(error.find("cannot write"), std::string::npos) << error;
    EXPECT_FALSE(Desktop::DataDir::Open("", &error));
}

// The expected sizes take nine tenths of the side that decides: 1080 gives 972, and 972 * 9 / 16 =
// 546.75 is cut to 546. A width of 400 gives 360, and 360 * 16 / 9 = 640.
TEST(Window, FitsANineBySixteenWindowOnTheScreen) {
    const struct {
        int usableWidth, usableHeight, width, height;
    } cases[] = {
        {1920, 1080, 546, 972}, // landscape screen: the height decides
        {400, 1600, 360, 640},  // narrow screen: the width decides
        {0, 0, 540, 960},       // no screen known
    };
    for (const auto& c : cases) {
        const Desktop::WindowSize size = Desktop::FitWindow(c.usableWidth, c.usableHeight);
        EXPECT_EQ(size.width, c.width) << c.usableWidth << "x" << c.usableHeight;
        EXPECT_EQ(size.height, c.height) << c.usableWidth << "x" << c.usableHeight;
    }
}

} // namespace
