// The engine's render queue: nodes queue commands while the scene is visited, and the queue runs them once the
// visit is over, in the order of their global z (equal z in queue order).
//
// The game draws through one `CustomCommand` whose function does all of its own GL work. A command is borrowed:
// whoever queues it keeps it alive until `Render` has run. Once the queue has grown to a frame's commands,
// queuing and running them allocates nothing. Main thread only.
#pragma once

#include <functional>
#include <vector>

namespace Engine {

struct CustomCommand {
    std::function<void()> func;
    float globalZ = 0.0f;
};

class Renderer {
public:
    void AddCommand(CustomCommand* command);
    /// Runs the queued commands and empties the queue.
    void Render();
    std::size_t QueuedCount() const { return m_queue.size(); }

private:
    std::vector<CustomCommand*> m_queue;
    std::vector<CustomCommand*> m_running; // the pass under way; its storage is kept for the next
};

} // namespace Engine
