#include "app/RootScene.h"

#include "app/InputListeners.h"
#include "app/NativeCallbacks.h"
#include "app/SceneDirector.h"
#include "core/BuildSettings.h"
#include "core/io/PackKey.h"
#include "core/math/Camera.h"
#include "core/resources/ResourceLoader.h"
#include "core/resources/Resources.h"
#include "core/services/GameCenter.h"
#include "core/sound/Sound.h"
#include "game/theme/Theme.h"
#include "platform/engine/Director.h"
#include "render/device/Graphics.h"
#include "render/model/ImageMakers.h"
#include "render/model/ModelMaker.h"
#include "render/text/FontMaker.h"

TouchMap touchMap;

namespace {

constexpr float kCameraFov = 60.0f;
constexpr float kCameraAspect = 0.5f;
constexpr float kCameraNearOfViewDepth = 0.25f; // the near plane at a quarter of the view depth
constexpr float kCameraFar = 5000.0f;
constexpr int kTouchMapCapacity = 32;
constexpr int kListenerPriority = 1;

constexpr char kSoundBase[] = "sound/";
constexpr char kSoundUpdateKey[] = "Sound::UpdateSystem";

// The GL context was made anew: the device rebuilds its programs and buffers, then the textures come back from
// their files.
void OnRendererRecreated() {
    if (Graphics* graphics = Graphics::Ref())
        graphics->Restore();
    ReloadTextures();
}

// The resource loader makes what the scripts name through these; raw bytes it makes itself.
void RegisterResourceMakers() {
    RegisterImageMakers();
    RegisterModelMaker();
    ResourceMakers::Register("font", std::make_unique<FontMaker>());
}

// The sound engine reads its banks and music from the pack through a reader of its own, with the same key.
void StartSound() {
    MakePackKey(BuildSettings::kPackTable, g_resKey);
    const FileName pack = GetResourcePath(kResourcePack);
    Sound::InitializeSystem(kSoundBase, pack.c_str(), g_resKey.Data(), g_resKey.Count());
}

} // namespace

RootScene::RootScene() = default;

// The director lives as long as the layer that drives it; a host that starts the game again makes a new one.
// The pictures, fonts and models go with it while their GL context is still current: a game started again in
// the same process has a new context, and would otherwise find the old ones registered and draw nothing.
RootScene::~RootScene() {
    Engine::Director::Get().GetScheduler().Unschedule(this, kSoundUpdateKey);
    Sound::FinalizeSystem();
    delete gDirector;
    gDirector = nullptr;
    Theme::UnloadTheme();
    Singleton<Resources>::GetInstance()->Purge();
}

std::unique_ptr<RootScene> RootScene::Create() {
    auto layer = std::make_unique<RootScene>();
    if (!layer->Init())
        return nullptr;
    return layer;
}

std::unique_ptr<Engine::Scene> RootScene::CreateScene() {
    auto scene = std::make_unique<Engine::Scene>();
    scene->AddChild(Create());
    return scene;
}

// The engine's camera is there so that the engine sees the layer through a user camera; its own
// projection is cancelled by its inverse, so the game's matrices reach the screen as the game set them.
void RootScene::InstallCamera() {
    auto camera =
        Engine::Camera::CreatePerspective(kCameraFov, kCameraAspect, gViewDepth * kCameraNearOfViewDepth, kCameraFar);
    Engine::Mat4 inverse;
    if (Engine::Invert(camera->Projection(), inverse))
        camera->SetAdditionalProjection(inverse);
    camera->SetClearsBackground(false);
    camera->SetCameraFlag(Engine::CameraFlag::User1);
    camera->SetPosition(0, 0, 0);
    AddChild(std::move(camera));
    SetCameraMask(Engine::CameraFlag::User1, true);
}

bool RootScene::Init() {
    if (!Layer::Init())
        return false;
    TovGameCenter::GetInstance();
    RegisterResourceMakers();
    StartSound();

    Engine::Director& engine = Engine::Director::Get();
    Engine::GLView* view = engine.View();
    const Engine::Size frame = view->FrameSize();
    view->SetDesignResolution(frame, Engine::ResolutionPolicy::ExactFit);
    Graphics::SetDisplaySize(static_cast<int>(frame.width), static_cast<int>(frame.height));
    InstallCamera();

    gDirector = new SceneDirector();
    gDirector->SceneEnter();
    gDirector->SceneFrame(0);
    m_command.func = [] { gDirector->SceneRender(); };

    engine.Events().AddCustomListener(kRendererRecreated, kListenerPriority, OnRendererRecreated);
    touchMap.Clear(kTouchMapCapacity);
    RegisterInputListeners(engine.Events());
    InstallNativeCallbacks();
    engine.GetScheduler().Schedule(this, kSoundUpdateKey, [](float dt) { Sound::UpdateSystem(dt); });
    ScheduleUpdate();
    return true;
}

void RootScene::Update(float dt) {
    Layer::Update(dt);
    gDirector->SceneFrame(dt);
}

void RootScene::Draw(Engine::Renderer& renderer, const Engine::Mat4& transform, uint32_t flags) {
    Layer::Draw(renderer, transform, flags);
    renderer.AddCommand(&m_command);
}

void RootScene::MenuCloseCallback() {
    Engine::Director::Get().End();
}
