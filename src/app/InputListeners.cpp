/*
 * Turns engine events into device state and runs the scene director's input handling on each
 * change. Keys and most touch events pass through `Deliver`, mouse events through `DeliverMouse`;
 * a beginning touch has its own sequence because it is written twice. The touch handlers share
 * `touchMap`, which ties a finger to its slot until the touch ends or is cancelled. Devices are
 * looked up by name for every event, and an event whose device is not registered is dropped.
 */
#include "app/InputListeners.h"

#include "app/RootScene.h"
#include "app/SceneDirector.h"
#include "core/input/InputDevice.h"
#include "platform/engine/Director.h"

#include <algorithm>

namespace {

constexpr int kListenerPriority = 1;
constexpr std::size_t kTouchesPerEvent = 5;
// Key codes keep their low eight bits, so 0x141 and 0x41 set the same key.
constexpr int kKeyMask = 0xff;

template <class Device>
Device* Find(const char* name) {
    // The cast is unchecked: a name must be asked for with the class that registered under it.
    return static_cast<Device*>(InputDevicePool::GetInstance()->GetDevice(name));
}

// Writes with the device protocol around the director's input handling.
template <class Device, class Write>
void Deliver(Device* device, const Write& write) {
    if (!device)
        return;
    device->SaveState();
    write(*device);
    gDirector->SceneInput();
    // Saving again makes the saved state equal the current one, so later input handling does not
    // see this change a second time.
    device->SaveState();
}

// Calls `each(slot, point)` for the first touches of an event that map to a slot of the device.
template <class Each>
void ForSlots(const Engine::TouchList& touches, const Each& each) {
    // Without a view the raw location is used as it is.
    const Engine::GLView* view = Engine::Director::Get().View();
    const std::size_t count = std::min(touches.size(), kTouchesPerEvent);
    for (std::size_t i = 0; i < count; ++i) {
        const int slot = touchMap.MapTouch(touches[i]);
        // A skipped touch never reaches `each`, but it still counts toward the five taken from the
        // event.
        if (slot >= TouchDevice::kSlots)
            continue;
        const Engine::Point p = view ? view->ToView(touches[i]->location) : touches[i]->location;
        each(slot, static_cast<int32_t>(p.x), static_cast<int32_t>(p.y), touches[i]);
    }
}

void TouchesBegan(const Engine::TouchList& touches) {
    TouchDevice* touch = Find<TouchDevice>("touch");
    if (!touch)
        return;
    // All touches are written as released before the single save, so two fingers landing in one
    // event both show up as new presses.
    ForSlots(touches, [&](int slot, int32_t x, int32_t y, const Engine::Touch*) {
        touch->SetTouch(slot, x, y, TouchDevice::kUp);
    });
    touch->SaveState();
    // Maps the same touches again, which relies on `MapTouch` giving a touch it already knows the
    // same slot.
    ForSlots(touches, [&](int slot, int32_t x, int32_t y, const Engine::Touch*) {
        touch->SetTouch(slot, x, y, TouchDevice::kDown);
    });
    gDirector->SceneInput();
    touch->SaveState();
}

void TouchesMoved(const Engine::TouchList& touches) {
    Deliver(Find<TouchDevice>("touch"), [&](TouchDevice& touch) {
        ForSlots(touches, [&](int slot, int32_t x, int32_t y, const Engine::Touch*) {
            touch.SetTouch(slot, x, y, TouchDevice::kDown);
        });
    });
}

void TouchesEnded(const Engine::TouchList& touches) {
    Deliver(Find<TouchDevice>("touch"), [&](TouchDevice& touch) {
        ForSlots(touches, [&](int slot, int32_t x, int32_t y, const Engine::Touch* t) {
            // The release is written at the final position before the touch leaves the map, since
            // the slot is known only through that entry.
            touch.SetTouch(slot, x, y, TouchDevice::kUp);
            touchMap.RemoveTouch(t);
        });
    });
}

void TouchesCancelled(const Engine::TouchList& touches) {
    Deliver(Find<TouchDevice>("touch"), [&](TouchDevice& touch) {
        ForSlots(touches, [&](int slot, int32_t, int32_t, const Engine::Touch* t) {
            // A cancelled touch is released where the slot last had it; the event's own location
            // is ignored.
            const TouchDevice::Slot old = touch.GetTouch(slot);
            touch.SetTouch(slot, old.x, old.y, TouchDevice::kUp);
            touchMap.RemoveTouch(t);
        });
    });
}

void Key(int keyCode, bool down) {
    Deliver(Find<KeyboardDevice>("keyboard"),
            [&](KeyboardDevice& keyboard) { keyboard.SetKey(keyCode & kKeyMask, down); });
}

const Engine::MouseEvent* AsMouse(const Engine::Event* event) {
    // Checks the type tag before the downcast; a null event or one of another type gives null.
    return event && event->type == Engine::EventType::Mouse ? static_cast<const Engine::MouseEvent*>(event) : nullptr;
}

void MouseAt(MouseDevice& mouse, const Engine::MouseEvent& event) {
    const Engine::GLView* view = Engine::Director::Get().View();
    const Engine::Point p = view ? view->ToGL(event.location) : event.location;
    mouse.SetPosition(static_cast<int32_t>(p.x), static_cast<int32_t>(p.y));
}

// The mouse's side of the device protocol: the state is saved first even when the event turns out not to be the
// mouse's, and then nothing else happens.
template <class Write>
void DeliverMouse(Engine::Event* event, const Write& write) {
    MouseDevice* mouse = Find<MouseDevice>("mouse");
    if (!mouse)
        return;
    mouse->SaveState();
    const Engine::MouseEvent* m = AsMouse(event);
    if (!m)
        return;
    write(*mouse, *m);
    gDirector->SceneInput();
    mouse->SaveState();
}

enum class MouseChange { Up, Down, Move };

// Down, up and move: the position always, the button only for down and up, and only buttons 0 to 2.
void MouseButton(Engine::Event* event, MouseChange change) {
    DeliverMouse(event, [change](MouseDevice& mouse, const Engine::MouseEvent& m) {
        // Button and position are both written before input handling runs, so a click is seen
        // where it happened. Button 3 changes no button but still moves the pointer.
        if (change != MouseChange::Move && m.button >= 0 && m.button < MouseDevice::kButtons)
            mouse.SetButton(m.button, change == MouseChange::Down);
        MouseAt(mouse, m);
    });
}

void MouseScroll(Engine::Event* event) {
    DeliverMouse(event, [](MouseDevice& mouse, const Engine::MouseEvent& m) {
        // The fraction is cut off: a scroll of 0.6 writes 0, and input handling still runs. The
        // pointer's position is left as it was.
        mouse.SetWheel(static_cast<int32_t>(m.scrollX));
    });
}

} // namespace

// The listeners hold no device pointers, so registering needs no device to exist yet, and devices
// that are replaced later are found without registering again.
void RegisterInputListeners(Engine::EventDispatcher& events) {
    events.AddTouchListener(
        kListenerPriority,
        {.began = TouchesBegan, .moved = TouchesMoved, .ended = TouchesEnded, .cancelled = TouchesCancelled});
    events.AddKeyboardListener(kListenerPriority, {.pressed = [](int code) { Key(code, true); },
                                                   .released = [](int code) { Key(code, false); }});
    events.AddMouseListener(kListenerPriority, {.down = [](Engine::Event* e) { MouseButton(e, MouseChange::Down); },
                                                .up = [](Engine::Event* e) { MouseButton(e, MouseChange::Up); },
                                                .move = [](Engine::Event* e) { MouseButton(e, MouseChange::Move); },
                                                .scroll = MouseScroll});
}
