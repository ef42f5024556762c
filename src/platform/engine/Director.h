// The engine's heart: the one running scene, the view, the frame loop's settings and the services that nodes
// and listeners reach (scheduler, event dispatcher, render queue).
//
// A host drives it:
//
//     auto& director = Engine::Director::Get();
//     director.SetView(std::make_unique<Engine::GLView>("Quillory", frameSize));
//     ...application launches, runs a scene...
//     while (!director.Ended()) {
//         ...dispatch input through director.Events()...
//         if (director.DrawFrame(dt))
//             ...swap buffers...
//     }
//     director.Purge();
//
// `DrawFrame` does nothing while the animation is stopped (the application is in the background): no update,
// no drawing. The frame rate is the host's business; it reads `AnimationInterval` to pace itself.
//
// Process-wide, main thread only.
#pragma once

#include "platform/engine/Events.h"
#include "platform/engine/GLView.h"
#include "platform/engine/Node.h"
#include "platform/engine/Renderer.h"
#include "platform/engine/Scheduler.h"

#include <cstdint>
#include <memory>

namespace Engine {

class Director {
public:
    static Director& Get();

    GLView* View() const { return m_view.get(); }
    void SetView(std::unique_ptr<GLView> view) { m_view = std::move(view); }

    void SetAnimationInterval(double seconds) { m_interval = seconds; }
    double AnimationInterval() const { return m_interval; }
    void StartAnimation() { m_animating = true; }
    void StopAnimation() { m_animating = false; }
    bool IsAnimating() const { return m_animating; }

    void SetDisplayStats(bool shown) { m_displayStats = shown; }
    bool DisplayStats() const { return m_displayStats; }

    /// Replaces the running scene; the old one is destroyed.
    void RunWithScene(std::unique_ptr<Scene> scene);
    Scene* RunningScene() const { return m_scene.get(); }

    Scheduler& GetScheduler() { return m_scheduler; }
    EventDispatcher& Events() { return m_events; }
    Renderer& GetRenderer() { return m_renderer; }

    /// The frame area the design resolution covers; a full-frame rectangle of zero size without a view.
    Viewport DefaultViewport() const;

    /// One frame: the scheduler's callbacks with dt, then the scene's drawing into the current GL context.
    /// Returns whether anything was drawn (false while the animation is stopped or there is no scene).
    bool DrawFrame(double dt);
    uint64_t FrameCount() const { return m_frames; }

    /// Asks the host to end the loop.
    void End() { m_ended = true; }
    bool Ended() const { return m_ended; }

    /// Destroys the scene, then forgets listeners, callbacks and the view: the state of a fresh process.
    void Purge();

private:
    Director() = default;
    ~Director() { m_scene.reset(); } // nodes reach the scheduler as they go, so the scene leaves first

    std::unique_ptr<GLView> m_view;
    std::unique_ptr<Scene> m_scene;
    Scheduler m_scheduler;
    EventDispatcher m_events;
    Renderer m_renderer;
    double m_interval = 1.0 / 60.0;
    uint64_t m_frames = 0;
    bool m_animating = true;
    bool m_displayStats = false;
    bool m_ended = false;
};

} // namespace Engine
