/*
 * Remembers the application constructed last, without owning it, and forgets it when that one is
 * destroyed.
 */
#include "platform/engine/Application.h"

namespace Engine {

namespace {
Application* g_instance = nullptr;
}

Application::Application() {
    g_instance = this;
}

Application::~Application() {
    if (g_instance == this)
        g_instance = nullptr;
}

Application* Application::Instance() {
    return g_instance;
}

} // namespace Engine
