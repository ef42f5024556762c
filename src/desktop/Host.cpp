#include "desktop/Host.h"

#include "app/AppEntry.h"
#include "core/BuildSettings.h"
#include "core/io/FilePackStream.h"
#include "core/io/PackKey.h"
#include "desktop/AudioOutput.h"
#include "desktop/DataDir.h"
#include "desktop/Input.h"
#include "desktop/Options.h"
#include "desktop/QuietErrors.h"
#include "desktop/Reports.h"
#include "desktop/UnplannedExit.h"
#include "desktop/Window.h"
#include "platform/assets/AssetManager.h"
#include "platform/assets/Files.h"
#include "platform/assets/Log.h"
#include "platform/engine/Application.h"
#include "platform/engine/Director.h"
#include "platform/java/JavaCall.h"
#include "platform/java/NativeAnswers.h"

#include <SDL.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <thread>

namespace Desktop {

namespace {

constexpr int kFailed = 1;
constexpr double kLongestFrame = 1.0; // seconds; a longer gap (a debugger, a suspended laptop) counts as this
volatile std::sig_atomic_t g_stopSignal = 0;

void OnStopSignal(int signal) {
    g_stopSignal = signal;
}

// The first stop signal ends the game through the background path; should that path ever hang, a second one ends
// the process as if nothing had caught it.
void CatchStopSignals() {
    struct sigaction action {};
    action.sa_handler = OnStopSignal;
    action.sa_flags = SA_RESETHAND;
    sigemptyset(&action.sa_mask);
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
}

bool IsHeadlessDriver(const char* driver) {
    return driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0);
}

int Fail(const std::string& message) {
    std::fprintf(stderr, "quillory: %s\n", message.c_str());
    return kFailed;
}

std::string ProgramDir() {
    std::error_code error;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::string(".") : self.parent_path().string();
}

// A pack whose directory does not decipher and check out with this build's key cannot be played.
bool PackOpens(const std::string& assets) {
    Assets::Manager manager(assets);
    FilePackStream pack(manager);
    QEL::Array<unsigned char> key;
    MakePackKey(BuildSettings::kPackTable, key);
    return pack.LoadFilePack("media.pack", key.Data(), key.Count());
}

// In the build folder the assets lie beside the program; an installed program finds them in its prefix's data
// folder, at the same place relative to it wherever the prefix is.
std::string AssetsDir(const Options& options) {
    if (!options.assets.empty())
        return std::filesystem::absolute(options.assets).lexically_normal().string();
    const std::filesystem::path program = ProgramDir();
    std::error_code error;
    if (std::filesystem::is_directory(program / "assets", error))
        return (program / "assets").string();
    return (program / QUILLORY_INSTALLED_ASSETS).lexically_normal().string();
}

// The running game: the window, the application and whether it is in the background.
class Session {
public:
    Session(Window& window, Engine::Application& app) : m_window(window), m_app(app) {}

    void Loop();
    /// The background path, once: the game saves and stops its animation.
    void ToBackground();
    void ToForeground();

private:
    bool HandleWindowEvent(const SDL_WindowEvent& event);
    void Pace(std::chrono::steady_clock::time_point frameStart) const;

    Window& m_window;
    Engine::Application& m_app;
    bool m_background = false;
};

void Session::ToBackground() {
    if (m_background)
        return;
    m_background = true;
    m_app.DidEnterBackground();
}

void Session::ToForeground() {
    if (!m_background)
        return;
    m_background = false;
    m_app.WillEnterForeground();
}

bool Session::HandleWindowEvent(const SDL_WindowEvent& event) {
    switch (event.event) {
    case SDL_WINDOWEVENT_MINIMIZED:
    case SDL_WINDOWEVENT_HIDDEN: ToBackground(); return true;
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_SHOWN:
    case SDL_WINDOWEVENT_EXPOSED:
        if (!(SDL_GetWindowFlags(m_window.Handle()) & (SDL_WINDOW_MINIMIZED | SDL_WINDOW_HIDDEN)))
            ToForeground();
        return true;
    case SDL_WINDOWEVENT_CLOSE: return false;
    default: return true;
    }
}

void Session::Pace(std::chrono::steady_clock::time_point frameStart) const {
    const auto interval = std::chrono::duration<double>(Engine::Director::Get().AnimationInterval());
    const auto deadline = frameStart + std::chrono::duration_cast<std::chrono::steady_clock::duration>(interval);
    std::this_thread::sleep_until(deadline);
}

void Session::Loop() {
    Engine::Director& director = Engine::Director::Get();
    InputBridge input(director.Events(), m_window.PixelScaleX(), m_window.PixelScaleY());
    auto last = std::chrono::steady_clock::now();
    bool running = true;
    while (running && !g_stopSignal && !director.Ended()) {
        const auto frameStart = std::chrono::steady_clock::now();
        SDL_Event event;
        // While in the background nothing is drawn: wait for the window to come back instead of spinning.
        const bool got = m_background ? SDL_WaitEventTimeout(&event, 100) != 0 : SDL_PollEvent(&event) != 0;
        for (bool more = got; more && running; more = SDL_PollEvent(&event) != 0) {
            const WindowSize drawable = m_window.Drawable();
            if (event.type == SDL_QUIT)
                running = false;
            else if (event.type == SDL_WINDOWEVENT && event.window.windowID == m_window.Id())
                running = HandleWindowEvent(event.window);
            else if (!m_background)
                input.Handle(event, drawable.width, drawable.height);
            if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_FOCUS_LOST)
                input.CancelTouches();
        }
        const auto now = std::chrono::steady_clock::now();
        const double dt = std::min(std::chrono::duration<double>(now - last).count(), kLongestFrame);
        last = now;
        if (!running || m_background)
            continue;
        if (director.DrawFrame(dt))
            m_window.Swap();
        Pace(frameStart);
    }
    ToBackground();
}

