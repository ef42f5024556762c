// The real program in a real X window (a virtual one), played with the X pointer: the first level, solved.
//
// Where to swipe is learnt first from the same game run in the test host at the same size, since the layout and
// the first level's letters do not depend on anything else. Skipped where there is no Xvfb or xdotool.
#include "desktop/DataDir.h"
#include "game/data/PuzzleData.h"
#include "game/puzzle/AnagramGame.h"
#include "game/save/SaveFiles.h"
#include "game/save/SaveState.h"
#include "game/theme/Screens.h"
#include "platform/assets/Files.h"
#include "shell/menus/MainMenu.h"
#include "support/GameSteps.h"
#include "support/Player.h"
#include "support/TempDir.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace {

constexpr int kWidth = 432;
constexpr int kHeight = 768;

using Path = std::vector<Engine::Point>;

struct Plan {
    Engine::Point play;
    std::vector<Path> words; // shortest first: the first lesson asks for the short word
};

// The taps and swipes that solve the first level, in view pixels.
Plan Learn() {
    Plan plan;
    TestHost::Settings settings;
    settings.width = kWidth;
    settings.height = kHeight;
    Player player(settings);
    EXPECT_TRUE(GameSteps::ReachMainMenu(player));
    auto& menu = *static_cast<MainMenu*>(UI::pMainMenu);
    plan.play = player.ToView(GameSteps::CentreOf(menu.GetMenuButton(0).GetLayout()));
    player.Tap(GameSteps::CentreOf(menu.GetMenuButton(0).GetLayout()));
    auto& game = *static_cast<AnagramGame*>(UI::pGame);
    EXPECT_TRUE(player.WaitUntil([&] { return game.GetGameState() == AnagramGame::Playing; }, 3));
    LetterGrid& grid = game.GetGrid();
    std::vector<CString<wchar_t>> words;
    for (PuzzleWord const& word : game.GetPuzzle().words)
        if (word.type == WordType::Board)
            words.push_back(word.text);
    std::stable_sort(words.begin(), words.end(), [](auto const& a, auto const& b) { return a.Length() < b.Length(); });
    for (CString<wchar_t> const& word : words) {
        std::vector<bool> used(static_cast<size_t>(grid.GetOrbCount()), false);
        Path path;
        for (int i = 0; i < word.Length(); ++i)
            for (int slot = 0; slot < grid.GetOrbCount(); ++slot)
                if (!used[slot] && grid.GetOrb(slot).letter == LetterCode(word[i])) {
                    used[slot] = true;
                    path.push_back(player.ToView(grid.GetSlotPos(slot)));
                    break;
                }
        plan.words.push_back(path);
    }
    return plan;
}

bool OnPath(char const* program) {
    const std::string command = std::string("command -v ") + program + " >/dev/null 2>&1";
    return std::system(command.c_str()) == 0;
}

// Starts a program with some more environment, its errors into a file; `fd3`, when given, becomes its fd 3.
pid_t Spawn(std::vector<std::string> args, std::vector<std::string> const& extraEnv, std::string const& errors,
            int fd3 = -1) {
    std::vector<char*> argv;
    for (std::string& arg : args)
        argv.push_back(arg.data());
    argv.push_back(nullptr);
    std::vector<std::string> env = extraEnv;
    for (char** e = environ; *e; ++e)
        env.emplace_back(*e);
    std::vector<char*> envp;
    for (std::string& e : env)
        envp.push_back(e.data());
    envp.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    if (fd3 >= 0)
        posix_spawn_file_actions_adddup2(&actions, fd3, 3);
    pid_t pid = -1;
    if (posix_spawnp(&pid, args[0].c_str(), &actions, nullptr, argv.data(), envp.data()) != 0)
        pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    return pid;
}

