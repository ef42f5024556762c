/*
 * Owns the one application object behind the host's init and exit calls, and carries the engine's
 * launch and lifecycle calls to the director, the graphics device and the scene director. Launch
 * builds from the bottom up: view, then device, then scene.
 */
#include "app/AppDelegate.h"

#include "app/AppEntry.h"
#include "app/RootScene.h"
#include "app/SceneDirector.h"
#include "platform/assets/Files.h"
#include "platform/assets/Log.h"
#include "platform/engine/Director.h"
#include "platform/engine/Memory.h"
#include "render/device/Graphics.h"

#include <memory>

namespace {

std::unique_ptr<AppDelegate> g_app;
// A frame at this rate covers two simulation steps of 1/120 s.
constexpr double kFrameInterval = 1.0 / 60.0;

} // namespace

extern "C" void quillory_app_init() {
    Assets::Log(Assets::LogPriority::Debug, "main", "quillory_app_init");
    Engine::GiveBackLargeBlocks();
    // Assignment alone would build the new application while the old one still lived, and two sets
    // of input devices would register under the same names.
    g_app.reset(); // the old application goes before the new one takes its place
    g_app = std::make_unique<AppDelegate>();
}

extern "C" void quillory_app_exit() {
    g_app.reset();
}

AppDelegate::AppDelegate() = default;

AppDelegate::~AppDelegate() = default;

Engine::ContextAttributes AppDelegate::GLContextAttributes() const {
    return {.red = 8, .green = 8, .blue = 8, .alpha = 8, .depth = 24, .stencil = 8};
}

bool AppDelegate::DidFinishLaunching() {
    Engine::Files& files = Engine::Files::Get();
    files.AddSearchPath("cube");
    files.AddSearchPath("shaders");

    Engine::Director& director = Engine::Director::Get();
    // A view that already exists is kept.
    if (!director.View())
        director.SetView(std::make_unique<Engine::GLView>("Quillory", Engine::Size{kDesignWidth, kDesignHeight}));
    director.SetDisplayStats(false);
    director.SetAnimationInterval(kFrameInterval);
    director.View()->SetDesignResolution({kDesignWidth, kDesignHeight}, Engine::ResolutionPolicy::NoBorder);
    // The device must exist before the game's screens: `MainGame` gets null stream buffers when
    // there is no `Graphics`.
    m_graphics = std::make_unique<Graphics>();
    m_graphics->Initialize();

    director.RunWithScene(RootScene::CreateScene());
    return true;
}

void AppDelegate::DidEnterBackground() {
    Engine::Director::Get().StopAnimation();
    if (gDirector)
        gDirector->Suspend();
}

void AppDelegate::WillEnterForeground() {
    Engine::Director::Get().StartAnimation();
    if (gDirector)
        gDirector->Resume();
}
