// The one scene of the game: the batching renderer and the root of the UI tree, `MainGame`.
//
//     SceneDirector::UseSceneMaker(GameScene::Make);   // what the director enters unless told otherwise
//
// Entering opens the main game object, which starts the game. Each frame's time, scaled by `g_timeScale`, is
// simulated in fixed steps of 1/120 s; what is left over waits for the next frame. A step may ask for a time
// scale (slow motion) that applies to the next step only. The frame is then drawn through the UI camera moved by
// the screen shake, with the same fog and light values every frame; a drawable that needs others sets its own
// and these come back with the next frame.
//
// Made by the scene director and owned by it; lives as long as the process. Main (GL) thread only.
#pragma once

#include "app/MainGame.h"
#include "core/scene/IScene.h"
#include "core/system/FrameTime.h"
#include "render/draw/Renderer.h"

#include <memory>

class GameScene : public IScene {
public:
    static constexpr int kIndexCapacity = 131072;
    static constexpr float kStep = kSimulationStep;

    GameScene();
    ~GameScene() override;
    GameScene(const GameScene&) = delete;
    GameScene& operator=(const GameScene&) = delete;

    static std::unique_ptr<IScene> Make();

    void SceneEnter() override;
    void SceneExit() override {}
    void SceneInput() override;
    void SceneFrame(double dt) override;
    void SceneRender() override;

    /// Runs as many whole steps as the time left over and `dt` make.
    void Simulate(float dt);

    MainGame& Root() { return m_root; }
    Renderer& GetRenderer() { return m_renderer; }
    float SceneTime() const { return m_time; }
    float Remainder() const { return m_remainder; }

private:
    void SetFrameUniforms();

    Renderer m_renderer;
    MainGame m_root;
    float m_time = 0;
    float m_remainder = 0;
};
