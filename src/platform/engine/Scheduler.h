// Callbacks that run once every frame, in the order they were scheduled.
//
//     scheduler.Schedule(this, "Sound::UpdateSystem", [](float dt) { ... });
//     scheduler.UnscheduleAll(this);   // when the owner goes away
//
// A key names a callback within its owner; scheduling the same owner and key again replaces the callback and
// keeps its place. Callbacks may schedule and unschedule while the frame runs: one added during `Update`
// first runs in the next frame, one removed does not run again. Once warmed up, a frame allocates nothing here
// beyond what the callbacks do. Main thread only; `Update` does not run inside itself.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace Engine {

class Scheduler {
public:
    using Callback = std::function<void(float dt)>;

    void Schedule(const void* owner, std::string key, Callback callback);
    void Unschedule(const void* owner, const std::string& key);
    void UnscheduleAll(const void* owner);
    void Clear() { m_entries.clear(); }
    bool IsScheduled(const void* owner, const std::string& key) const;

    void Update(float dt);

private:
    struct Entry {
        const void* owner;
        std::string key;
        Callback callback;
        unsigned serial;
    };
    std::vector<Entry> m_entries;
    std::vector<unsigned> m_serials; // the entries of the frame under way; its storage is kept
    unsigned m_nextSerial = 0;
};

} // namespace Engine
