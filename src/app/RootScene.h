// The scene host: the engine layer that starts the game and runs it every frame.
//
// `init` builds the resource-pack key, starts the sound system, fixes the display size, installs the engine
// camera, creates the scene director and enters the game, then registers the input listeners (which write
// the input devices and let the director handle each change) and schedules the per-frame updates. Every frame
// `update` advances the director and `draw` queues one custom command that draws the game.
//
// Owned by the engine scene that `CreateScene` makes; main (GL) thread only.
#pragma once

#include "app/TouchMap.h"
#include "platform/engine/Node.h"

#include <memory>

class RootScene : public Engine::Layer {
public:
    RootScene();
    ~RootScene() override;

    /// A started layer, or null when `Init` failed.
    static std::unique_ptr<RootScene> Create();
    /// An engine scene holding a new `RootScene`; a scene without it when that failed to start.
    static std::unique_ptr<Engine::Scene> CreateScene();

    bool Init() override;
    void Update(float dt) override;
    void Draw(Engine::Renderer& renderer, const Engine::Mat4& transform, uint32_t flags) override;

    /// Ends the engine's loop.
    void MenuCloseCallback();

private:
    void InstallCamera();

    Engine::CustomCommand m_command;
};

/// The engine's event after the GL context was lost and made again.
inline constexpr const char* kRendererRecreated = "event_renderer_recreated";

/// Maps the engine's touches to touch slots.
extern TouchMap touchMap;