int Stop(pid_t pid, int signal) {
    kill(pid, signal);
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

void Sleep(int milliseconds) {
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

// Waits until the game has said `text` at least `times` times on its log of services.
bool WaitForLog(TempDir const& dir, std::string const& text, int times, int seconds) {
    for (int waited = 0; waited < seconds * 10; ++waited) {
        const std::string log = dir.Read("game.txt");
        int seen = 0;
        for (size_t at = log.find(text); at != std::string::npos; at = log.find(text, at + 1))
            ++seen;
        if (seen >= times)
            return true;
        Sleep(100);
    }
    return false;
}

// One xdotool command on the display.
void RunX(std::string const& display, std::string const& what) {
    const std::string command = "DISPLAY=" + display + " xdotool " + what;
    EXPECT_EQ(std::system(command.c_str()), 0) << command;
}

class XPointer {
public:
    XPointer(std::string display, std::string window) : m_display(std::move(display)), m_window(std::move(window)) {}
    void Run(std::string const& what) const { RunX(m_display, what); }
    void Move(Engine::Point p) const {
        Run("mousemove --window " + m_window + " " + std::to_string(static_cast<int>(p.x)) + " " +
            std::to_string(static_cast<int>(p.y)));
    }
    void Tap(Engine::Point p) const {
        Move(p);
        Run("click 1");
    }
    // Presses on the first point, slides through the others in small steps, lifts on the last.
    void Swipe(Path const& path) const {
        Move(path.front());
        Run("mousedown 1");
        for (size_t i = 1; i < path.size(); ++i)
            for (int step = 1; step <= 8; ++step) {
                const float t = static_cast<float>(step) / 8;
                Move(
                    {path[i - 1].x + (path[i].x - path[i - 1].x) * t, path[i - 1].y + (path[i].y - path[i - 1].y) * t});
                Sleep(20);
            }
        Run("mouseup 1");
    }

private:
    std::string m_display;
    std::string m_window;
};

// A virtual X server on a display it picks itself, and the game on it with its own data directory.
struct RealGame {
    TempDir dir;
    pid_t server = -1;
    pid_t game = -1;
    std::string display;
    std::string data = dir.File("data");
    std::string window;

    // Starts both and waits for the game's window; false, with the reason noted, when either fails.
    bool Start() {
        // The server writes its display's number to fd 3 once it is ready.
        int ready[2];
        if (pipe(ready) != 0)
            return false;
        server = Spawn({"Xvfb", "-displayfd", "3", "-screen", "0", "640x960x24", "-nolisten", "tcp"}, {},
                       dir.File("xvfb.txt"), ready[1]);
        close(ready[1]);
        char number[16] = {};
        const ssize_t got = server > 0 ? read(ready[0], number, sizeof number - 1) : 0;
        close(ready[0]);
        if (got <= 0) {
            ADD_FAILURE() << "no X server: " << dir.Read("xvfb.txt");
            return false;
        }
        display = std::string(":").append(std::to_string(std::atoi(number)));
        game =
            Spawn({QUILLORY_PROGRAM, "--size", std::to_string(kWidth) + "x" + std::to_string(kHeight), "--data-dir",
                   data, "--log-services"},
                  // The GL driver's memory at exit is no leak of the game's; the in-process tests check those.
                  {"DISPLAY=" + display, "SDL_VIDEODRIVER=x11", "SDL_AUDIODRIVER=dummy", "LSAN_OPTIONS=detect_leaks=0"},
                  dir.File("game.txt"));
        const std::string find =
            "DISPLAY=" + display + " xdotool search --sync --onlyvisible --name Quillory | head -1";
        if (FILE* out = popen(("timeout 20 sh -c '" + find + "'").c_str(), "r")) {
            char line[64] = {};
            if (fgets(line, sizeof line, out))
                window = std::to_string(std::strtoul(line, nullptr, 10));
            pclose(out);
        }
        if (game <= 0 || window.empty() || window == "0") {
            ADD_FAILURE() << "no game window: " << dir.Read("game.txt");
            return false;
        }
        // The game asks for the start-up advert once as it opens and again when the menu is built.
        if (!WaitForLog(dir, "bootup-crosspromo", 2, 30)) {
            ADD_FAILURE() << "the game did not reach its menu: " << dir.Read("game.txt");
            return false;
        }
        return true;
    }
    ~RealGame() {
        if (game > 0 && waitpid(game, nullptr, WNOHANG) == 0)
            Stop(game, SIGKILL);
        if (server > 0 && waitpid(server, nullptr, WNOHANG) == 0)
            Stop(server, SIGTERM);
    }
};

TEST(RealWindow, APointerSolvesTheFirstLevel) {
    if (!OnPath("Xvfb") || !OnPath("xdotool"))
        GTEST_SKIP() << "needs Xvfb and xdotool";
    const Plan plan = Learn();
    ASSERT_FALSE(plan.words.empty());

    RealGame real;
    ASSERT_TRUE(real.Start());
    const TempDir& dir = real.dir;
    const pid_t game = real.game;
    const std::string& data = real.data;
    const XPointer pointer(real.display, real.window);
    Sleep(500);
    pointer.Tap(plan.play);
    ASSERT_TRUE(WaitForLog(dir, "\"TitlePlay\"", 1, 10));
    Sleep(4000); // the puzzle opens and the first lesson shows
    for (Path const& word : plan.words) {
        pointer.Swipe(word);
        Sleep(2500);
    }
    Sleep(3000);
    pointer.Tap({kWidth / 2.0f, kHeight / 2.0f}); // past the level-complete screen
    Sleep(3000);
    EXPECT_EQ(Stop(game, SIGTERM), 0) << dir.Read("game.txt");

    Engine::Files::Get().SetWritablePath(data);
    LoadGameData();
    EXPECT_GE(GetState().GetUserData().highestLevel, 1) << "the first level was not solved";
}

} // namespace

namespace {

int Count(std::string const& text, std::string const& part) {
    int seen = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++seen;
    return seen;
}

// Killing the X server under a running game: the game saves, says so in one line of its own, and is gone within
// moments, leaving its data directory free for the next game.
TEST(RealWindow, ALostDisplayEndsTheGameAtOnceAndFreesItsData) {
    if (!OnPath("Xvfb") || !OnPath("xdotool"))
        GTEST_SKIP() << "needs Xvfb and xdotool";
    RealGame real;
    ASSERT_TRUE(real.Start());
    const int savesBefore = Count(real.dir.Read("game.txt"), "SavePersistentData");
    Stop(real.server, SIGKILL);
    real.server = -1;

    int status = 0;
    pid_t ended = 0;
    for (int waited = 0; waited < 100 && ended == 0; ++waited) {
        Sleep(100);
        ended = waitpid(real.game, &status, WNOHANG);
    }
    const std::string said = real.dir.Read("game.txt");
    ASSERT_EQ(ended, real.game) << "the game still runs 10 s after its display went away: " << said;
    real.game = -1;
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1) << said;
    EXPECT_EQ(Count(said, "went away; the game is saved and ends"), 1) << said;
    EXPECT_EQ(Count(said, "X connection"), 0) << "only the game's own line: " << said;
    EXPECT_GT(Count(said, "SavePersistentData"), savesBefore) << "the game saves on its way out: " << said;
    std::string error;
    EXPECT_NE(Desktop::DataDir::Open(real.data, &error), nullptr) << error;
}

// The window moves under a pointer that rests, so that the play button comes to lie under it; a click there,
// with no motion before it, opens the puzzle.
TEST(RealWindow, AClickWithNoMotionBeforeItLandsWhereThePointerRests) {
    if (!OnPath("Xvfb") || !OnPath("xdotool"))
        GTEST_SKIP() << "needs Xvfb and xdotool";
    const Plan plan = Learn();
    RealGame real;
    ASSERT_TRUE(real.Start());
    constexpr int kLift = 200; // screen pixels the window moves up
    const auto place = [&](int y) {
        RunX(real.display, "windowmove --sync " + real.window + " 0 " + std::to_string(y));
    };
    place(kLift);
    // The pointer comes to rest over the menu's sky, above the button, and SDL sees it move there.
    RunX(real.display, "mousemove " + std::to_string(static_cast<int>(plan.play.x)) + " " +
                           std::to_string(static_cast<int>(plan.play.y)));
    Sleep(500);
    place(0);
    Sleep(500);
    RunX(real.display, "click 1");
    EXPECT_TRUE(WaitForLog(real.dir, "\"TitlePlay\"", 1, 10)) << "the click did not reach the play button";
}

} // namespace
