// Input and notification events, and the dispatcher that hands them to listeners.
//
// A host turns what its window system reports into these events and dispatches them on the main thread,
// before the frame's update. Listeners register with a fixed priority (lower runs first, equal priorities in
// registration order) and are removed by the id `Add` returns.
//
//     dispatcher.AddTouchListener(1, {.began = [](const TouchList& touches) { ... }});
//     dispatcher.DispatchTouches(TouchPhase::Began, touches);
//
// A `Touch` is one finger for as long as it stays down: the host keeps the object alive and at the same
// address from the touch's start to its end or cancellation, so that listeners may tell fingers apart by
// pointer. Locations are frame pixels with the origin at the top left; the view converts them.
//
// Main thread only. The dispatcher does not own the touches or events it passes on.
#pragma once

#include "platform/engine/GLView.h"

#include <functional>
#include <string>
#include <vector>

namespace Engine {

struct Touch {
    int id = 0;
    Point location; // frame pixels, origin top left
};
using TouchList = std::vector<Touch*>;

enum class TouchPhase { Began, Moved, Ended, Cancelled };

enum class EventType { Touch, Keyboard, Mouse, Custom };

struct Event {
    explicit Event(EventType kind) : type(kind) {}
    virtual ~Event() = default;
    EventType type;
};

enum class MouseEventKind { Down, Up, Move, Scroll };

struct MouseEvent : Event {
    MouseEvent() : Event(EventType::Mouse) {}
    MouseEventKind kind = MouseEventKind::Move;
    int button = 0; // 0 left, 1 right, 2 middle, more for other buttons
    Point location; // frame pixels, origin top left
    float scrollX = 0.0f;
    float scrollY = 0.0f;
};

struct TouchListener {
    std::function<void(const TouchList&)> began{}, moved{}, ended{}, cancelled{};
};

struct KeyboardListener {
    std::function<void(int keyCode)> pressed{}, released{};
};

/// The mouse callbacks get the event as an `Event*` that may be null or of another type: they check.
struct MouseListener {
    std::function<void(Event*)> down{}, up{}, move{}, scroll{};
};

class EventDispatcher {
public:
    using ListenerId = int;

    ListenerId AddTouchListener(int priority, TouchListener listener);
    ListenerId AddKeyboardListener(int priority, KeyboardListener listener);
    ListenerId AddMouseListener(int priority, MouseListener listener);
    ListenerId AddCustomListener(std::string name, int priority, std::function<void()> listener);
    void Remove(ListenerId id);
    void RemoveAll();

    void DispatchTouches(TouchPhase phase, const TouchList& touches);
    void DispatchKey(bool pressed, int keyCode);
    void DispatchMouse(MouseEvent& event);
    void DispatchCustom(const std::string& name);

private:
    // Every member has an initialiser, so an entry is written with only the fields its kind uses.
    struct Entry {
        ListenerId id = 0;
        int priority = 0;
        EventType type = EventType::Custom;
        std::string name{};
        TouchListener touch{};
        KeyboardListener keyboard{};
        MouseListener mouse{};
        std::function<void()> custom{};
    };
    ListenerId Insert(Entry entry);
    template <class Call>
    void Each(EventType type, const Call& call);

    std::vector<Entry> m_entries;
    ListenerId m_nextId = 1;
};

} // namespace Engine
