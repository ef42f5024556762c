#include "app/SceneDirector.h"

#include "app/GameScene.h"
#include "core/input/InputDevice.h"
#include "core/math/Camera.h"
#include "core/resources/ResourceLoader.h"
#include "core/resources/Resources.h"
#include "core/scene/SceneGlobals.h"
#include "core/services/Analytics.h"
#include "core/sound/Sound.h"
#include "core/sound/SoundIds.h"
#include "core/system/FrameTime.h"
#include "core/system/QELPlatform.h"
#include "core/system/RNG.h"
#include "game/analytics/GameEvents.h"
#include "game/save/SaveFiles.h"
#include "game/save/SaveState.h"
#include "render/device/Graphics.h"

#include <utility>

SceneDirector* gDirector = nullptr;

namespace {

constexpr uint32_t kSeedWords = 32;
// Away for longer than this (seconds), the game counts the trip as a new visit.
constexpr uint64_t kLongAbsence = 120;
constexpr float kDesignHeight = 1024.0f;
constexpr int kSuspendProperties = Property::Session | Property::SessionLevels | Property::Progress |
                                   Property::SessionRunTime | Property::Tutorial | Property::Ads;
constexpr int kResumeProperties = Property::Session;

SceneDirector::SceneMaker g_defaultMaker = GameScene::Make;

void SeedGenerators() {
    uint32_t words[3][kSeedWords];
    for (auto& set : words)
        for (uint32_t& word : set)
            word = QELPlatform::GetRandom();
    gRng.SetKey(words[0], kSeedWords);
    gRngPrize.SetKey(words[1], kSeedWords);
    gRngFast.SetKey(words[2], kSeedWords);
}

// The UI camera sees the whole display, with 1024 world units from top to bottom.
void SetUpUICamera() {
    const auto width = static_cast<float>(Graphics::GetDisplayWidth());
    const auto height = static_cast<float>(Graphics::GetDisplayHeight());
    gUICam.Initialize(width, height, height / kDesignHeight, gViewDepth);
    gUICam.SetPos({0, 0, -gViewDepth});
}

// What the loading screen needs before it can show: its own pictures and the scripts of the packed sheets.
void LoadStartupResources() {
    Singleton<Resources>::GetInstance();
    XMLParser& xml = GetResourceXML();
    ResourceScript script;
    script.AddNode(xml.FindNode(L"Resources/Startup"));
    script.AddNode(xml.FindNode(L"Resources/LoadXML"));
    LoadResources(script);
}

// The engine renders a posted event only in its next update; this one must sound before the app goes quiet.
void PostNow(uint32_t eventId) {
    Sound::PostEvent(eventId);
    Sound::UpdateSystem(0);
}

} // namespace

void SceneDirector::UseSceneMaker(SceneMaker maker) {
    g_defaultMaker = maker;
}

SceneDirector::SceneDirector(SceneMaker maker) : m_maker(maker ? maker : g_defaultMaker) {
    InputDevicePool* pool = InputDevicePool::GetInstance();
    DEVICE::pTouch = pool->GetDevice("touch");
    DEVICE::pMouse = pool->GetDevice("mouse");
    DEVICE::pKeyboard = pool->GetDevice("keyboard");
    LoadGameData();
}

SceneDirector::~SceneDirector() = default;

void SceneDirector::SceneEnter() {
    SeedGenerators();
    SetUpUICamera();
    LoadStartupResources();
    Sound::LoadBank(SoundBank::Init);
    Sound::LoadBank(SoundBank::Main);
    if (m_maker)
        m_scene = m_maker();
    if (m_scene) {
        m_scene->SceneEnter();
        m_scene->SceneFrame(0);
    }
}

void SceneDirector::SceneExit() {
    if (m_scene)
        m_scene->SceneExit();
}

void SceneDirector::SceneInput() {
    if (m_scene)
        m_scene->SceneInput();
}

void SceneDirector::SceneFrame(double dt) {
    if (m_scene)
        m_scene->SceneFrame(dt > kLongestSceneFrame ? 0.0 : dt);
}

void SceneDirector::SceneRender() {
    if (m_scene)
        m_scene->SceneRender();
}

void SceneDirector::Disable() {
    if (IsGamePaused())
        return;
    PauseGame(true);
    SceneFrame(0);
}

void SceneDirector::Enable() {
    if (IsGamePaused())
        PauseGame(false);
}

void SceneDirector::Suspend() {
    UserData user = GetState().GetUserData();
    user.UpdateRunTime();
    GetState().SetUserData(user);
    ++SessionStats::suspendCount;

    Analytics::Event event = CreateEvent("Suspend", kSuspendProperties);
    Analytics::LogEvent(event);
    if ((user.flagsB & kFirstSuspendLogged) == 0) {
        event.SetName("Suspend_First");
        Analytics::LogEvent(event);
        user.flagsB |= kFirstSuspendLogged;
        GetState().SetUserData(user);
    }
    SaveGameData();
    if (!IsGamePaused())
        PauseGame(true);
    PostNow(Sfx::ToBackground);
    Sound::Suspend();
}

void SceneDirector::Resume() {
    // The time away is not play time: the clock of the record starts again from now.
    UserData user = GetState().GetUserData();
    const uint64_t now = QELPlatform::GetEpochTime();
    const uint64_t lastSeen = user.lastSeenTime;
    user.lastSeenTime = static_cast<uint32_t>(now);
    GetState().SetUserData(user);
    SaveGameData();
    const uint64_t away = now > lastSeen ? now - lastSeen : 0;
    if (away > kLongAbsence)
        gCurrSuspendCount = static_cast<int32_t>(SessionStats::suspendCount);
    Analytics::Event event = CreateEvent("Resume", kResumeProperties);
    event.AddParam("AppSuspendTime", static_cast<int>(away));
    Analytics::LogEvent(event);

    if (IsGamePaused())
        PauseGame(false);
    Sound::Resume();
    PostNow(Sfx::ToForeground);
    // Every drawable writes its vertices again: what the buffers held may be gone with the GL context.
    for (VertexBuffer* buffer : {VB::pMenuVB, VB::pGameVB, VB::pMeshVB})
        if (buffer)
            buffer->ResetStream();
}
