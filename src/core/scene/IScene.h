// What the scene director drives: one scene that the game enters once and then runs frame by frame.
//
// The director calls `SceneEnter` once at start-up, then for every frame `SceneInput` after each input event,
// `SceneFrame(dt)` with the frame's time in seconds, and `SceneRender` when the frame is drawn. `SceneExit` is
// the scene's way out; nothing in the game calls it, since the one scene lives as long as the process.
// Main (GL) thread only.
#pragma once

class IScene {
public:
    virtual ~IScene() = default;
    virtual void SceneEnter() = 0;
    virtual void SceneExit() = 0;
    virtual void SceneInput() = 0;
    virtual void SceneFrame(double dt) = 0;
    virtual void SceneRender() = 0;
};
