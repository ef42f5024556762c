/*
 * Runs the game inside the test process, in the place of a phone. `Launch` resets the shared
 * state, points files, clock, sound and Java calls at this host, and only then starts the
 * application. Touches, keys and mouse events go to the director's event dispatcher, and frames
 * are drawn when a test asks for them. The director, sound engine and application are shared by
 * the whole process, so one host has to end before the next begins.
 */
#include "support/TestHost.h"

#include "app/AppEntry.h"
#include "core/sound/Sound.h"
#include "game/save/PuzzleState.h"
#include "game/save/SaveState.h"
#include "platform/assets/AssetManager.h"
#include "platform/assets/Files.h"
#include "platform/engine/Application.h"
#include "platform/engine/Clock.h"
#include "platform/engine/Director.h"
#include "platform/engine/Random.h"
#include "platform/java/JavaCall.h"

#include <stdexcept>
#include <utility>

TestHost::TestHost() : TestHost(Settings{}) {}

TestHost::TestHost(Settings settings) : m_settings(std::move(settings)) {
    if (m_settings.dataDir.empty()) {
        m_temp = std::make_unique<TempDir>();
        m_dataDir = m_temp->Path().string();
    } else {
        m_dataDir = m_settings.dataDir;
    }
    Launch();
}

void TestHost::Launch() {
    // A launch is a new process of the game: it knows only what the data directory holds, not the player that an
    // earlier host of this test program left in memory.
    gSaveState = SaveState();
    gUserStore = SaveState();
    gPuzzleState = PuzzleState();

    Engine::Director& director = Engine::Director::Get();
    // Clears what an earlier host left in the director before the new view and application arrive.
    director.Purge();
    Engine::SeedSharedRandom(m_settings.seed);
    SetClock(m_settings.epoch);

    Engine::Files& files = Engine::Files::Get();
    files.SetAssetRoot(m_settings.assets);
    files.ClearSearchPaths();
    files.SetWritablePath(m_dataDir);
    Assets::Manager::Default().SetRoot(m_settings.assets);

    // The Java backend and the sound observer are in place before the game starts, so that calls
    // and sounds from its launch are caught too.
    Java::SetNativeBackend(&m_java);
    Sound::GetEngine().SetObserver([this](uint32_t eventId, uint32_t /*gameObject*/) { m_sounds.push_back(eventId); });
    quillory_app_init();
    Engine::Application* app = Engine::Application::Instance();
    if (!app)
        throw std::runtime_error("the library made no application");
    // Making the GL context also makes it current, which has to happen before the game launches
    // and may create GL objects.
    m_gl = std::make_unique<GlContext>(m_settings.width, m_settings.height);
    director.SetView(std::make_unique<Engine::GLView>(
        "Quillory", Engine::Size{static_cast<float>(m_settings.width), static_cast<float>(m_settings.height)}));
    if (!app->DidFinishLaunching())
        throw std::runtime_error("the game did not launch");
    if (m_settings.hearSound)
        Sound::GetEngine().SetRenderMode(Audio::RenderMode::Offline);
}

// The order matters: the director is purged and the application ended while the GL context still
// exists, so GL objects can be deleted in it. The observer captures `this` and the backend points
// to a member, so both are detached before the members go.
TestHost::~TestHost() {
    for (auto& [finger, touch] : m_fingers)
        touch.reset();
    Engine::Director::Get().Purge();
    quillory_app_exit();
    Sound::GetEngine().SetObserver(nullptr);
    Java::SetNativeBackend(nullptr);
    m_gl.reset();
    Engine::UseRealClock();
}

// Leaves the picture unswapped, so a caller can still read it; `Frame` is the variant that also
// swaps. False means that no frame was drawn and there is nothing to show.
bool TestHost::Draw(double dt) {
    return Engine::Director::Get().DrawFrame(dt);
}

bool TestHost::Frame(double dt) {
    const bool drew = Draw(dt);
    if (drew)
        m_gl->Swap();
    return drew;
}

void TestHost::Frames(int count, double dt) {
    for (int i = 0; i < count; ++i)
        Frame(dt);
}

void TestHost::Touches(Engine::TouchPhase phase, int finger) {
    const auto found = m_fingers.find(finger);
    if (found == m_fingers.end())
        throw std::logic_error("that finger is not down");
    Engine::Director::Get().Events().DispatchTouches(phase, {found->second.get()});
    // The touch object has to outlive the dispatch, which gets a raw pointer to it. Once erased,
    // the same finger number may go down again.
    if (phase == Engine::TouchPhase::Ended || phase == Engine::TouchPhase::Cancelled)
        m_fingers.erase(found);
}

void TestHost::TouchDown(int finger, float x, float y) {
    if (m_fingers.count(finger))
        throw std::logic_error("that finger is already down");
    // Each press gets a new touch id, even when the finger number is one used before.
    m_fingers[finger] = std::make_unique<Engine::Touch>(Engine::Touch{m_nextTouchId++, {x, y}});
    Touches(Engine::TouchPhase::Began, finger);
}

void TestHost::TouchMove(int finger, float x, float y) {
    // A finger that is not down falls through to `Touches`, which throws.
    const auto found = m_fingers.find(finger);
    if (found != m_fingers.end())
        found->second->location = {x, y};
    Touches(Engine::TouchPhase::Moved, finger);
}

void TestHost::TouchUp(int finger) {
    Touches(Engine::TouchPhase::Ended, finger);
}

void TestHost::TouchCancel(int finger) {
    Touches(Engine::TouchPhase::Cancelled, finger);
}

void TestHost::Key(int keyCode, bool down) {
    Engine::Director::Get().Events().DispatchKey(down, keyCode);
}

void TestHost::Mouse(Engine::MouseEventKind kind, int button, float x, float y, float scrollX) {
    Engine::MouseEvent event;
    event.kind = kind;
    event.button = button;
    event.location = {x, y};
    event.scrollX = scrollX;
    Engine::Director::Get().Events().DispatchMouse(event);
}

void TestHost::Background() {
    Engine::Application::Instance()->DidEnterBackground();
}

void TestHost::Foreground() {
    Engine::Application::Instance()->WillEnterForeground();
}

void TestHost::RecreateContext() {
    m_gl->Recreate();
    // Sent once the new context is current, so that listeners can make their GL objects again in
    // it.
    Engine::Director::Get().Events().DispatchCustom("event_renderer_recreated");
}

void TestHost::SetClock(uint64_t epochSeconds) {
    // The host keeps its own copy of the time, which `AdvanceClock` adds to: at 1000, advancing by
    // 5 sets the engine to 1005. The engine's time stands still between calls.
    m_clock = epochSeconds;
    Engine::SetEpochSeconds(epochSeconds);
}

void TestHost::AdvanceClock(uint64_t seconds) {
    SetClock(m_clock + seconds);
}
