// Runs the real program, with SDL's offscreen video, to see how it starts and ends.
#include "core/BuildSettings.h"
#include "core/io/FileStream.h"
#include "core/io/PackKey.h"
#include "core/io/PackWriter.h"
#include "support/TempDir.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace {

struct Child {
    pid_t pid = -1;
    std::string errorFile;
};

Child Start(const TempDir& dir, const std::vector<std::string>& options, const std::string& name = "stderr.txt",
            const std::string& videoDriver = "offscreen", const std::string& audioDriver = "dummy",
            const std::vector<std::string>& moreEnv = {}) {
    std::vector<std::string> args{QUILLORY_PROGRAM};
    args.insert(args.end(), options.begin(), options.end());
    std::vector<char*> argv;
    for (std::string& arg : args)
        argv.push_back(arg.data());
    argv.push_back(nullptr);

    // The GL driver is unloaded at exit, after which the leak checker takes its memory for leaked: the checks of
    // the game's own memory are the in-process tests'.
    std::vector<std::string> env{"SDL_VIDEODRIVER=" + videoDriver, "SDL_AUDIODRIVER=" + audioDriver,
                                 "HOME=" + dir.File("home"), "LSAN_OPTIONS=detect_leaks=0"};
    env.insert(env.end(), moreEnv.begin(), moreEnv.end());
    for (char** e = environ; *e; ++e)
        if (std::string(*e).rfind("SDL_", 0) != 0 && std::string(*e).rfind("HOME=", 0) != 0 &&
            std::string(*e).rfind("XDG_DATA_HOME=", 0) != 0 && std::string(*e).rfind("LSAN_OPTIONS=", 0) != 0)
            env.emplace_back(*e);
    std::vector<char*> envp;
    for (std::string& e : env)
        envp.push_back(e.data());
    envp.push_back(nullptr);

    Child run;
    run.errorFile = dir.File(name);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, run.errorFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0644);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    if (posix_spawn(&run.pid, args[0].c_str(), &actions, nullptr, argv.data(), envp.data()) != 0)
        run.pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    return run;
}

