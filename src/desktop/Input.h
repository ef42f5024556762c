// Turns SDL's input events into the engine's.
//
// The game's screens read only the touch device, so the left mouse button is a finger: pressing it starts a
// touch, dragging moves it and releasing ends it. Every mouse event also goes to the engine as a mouse event,
// and keys go to the keyboard listeners with SDL's scancode as the key code. Real touch screens give one touch
// per finger, told apart by the screen and the finger (SDL numbers the fingers of each screen apart), and the
// mouse events SDL makes up from them are left out. Positions reach the engine in drawable pixels, origin top left.
//
// SDL gives a button event the pointer's last position that it saw move, which is stale when the window came or
// moved under a pointer that rests: a click there would land where the pointer once was. On X the host therefore
// asks for the window system's own events (`SDL_SYSWMEVENT`), and a press or release takes its position from the
// X button event that SDL's event follows.
//
// A touch lives from its start to its end or cancellation at one address, as the engine promises listeners.
// When the window loses the focus in the middle of a drag, the touches are cancelled. Main thread only.
#pragma once

#include "platform/engine/Events.h"

#include <SDL.h>

#include <map>
#include <memory>
#include <optional>
#include <utility>

namespace Desktop {

class InputBridge {
public:
    /// `scaleX`, `scaleY`: drawable pixels per window point.
    InputBridge(Engine::EventDispatcher& events, float scaleX, float scaleY)
        : m_events(events), m_scaleX(scaleX), m_scaleY(scaleY) {}

    /// Dispatches what the event means for the game; false for events that are not input.
    bool Handle(const SDL_Event& event, int drawableWidth, int drawableHeight);
    /// Cancels every touch still down.
    void CancelTouches();

private:
    void Mouse(Engine::MouseEventKind kind, int button, float x, float y, float scrollX, float scrollY);
    using FingerKey = std::pair<SDL_TouchID, SDL_FingerID>;
    void Finger(Engine::TouchPhase phase, FingerKey key, Engine::Point location);
    void MouseFinger(Engine::TouchPhase phase, Engine::Point location);
    Engine::Point Pixels(int x, int y) const { return {x * m_scaleX, y * m_scaleY}; }

    Engine::EventDispatcher& m_events;
    float m_scaleX;
    float m_scaleY;
    Engine::Point m_pointer;
    std::optional<Engine::Point> m_buttonAt; // where the window system's button event put the press or release
    std::unique_ptr<Engine::Touch> m_mouseTouch;
    std::map<FingerKey, std::unique_ptr<Engine::Touch>> m_fingers;
    int m_nextTouchId = 1;
};

} // namespace Desktop
