// The scene director stands between the scene host that the engine drives and the one game scene.
//
//     gDirector = new SceneDirector();   // the scene host does this once, after the sound system is up
//     gDirector->SceneEnter();           // seeds, cameras, start-up resources, then the game scene
//     gDirector->SceneFrame(dt);         // every frame; a stall of more than a quarter second counts as 0
//     gDirector->Suspend(); ... gDirector->Resume();   // the app leaves for the background and comes back
//
// The director owns its scene. Which scene `SceneEnter` creates is given by a scene maker: the one passed to
// the constructor, else the one set with `UseSceneMaker`, which is the game's scene until a test sets another
// (null: no scene at all). A test gives a maker of its own to watch what the director passes on.
//
// There is one director, `gDirector`, made by the scene host and destroyed with it. Main thread only.
#pragma once

#include "core/scene/IScene.h"

#include <memory>

class SceneDirector {
public:
    using SceneMaker = std::unique_ptr<IScene> (*)();

    explicit SceneDirector(SceneMaker maker = nullptr);
    /// The maker of directors made from now on without one of their own.
    static void UseSceneMaker(SceneMaker maker);
    ~SceneDirector();
    SceneDirector(const SceneDirector&) = delete;
    SceneDirector& operator=(const SceneDirector&) = delete;

    void SceneEnter();
    void SceneExit();
    void SceneInput();
    void SceneFrame(double dt);
    void SceneRender();

    void Disable();
    void Enable();
    void Suspend();
    void Resume();

    // Answers to the phone's side that this game does not act on.
    void AddSession() {}
    void UserImage(int /*image*/) {}
    void MessageResponse(int /*message*/, int /*response*/) {}

    IScene* Scene() const { return m_scene.get(); }

private:
    SceneMaker m_maker;
    std::unique_ptr<IScene> m_scene;
};

/// A frame longer than this (seconds) is passed to the scene as 0: a stall does not advance the game.
inline constexpr double kLongestSceneFrame = 0.25;

extern SceneDirector* gDirector;
