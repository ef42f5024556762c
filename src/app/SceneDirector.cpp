#include "app/SceneDirector.h"

#include <utility>

SceneDirector* gDirector = nullptr;

SceneDirector::SceneDirector(SceneMaker maker) : m_maker(maker) {}

SceneDirector::~SceneDirector() = default;

void SceneDirector::SceneEnter() {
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

void SceneDirector::Disable() {}

void SceneDirector::Enable() {}

void SceneDirector::Suspend() {}

void SceneDirector::Resume() {}