// SDL's video on a real display, the display's loss watched for; false, with the reason in `error`, when there
// is none.
bool StartVideo(std::string* error) {
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
    bool started = false;
    {
        // Looking for a display, the libraries under SDL say in lines of their own what they did not find.
        const QuietErrors quiet;
        started = SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) == 0;
    }
    if (!started) {
        *error = std::string("cannot start SDL's video: ") + SDL_GetError();
        return false;
    }
    // Without a display SDL falls back on drawing nowhere; a player would see nothing and hear of nothing.
    // Only someone who asked for that driver by name (the tests) gets it.
    const char* asked = std::getenv("SDL_VIDEODRIVER");
    const char* driver = SDL_GetCurrentVideoDriver();
    if ((!asked || !*asked) && IsHeadlessDriver(driver)) {
        SDL_Quit();
        *error = "there is no display to open the game's window on (set DISPLAY, or use xvfb-run)";
        return false;
    }
    if (driver && std::strcmp(driver, "x11") == 0) {
        WatchForLostDisplay();
        SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE); // for where each click really was (see Input.h)
    }
    return true;
}

} // namespace

int RunHost(int argc, const char* const* argv) {
    // First of all, so that a stop asked for during start-up still ends through the background path.
    CatchStopSignals();
    // The debug lines are for a developer's log on the phone; here standard error carries only what matters.
    Assets::SetMinimumLogPriority(Assets::LogPriority::Info);
    const ParsedOptions parsed = ParseOptions(argc, argv);
    if (parsed.exitCode)
        return *parsed.exitCode;
    const Options& options = parsed.options;

    const std::string assets = AssetsDir(options);
    if (!Engine::Files::IsFile(assets + "/media.pack"))
        return Fail("the game's media.pack is missing from " + assets + " (build it, or give --assets DIR)");
    if (!PackOpens(assets))
        return Fail("the game's media.pack in " + assets + " is damaged, or was made for another build");
    if (options.reports)
        return RunReports(assets);

    std::string error;
    const std::string dataPath =
        options.dataDir.empty() ? DefaultDataDir(std::getenv) : std::filesystem::absolute(options.dataDir).string();
    const std::unique_ptr<DataDir> data = DataDir::Open(dataPath, &error);
    if (!data)
        return Fail(error);

    if (!StartVideo(&error))
        return Fail(error);

    quillory_app_init();
    Engine::Application* app = Engine::Application::Instance();
    std::unique_ptr<Window> window = Window::Create(options.size, app->GLContextAttributes(), &error);
    if (!window) {
        quillory_app_exit();
        SDL_Quit();
        return Fail(error);
    }

    Engine::Files& files = Engine::Files::Get();
    files.SetAssetRoot(assets);
    Assets::Manager::Default().SetRoot(assets);
    files.SetWritablePath(data->Path());
    Engine::Director& director = Engine::Director::Get();
    const WindowSize drawable = window->Drawable();
    director.SetView(std::make_unique<Engine::GLView>(
        "Quillory", Engine::Size{static_cast<float>(drawable.width), static_cast<float>(drawable.height)}));

    // Requests to the phone's services get the desktop's own, truthful answers.
    Java::NativeAnswers answers(data->Path() + "/", options.logServices);
    Java::SetNativeBackend(&answers);

    int code = 0;
    if (app->DidFinishLaunching()) {
        AudioOutput audio;
        Session session(*window, *app);
        // Should the game end without coming back here, the guard stops the sound and saves the game, the two steps
        // that the loop's own end and the closing of `audio` take below.
        const UnplannedExit guard([&] {
            audio.Close();
            session.ToBackground();
        });
        session.Loop();
    } else {
        code = Fail("the game could not start");
    }
    director.Purge();
    quillory_app_exit();
    Java::SetNativeBackend(nullptr);
    window.reset();
    SDL_Quit();
    return code;
}

} // namespace Desktop
