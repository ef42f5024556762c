/*
 * Runs one frame at a time: the scheduler's callbacks first, then clearing and drawing the scene
 * if it is still there.
 */
#include "platform/engine/Director.h"

#include <GLES2/gl2.h>

namespace Engine {

Director& Director::Get() {
    static Director director;
    return director;
}

void Director::RunWithScene(std::unique_ptr<Scene> scene) {
    // The old scene is destroyed only once the new one is in place, so code run by its destructor
    // finds the new scene running.
    std::unique_ptr<Scene> old = std::move(m_scene);
    m_scene = std::move(scene);
    old.reset();
}

Viewport Director::DefaultViewport() const {
    if (!m_view)
        return {};
    return m_view->DesignViewport();
}

bool Director::DrawFrame(double dt) {
    if (!m_animating || !m_scene)
        return false;
    m_scheduler.Update(static_cast<float>(dt));
    if (!m_scene) // a callback may have ended the scene
        return false;
    const Viewport area = DefaultViewport();
    glViewport(area.x, area.y, area.width, area.height);
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    // `glClear` obeys the write masks, so a mask left closed by earlier drawing would keep old
    // depth or stencil values.
    glDepthMask(GL_TRUE);
    glStencilMask(0xff);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    m_scene->Render(m_renderer);
    ++m_frames;
    return true;
}

void Director::Purge() {
    m_scene.reset();
    m_scheduler.Clear();
    m_events.RemoveAll();
    m_view.reset();
    m_interval = 1.0 / 60.0;
    m_frames = 0;
    m_animating = true;
    m_displayStats = false;
    m_ended = false;
}

} // namespace Engine
