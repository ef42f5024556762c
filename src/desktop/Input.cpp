/*
 * Turns SDL events into the engine's mouse, touch and key events. The left button is sent twice,
 * as a mouse event and then as a touch, while real fingers give touches alone. Handle sorts the
 * events, and MouseFinger and Finger keep each touch object alive from its Began to its Ended or
 * Cancelled. The last pointer place is kept between events because wheel events are sent with it.
 */
#include "desktop/Input.h"

#include <SDL_syswm.h>

namespace Desktop {

namespace {

// X's buttons 4 to 7 are the wheel's turns (up, down, left, right), which SDL gives as wheel events.
constexpr unsigned kFirstWheelButton = Button4;
constexpr unsigned kLastWheelButton = 7;

// SDL numbers its buttons 1 left, 2 middle, 3 right; the engine 0 left, 1 right, 2 middle.
int EngineButton(uint8_t sdlButton) {
    switch (sdlButton) {
    case SDL_BUTTON_LEFT: return 0;
    case SDL_BUTTON_RIGHT: return 1;
    case SDL_BUTTON_MIDDLE: return 2;
    // Further buttons keep SDL's number, so 4 stays 4.
    default: return sdlButton;
    }
}

} // namespace

void InputBridge::Mouse(Engine::MouseEventKind kind, int button, float x, float y, float scrollX, float scrollY) {
    Engine::MouseEvent event;
    event.kind = kind;
    event.button = button;
    event.location = {x, y};
    event.scrollX = scrollX;
    event.scrollY = scrollY;
    m_events.DispatchMouse(event);
}

void InputBridge::MouseFinger(Engine::TouchPhase phase, Engine::Point location) {
    if (phase == Engine::TouchPhase::Began) {
        if (m_mouseTouch) // a press we never saw the end of: end it first
            MouseFinger(Engine::TouchPhase::Ended, m_mouseTouch->location);
        // The mouse and the fingers draw ids from one counter, so two touches held at once have
        // different ids.
        m_mouseTouch = std::make_unique<Engine::Touch>(Engine::Touch{m_nextTouchId++, location});
    }
    // A move or an end with no touch under way stops here, for example the button's release after
    // CancelTouches has already ended the press.
    if (!m_mouseTouch)
        return;
    m_mouseTouch->location = location;
    // The engine gets a bare pointer to a touch owned here, so the object is released only after
    // the dispatch of its last phase.
    m_events.DispatchTouches(phase, {m_mouseTouch.get()});
    if (phase == Engine::TouchPhase::Ended || phase == Engine::TouchPhase::Cancelled)
        m_mouseTouch.reset();
}

void InputBridge::Finger(Engine::TouchPhase phase, FingerKey key, Engine::Point location) {
    auto found = m_fingers.find(key);
    if (phase == Engine::TouchPhase::Began) {
        if (found != m_fingers.end()) // a finger whose lift we never saw: end it first
            Finger(Engine::TouchPhase::Ended, key, found->second->location);
        auto touch = std::make_unique<Engine::Touch>(Engine::Touch{m_nextTouchId++, location});
        // The nested Ended call above erased the old entry and left `found` invalid; emplace sets
        // it again. Were the old entry still there, emplace would keep it and drop the new touch.
        found = m_fingers.emplace(key, std::move(touch)).first;
    }
    if (found == m_fingers.end())
        return;
    found->second->location = location;
    m_events.DispatchTouches(phase, {found->second.get()});
    if (phase == Engine::TouchPhase::Ended || phase == Engine::TouchPhase::Cancelled)
        m_fingers.erase(found);
}

void InputBridge::CancelTouches() {
    if (m_mouseTouch)
        MouseFinger(Engine::TouchPhase::Cancelled, m_mouseTouch->location);
    // Each Cancelled call erases the entry it was given, so the loop takes begin() afresh every
    // time and ends when the map is empty.
    while (!m_fingers.empty()) {
        const auto first = m_fingers.begin();
        Finger(Engine::TouchPhase::Cancelled, first->first, first->second->location);
    }
}

// The drawable size serves only to scale finger positions. The result is true for the mouse,
// finger and key events dealt with here, even when one is deliberately dropped, and false for the
// rest, including the raw X events that are merely noted.
bool InputBridge::Handle(const SDL_Event& event, int drawableWidth, int drawableHeight) {
    using Engine::MouseEventKind;
    using Engine::TouchPhase;
    switch (event.type) {
    case SDL_SYSWMEVENT: {
        const SDL_SysWMmsg* message = event.syswm.msg;
        if (!message || message->subsystem != SDL_SYSWM_X11)
            return false;
        const XEvent& x = message->msg.x11.event;
        const bool wheel = x.xbutton.button >= kFirstWheelButton && x.xbutton.button <= kLastWheelButton;
        // The place of a raw X press or release is held for the SDL button event that follows.
        // Wheel turns are left out because they arrive as wheel events, which would not use the
        // place up.
        if ((x.type == ButtonPress || x.type == ButtonRelease) && !wheel)
            m_buttonAt = Pixels(x.xbutton.x, x.xbutton.y);
        return false;
    }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
        if (event.button.which == SDL_TOUCH_MOUSEID)
            return true; // the finger itself arrives as a touch
        const bool down = event.type == SDL_MOUSEBUTTONDOWN;
        // The noted X place wins over SDL's own coordinates, which serve when there is none, as on
        // other video drivers. It is cleared after one use so that a later click cannot inherit
        // it.
        m_pointer = m_buttonAt.value_or(Pixels(event.button.x, event.button.y));
        m_buttonAt.reset();
        Mouse(down ? MouseEventKind::Down : MouseEventKind::Up, EngineButton(event.button.button), m_pointer.x,
              m_pointer.y, 0, 0);
        if (event.button.button == SDL_BUTTON_LEFT)
            MouseFinger(down ? TouchPhase::Began : TouchPhase::Ended, m_pointer);
        return true;
    }
    case SDL_MOUSEMOTION:
        if (event.motion.which == SDL_TOUCH_MOUSEID)
            return true;
        m_pointer = Pixels(event.motion.x, event.motion.y);
        Mouse(MouseEventKind::Move, 0, m_pointer.x, m_pointer.y, 0, 0);
        // The touch moves only while the left button is held; after a cancel, a continued drag
        // gives plain mouse moves.
        if (m_mouseTouch && (event.motion.state & SDL_BUTTON_LMASK))
            MouseFinger(TouchPhase::Moved, m_pointer);
        return true;
    case SDL_MOUSEWHEEL:
        if (event.wheel.which == SDL_TOUCH_MOUSEID)
            return true;
        Mouse(MouseEventKind::Scroll, 0, m_pointer.x, m_pointer.y, static_cast<float>(event.wheel.x),
              static_cast<float>(event.wheel.y));
        return true;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
        // SDL gives finger positions as fractions of the window, so x 0.5 on a drawable 1280 wide
        // becomes 640.
        const Engine::Point location{event.tfinger.x * drawableWidth, event.tfinger.y * drawableHeight};
        const TouchPhase phase = event.type == SDL_FINGERDOWN ? TouchPhase::Began
                                 : event.type == SDL_FINGERUP ? TouchPhase::Ended
                                                              : TouchPhase::Moved;
        Finger(phase, {event.tfinger.touchId, event.tfinger.fingerId}, location);
        return true;
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        // Auto-repeat is swallowed, so a held key gives one down and one up.
        if (!event.key.repeat)
            m_events.DispatchKey(event.type == SDL_KEYDOWN, static_cast<int>(event.key.keysym.scancode));
        return true;
    default: return false;
    }
}

} // namespace Desktop