/// The exit code, or 128 + the signal that ended it; -1 when it ran past the timeout (it is then killed).
int Wait(const Child& run, std::chrono::seconds timeout = std::chrono::seconds(20)) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    int status = 0;
    while (waitpid(run.pid, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > deadline) {
            kill(run.pid, SIGKILL);
            waitpid(run.pid, &status, 0);
            return -1;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

std::string Errors(const TempDir& dir, const Child& run) {
    return dir.Read(std::filesystem::path(run.errorFile).filename().string());
}

std::string ReadSource(const std::string& path) {
    std::ifstream in(std::filesystem::path(QUILLORY_SOURCE_DIR) / path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

int Lines(const std::string& text) {
    return static_cast<int>(std::count(text.begin(), text.end(), '\n'));
}

// A pack of one file, made with this build's key.
void WritePack(const std::string& path) {
    QEL::Array<unsigned char> key;
    MakePackKey(BuildSettings::kPackTable, key);
    PackWriter pack(key.Data(), key.Count());
    const char text[] = "<Resources/>";
    ASSERT_TRUE(pack.Add("resources.xml", text, sizeof text - 1));
    FileStream file;
    IIOStream* out = file.CreateNew(path.c_str());
    ASSERT_NE(out, nullptr);
    EXPECT_TRUE(pack.Write(out));
    file.Close(out);
}

class Program : public testing::Test {
protected:
    void SetUp() override {
        assets = dir.File("assets");
        data = dir.File("data");
        dir.Write("damaged/media.pack", "this is no pack at all");
        std::filesystem::create_directories(assets);
        WritePack(assets + "/media.pack");
    }
    std::vector<std::string> Options() const { return {"--assets", assets, "--data-dir", data, "--size", "90x160"}; }
    // A game holds its data directory once it has started (and so catches stop signals): its lock file exists
    // and is locked. A slow machine may take a while to get there.
    void WaitUntilRunning() const {
        const std::string lock = data + "/quillory.lock";
        for (int i = 0; i < 500; ++i) {
            const int fd = open(lock.c_str(), O_RDONLY);
            const bool held = fd >= 0 && flock(fd, LOCK_EX | LOCK_NB) != 0;
            if (fd >= 0)
                close(fd);
            if (held)
                return;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
    }

    TempDir dir;
    std::string assets;
    std::string data;
};

TEST_F(Program, EndsCleanlyOnTermAndInterrupt) {
    for (int signal : {SIGTERM, SIGINT}) {
        const Child run = Start(dir, Options());
        ASSERT_GT(run.pid, 0);
        WaitUntilRunning();
        kill(run.pid, signal);
        EXPECT_EQ(Wait(run), 0) << Errors(dir, run);
        EXPECT_TRUE(std::filesystem::exists(data + "/user.save")) << "the background path saves";
        std::filesystem::remove(data + "/user.save");
    }
}

TEST_F(Program, PlaysSilentlyWithoutAnAudioDevice) {
    // An empty sound configuration makes the system's sound library fail to find a device, and it would say so
    // in lines of its own.
    dir.Write("empty.conf", "");
    const struct {
        const char* driver;
        std::vector<std::string> env;
    } cases[] = {
        {"no-such-driver", {}},
        {"alsa", {"ALSA_CONFIG_PATH=" + dir.File("empty.conf")}},
    };
    for (const auto& c : cases) {
        // the shipped assets, so that nothing else has a reason to speak
        const Child run = Start(dir, {"--assets", QUILLORY_ASSETS_DIR, "--data-dir", data, "--size", "90x160"},
                                "stderr.txt", "offscreen", c.driver, c.env);
        ASSERT_GT(run.pid, 0);
        for (int i = 0; i < 500 && Errors(dir, run).find("playing silently") == std::string::npos; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        kill(run.pid, SIGTERM);
        EXPECT_EQ(Wait(run), 0) << c.driver;
        const std::string errors = Errors(dir, run);
        EXPECT_NE(errors.find("playing silently"), std::string::npos) << errors;
        EXPECT_EQ(Lines(errors), 1) << "said once, in one line: " << errors;
    }
}

TEST_F(Program, RefusesASecondGameOnTheSameData) {
    const Child first = Start(dir, Options(), "first.txt");
    ASSERT_GT(first.pid, 0);
    WaitUntilRunning();
    const Child second = Start(dir, Options(), "second.txt");
    EXPECT_EQ(Wait(second), 1);
    const std::string errors = Errors(dir, second);
    EXPECT_EQ(Lines(errors), 1) << errors;
    EXPECT_NE(errors.find("already running"), std::string::npos) << errors;
    kill(first.pid, SIGTERM);
    EXPECT_EQ(Wait(first), 0) << Errors(dir, first);
}

TEST_F(Program, WritesTheReportsOnTheShippedPackAndExits) {
    const std::filesystem::path reports = dir.File("reports");
    std::filesystem::create_directories(reports);
    const std::filesystem::path previous = std::filesystem::current_path();
    std::filesystem::current_path(reports); // the reports go where the program is started
    const Child run = Start(dir, {"--reports", "--assets", QUILLORY_ASSETS_DIR, "--data-dir", data});
    std::filesystem::current_path(previous);
    EXPECT_EQ(Wait(run), 0) << Errors(dir, run);
    EXPECT_EQ(dir.Read("reports/level_stars.txt"), ReadSource("content/text/levelstars.txt"));
    const std::string errors = dir.Read("reports/puzzle_errors.txt");
    EXPECT_NE(errors.find("WORDS ALREADY USED (ANAGRAMS)"), std::string::npos) << errors;
    EXPECT_EQ(dir.Read("reports/challenge_errors.txt"), "");
    EXPECT_FALSE(std::filesystem::exists(data)) << "no saves are touched";

    const Child none = Start(dir, {"--reports", "--assets", assets}, "none.txt"); // a pack without the texts
    EXPECT_EQ(Wait(none), 1);
    EXPECT_EQ(Lines(Errors(dir, none)), 1) << Errors(dir, none);
}

TEST_F(Program, FailsWithOneLineBeforeTouchingAnything) {
    const struct {
        std::vector<std::string> options;
        int code;
        const char* says;
    } cases[] = {
        {{"--assets", "/nonexistent", "--data-dir", "DATA"}, 1, "missing"},
        {{"--assets", "DAMAGED", "--data-dir", "DATA"}, 1, "damaged"},
        {{"--assets", "ASSETS", "--data-dir", "/proc/self/quillory"}, 1, "data directory"},
        {{"--assets", "ASSETS", "--data-dir", "DATA", "--size", "9"}, 2, "--size"},
        {{"--colour", "blue"}, 2, "--colour"},
    };
    for (const auto& c : cases) {
        std::vector<std::string> options = c.options;
        for (std::string& o : options)
            o = o == "DATA" ? data : o == "ASSETS" ? assets : o == "DAMAGED" ? dir.File("damaged") : o;
        const Child run = Start(dir, options);
        EXPECT_EQ(Wait(run), c.code) << c.says;
        const std::string errors = Errors(dir, run);
        EXPECT_EQ(Lines(errors), 1) << errors;
        EXPECT_NE(errors.find(c.says), std::string::npos) << errors;
    }
    EXPECT_FALSE(std::filesystem::exists(data)); // no failure made the data directory

    const Child noVideo = Start(dir, {"--assets", assets, "--data-dir", data}, "novideo.txt", "no-such-driver");
    EXPECT_EQ(Wait(noVideo), 1);
    const std::string errors = Errors(dir, noVideo);
    EXPECT_EQ(Lines(errors), 1) << errors;
    EXPECT_NE(errors.find("video"), std::string::npos) << errors;
    EXPECT_FALSE(std::filesystem::exists(data + "/user.save"));

    // With no display and no driver asked for, the game does not go on drawing nowhere; what the libraries under
    // SDL say while they look for one stays off the screen.
    const Child noDisplay = Start(dir, {"--assets", assets, "--data-dir", data}, "nodisplay.txt", "", "dummy",
                                  {"DISPLAY=", "WAYLAND_DISPLAY=", "XDG_RUNTIME_DIR="});
    EXPECT_EQ(Wait(noDisplay), 1);
    const std::string said = Errors(dir, noDisplay);
    EXPECT_TRUE(said.find("no display") != std::string::npos || said.find("video") != std::string::npos) << said;
    EXPECT_EQ(Lines(said), 1) << said;
    EXPECT_FALSE(std::filesystem::exists(data + "/user.save"));
}

TEST_F(Program, LogsEveryRequestToThePhonesServicesWhenAsked) {
    std::vector<std::string> options = Options();
    options.push_back("--log-services");
    const Child run = Start(dir, options);
    ASSERT_GT(run.pid, 0);
    // the saves are read at start; once that is logged, the game is running
    for (int i = 0; i < 500 && Errors(dir, run).find("LoadPersistentData") == std::string::npos; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    kill(run.pid, SIGTERM);
    EXPECT_EQ(Wait(run), 0);
    // and written on the way out, each time also as the phone's key-value record
    const std::string errors = Errors(dir, run);
    EXPECT_NE(errors.find("LoadPersistentData"), std::string::npos) << errors;
    EXPECT_NE(errors.find("SavePersistentData"), std::string::npos) << errors;
}

} // namespace
