/*
 * Drives the UI tree through input, simulation and drawing. `SceneFrame` scales the frame's time,
 * hands it to the fixed-step loop and then gives the tree its once-a-frame call, however many
 * steps ran. `SceneRender` sets camera and uniforms, lets the tree draw into the renderer, then
 * renders and clears it. `m_remainder` links one frame to the next.
 */
#include "app/GameScene.h"

#include "core/math/Camera.h"
#include "core/resources/Resources.h"
#include "core/system/FrameTime.h"
#include "game/anim/AnimHelpers.h"
#include "render/device/Texture.h"
#include "render/ui/ViewArea.h"

namespace {

// Fog starts so far away that nothing of the flat UI is ever in it; the lit pieces set their own light.
constexpr float kFogMin = 3900;
constexpr float kFogMax = 4000;
constexpr float kFogPower = 2;
constexpr wchar_t kReflectionMap[] = L"avatar_reflect"; // by its stored name: no conversion each frame

} // namespace

GameScene::GameScene() : m_renderer(kIndexCapacity) {}

GameScene::~GameScene() = default;

std::unique_ptr<IScene> GameScene::Make() {
    return std::make_unique<GameScene>();
}

void GameScene::SceneEnter() {
    m_time = 0;
    m_remainder = 0;
    m_root.Open(nullptr);
}

void GameScene::SceneInput() {
    m_root.ProcessInput();
}

void GameScene::SceneFrame(double dt) {
    const auto t = static_cast<float>(g_timeScale * dt);
    m_time += t;
    Simulate(t);
    m_root.FrameAll();
}

void GameScene::Simulate(float dt) {
    m_remainder += dt;
    // From an empty remainder, a `dt` of 0.02 s runs two steps (0.0167 s) and leaves about 0.0033
    // s. A shorter `dt` may run none.
    while (m_remainder >= kStep) {
        m_remainder -= kStep;
        // The next scale returns to 1 before the step runs, so a request for slow motion lasts one
        // step unless it is made again. A request of 0.5 makes the following step 1/240 s long,
        // while the remainder still pays a whole `kStep`; the game therefore slows down instead of
        // running more steps.
        NextFrameTimeScale(1);
        const float step = GetFrameTimeScale() * kStep;
        AddGlobalTime(step);
        m_root.SimulateAll(step);
        ChangeFrameTimeScale();
    }
}

void GameScene::SetFrameUniforms() {
    UniformData& u = m_renderer.uniforms;
    const float zero = 0;
    const Vec3 none{0, 0, 0};
    const Vec3 white{1, 1, 1};
    u.SetUniform("u_fogMin", kFogMin);
    u.SetUniform("u_fogMax", kFogMax);
    // The view's height scaled from the view depth to the fog's far end: with a depth of 2000, a
    // view 1024 high gives 2048.
    u.SetUniform("u_fogHeight", kFogMax / gViewDepth * (gMaxPos.y - gMinPos.y));
    u.SetUniform("u_fogTop", white);
    u.SetUniform("u_fogBottom", white);
    u.SetUniform("u_fogPower", kFogPower);
    u.SetUniform("u_dodgeMult", zero);
    u.SetUniform("u_lightDir", Vec3{0, 0, 1});
    u.SetUniform("u_lightPos", none);
    u.SetUniform("u_lightRange", Vec2{0, 0});
    u.SetUniform("u_lightAmbient", none);
    u.SetUniform("u_lightDiffuse", none);
    u.SetUniform("u_lightSpecular", none);
    u.SetUniform("u_specPower", zero);
    u.SetUniform("u_specOpacity", zero);
    u.SetUniform("u_reflectOpacity", zero);
    u.SetUniform("u_reflectMatrix", QEL::Transform());
    // Made by the loading screen once the art is in; before that the coins have nothing to reflect.
    if (auto* cube = dynamic_cast<ITexture*>(Singleton<Resources>::GetInstance()->Get(kReflectionMap)))
        u.SetUniform("u_cubeMap", cube);
}

void GameScene::SceneRender() {
    QEL::Transform eye = gUICam.GetTransform();
    // The shake moves a copy, so it never builds up in `gUICam`.
    eye.SetTranslation(eye.GetTranslation() + GetShakeOffset());
    m_renderer.SetTransform(TT_VIEW, eye.GetInverse());
    m_renderer.SetTransform(TT_PROJECTION, gUICam.GetProjTransform());
    m_renderer.SetDepthTest(DT_OFF);
    // Set before the tree draws, so that a drawable's own values come later and win.
    SetFrameUniforms();
    m_root.RenderAll(m_renderer);
    m_renderer.Render();
    m_renderer.Clear();
}
