/*
 * Keeps listeners of every type in one vector sorted by priority. Each dispatch method walks the
 * entries of its own type through `Each` and picks the callback that fits the event.
 */
#include "platform/engine/Events.h"

#include <algorithm>
#include <utility>

namespace Engine {

EventDispatcher::ListenerId EventDispatcher::Insert(Entry entry) {
    // Ids count up and are not reused, so an old id cannot find a newer listener.
    entry.id = m_nextId++;
    // `upper_bound` lands behind entries of equal priority, which keeps registration order: a new
    // 1 among 1, 1, 5 goes in just before the 5.
    const auto after = std::upper_bound(m_entries.begin(), m_entries.end(), entry.priority,
                                        [](int priority, const Entry& e) { return priority < e.priority; });
    const ListenerId id = entry.id;
    m_entries.insert(after, std::move(entry));
    return id;
}

EventDispatcher::ListenerId EventDispatcher::AddTouchListener(int priority, TouchListener listener) {
    return Insert({.priority = priority, .type = EventType::Touch, .touch = std::move(listener)});
}

EventDispatcher::ListenerId EventDispatcher::AddKeyboardListener(int priority, KeyboardListener listener) {
    return Insert({.priority = priority, .type = EventType::Keyboard, .keyboard = std::move(listener)});
}

EventDispatcher::ListenerId EventDispatcher::AddMouseListener(int priority, MouseListener listener) {
    return Insert({.priority = priority, .type = EventType::Mouse, .mouse = std::move(listener)});
}

EventDispatcher::ListenerId EventDispatcher::AddCustomListener(std::string name, int priority,
                                                               std::function<void()> listener) {
    return Insert(
        {.priority = priority, .type = EventType::Custom, .name = std::move(name), .custom = std::move(listener)});
}

void EventDispatcher::Remove(ListenerId id) {
    // An id that is unknown or already removed changes nothing.
    std::erase_if(m_entries, [id](const Entry& e) { return e.id == id; });
}

void EventDispatcher::RemoveAll() {
    m_entries.clear();
}

// A listener may add or remove listeners while it runs, so the walk goes over the ids present when the
// event started and looks each one up again.
template <class Call>
void EventDispatcher::Each(EventType type, const Call& call) {
    // A listener added during the event is not in this list and waits for the next one; a listener
    // removed before its turn is no longer found and is skipped. The ids follow the vector's
    // order, so priorities hold.
    std::vector<ListenerId> ids;
    for (const Entry& e : m_entries)
        if (e.type == type)
            ids.push_back(e.id);
    for (ListenerId id : ids) {
        const auto found =
            std::find_if(m_entries.begin(), m_entries.end(), [id](const Entry& e) { return e.id == id; });
        if (found != m_entries.end())
            call(*found);
    }
}

void EventDispatcher::DispatchTouches(TouchPhase phase, const TouchList& touches) {
    // Touch callbacks can thus count on at least one touch in the list.
    if (touches.empty())
        return;
    Each(EventType::Touch, [&](const Entry& e) {
        // The last branch takes what the tests leave over, which is `Cancelled`.
        const auto& callback = phase == TouchPhase::Began   ? e.touch.began
                               : phase == TouchPhase::Moved ? e.touch.moved
                               : phase == TouchPhase::Ended ? e.touch.ended
                                                            : e.touch.cancelled;
        // A listener may set only the callbacks it wants; calling an empty `std::function` would
        // throw.
        if (callback)
            callback(touches);
    });
}

void EventDispatcher::DispatchKey(bool pressed, int keyCode) {
    Each(EventType::Keyboard, [&](const Entry& e) {
        const auto& callback = pressed ? e.keyboard.pressed : e.keyboard.released;
        if (callback)
            callback(keyCode);
    });
}

void EventDispatcher::DispatchMouse(MouseEvent& event) {
    // The listeners are given the address of the same event, so a change made by one is seen by
    // those after it.
    Each(EventType::Mouse, [&](const Entry& e) {
        const auto& callback = event.kind == MouseEventKind::Down   ? e.mouse.down
                               : event.kind == MouseEventKind::Up   ? e.mouse.up
                               : event.kind == MouseEventKind::Move ? e.mouse.move
                                                                    : e.mouse.scroll;
        if (callback)
            callback(&event);
    });
}

void EventDispatcher::DispatchCustom(const std::string& name) {
    // Every custom listener is visited and its name compared in full, so several may share a name
    // and run in priority order. A name nobody listens for does nothing.
    Each(EventType::Custom, [&](const Entry& e) {
        if (e.name == name && e.custom)
            e.custom();
    });
}

} // namespace Engine
