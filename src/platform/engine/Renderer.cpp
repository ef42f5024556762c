#include "platform/engine/Renderer.h"

#include <algorithm>

namespace Engine {

void Renderer::AddCommand(CustomCommand* command) {
    if (command)
        m_queue.push_back(command);
}

void Renderer::Render() {
    std::vector<CustomCommand*> queue;
    queue.swap(m_queue); // a command may queue another; that one waits for the next pass
    std::stable_sort(queue.begin(), queue.end(),
                     [](const CustomCommand* a, const CustomCommand* b) { return a->globalZ < b->globalZ; });
    for (CustomCommand* command : queue)
        if (command->func)
            command->func();
}

} // namespace Engine
