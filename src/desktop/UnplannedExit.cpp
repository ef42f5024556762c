#include "desktop/UnplannedExit.h"

#include <X11/Xlib.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

namespace Desktop {

namespace {

constexpr int kDisplayLost = 1;

std::function<void()> g_steps;
std::thread::id g_mainThread;
bool g_hooked = false;

// `what` says what happened; the line goes on to say whether the game could be saved.
[[noreturn]] void End(int status, const std::string& what) {
    const bool saved = g_steps && std::this_thread::get_id() == g_mainThread;
    if (saved) {
        // Taken out first: should a step itself end the process, this is not run again.
        const std::function<void()> steps = std::move(g_steps);
        g_steps = nullptr;
        steps();
    }
    std::fprintf(stderr, "quillory: %s; %s\n", what.c_str(), saved ? "the game is saved and ends" : "the game ends");
    std::fflush(nullptr);
    // Not `exit`: the static destructors would tear down what the steps already stopped, and GL objects of a
    // display that may be gone.
    ::_exit(status);
}

int OnDisplayLost(Display* display) {
    const char* name = display ? DisplayString(display) : nullptr;
    End(kDisplayLost, std::string("the display ") + (name ? name : "") + " went away");
}

void OnExit(int status, void* /*unused*/) {
    if (!g_steps)
        return; // the ordinary end, or one before the game was running
    End(status, "a library the game uses asked to exit (status " + std::to_string(status) + ")");
}

} // namespace

void WatchForLostDisplay() {
    XSetIOErrorHandler(OnDisplayLost);
}

UnplannedExit::UnplannedExit(std::function<void()> steps) {
    g_steps = std::move(steps);
    g_mainThread = std::this_thread::get_id();
    if (!g_hooked)
        g_hooked = ::on_exit(OnExit, nullptr) == 0;
}

UnplannedExit::~UnplannedExit() {
    g_steps = nullptr;
}

} // namespace Desktop
