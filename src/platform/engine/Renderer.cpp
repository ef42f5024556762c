#include "platform/engine/Renderer.h"

#include <algorithm>

namespace Engine {

void Renderer::AddCommand(CustomCommand* command) {
    if (command)
        m_queue.push_back(command);
}

void Renderer::Render() {
    m_running.clear();
    m_running.swap(m_queue); // a command may queue another; that one waits for the next pass
    const auto byZ = [](const CustomCommand* a, const CustomCommand* b) { return a->globalZ < b->globalZ; };
    // A queue already in order, as it mostly is, needs no sort (which would take a buffer each time).
    if (!std::is_sorted(m_running.begin(), m_running.end(), byZ))
        std::stable_sort(m_running.begin(), m_running.end(), byZ);
    for (CustomCommand* command : m_running)
        if (command->func)
            command->func();
}

} // namespace Engine
