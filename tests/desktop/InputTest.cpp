/*
 * Feeds hand-built SDL events to Desktop::InputBridge and compares what comes out of the engine's
 * dispatcher with a list of expected text lines. Recorder listens on the same dispatcher the
 * bridge is given and writes touches, mouse events and keys into one shared log, so their order is
 * tested along with their ids and places. It has to be registered before the first Handle call, or
 * the early lines would be missing.
 */
#include "desktop/Input.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// After the test framework: the X headers it brings define names the framework uses.
#include <SDL_syswm.h>

namespace {

// Records what the engine's listeners would see, touch by touch.
struct Recorder {
    // The listeners keep this Recorder's address, so it must stay where it is for as long as
    // events are sent. After a copy or a move they would still write to the old object's log.
    explicit Recorder(Engine::EventDispatcher& events) {
        // Gives one line for each touch in a list, so the log does not show whether two touches
        // came in one callback or in two.
        const auto note = [this](const char* phase) {
            return [this, phase](const Engine::TouchList& touches) {
                for (const Engine::Touch* t : touches)
                    log.push_back(std::string(phase) + " " + std::to_string(t->id) + " " +
                                  std::to_string(static_cast<int>(t->location.x)) + "," +
                                  std::to_string(static_cast<int>(t->location.y)));
            };
        };
        events.AddTouchListener(1, {note("began"), note("moved"), note("ended"), note("cancelled")});
        // The cast is unchecked, so this may be registered for mouse events only. In the logs
        // expected below, kind 0 is a press, 1 a release and 2 a motion; button 0 is left and 1 is
        // right, which are not SDL's own button numbers.
        const auto mouse = [this](Engine::Event* e) {
            const auto* m = static_cast<Engine::MouseEvent*>(e);
            log.push_back("mouse " + std::to_string(static_cast<int>(m->kind)) + " " + std::to_string(m->button) + " " +
                          std::to_string(static_cast<int>(m->location.x)) + "," +
                          std::to_string(static_cast<int>(m->location.y)));
        };
        events.AddMouseListener(1, {mouse, mouse, mouse, mouse});
        events.AddKeyboardListener(1, {[this](int code) { log.push_back("key " + std::to_string(code)); },
                                       [this](int code) { log.push_back("unkey " + std::to_string(code)); }});
    }
    std::vector<std::string> log;
};

// Zeroing the event leaves `which` at 0, an ordinary mouse; a test that wants a mouse event made
// from a finger sets SDL_TOUCH_MOUSEID itself.
SDL_Event Button(Uint32 type, Uint8 button, int x, int y) {
    SDL_Event e{};
    e.type = type;
    e.button.button = button;
    e.button.x = x;
    e.button.y = y;
    return e;
}

SDL_Event Motion(int x, int y, Uint32 state) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = x;
    e.motion.y = y;
    e.motion.state = state;
    return e;
}

// As SDL reports fingers, x and y are fractions of the window, not points.
SDL_Event Finger(Uint32 type, SDL_TouchID screen, SDL_FingerID finger, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = screen;
    e.tfinger.fingerId = finger;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

// At a scale of 2 the press at 10,20 comes out at 20,40. The mouse line comes before the touch
// line of the same event, and the touch keeps id 1 from press to lift.
TEST(Input, ALeftButtonDragIsATouchInDrawablePixels) {
    Engine::EventDispatcher events;
    Recorder seen(events);
    Desktop::InputBridge input(events, 2.0f, 2.0f); // a high-density screen: two pixels a point
    input.Handle(Motion(5, 5, 0), 200, 400);        // hovering: the mouse only
    input.Handle(Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 10, 20), 200, 400);
    input.Handle(Motion(11, 22, SDL_BUTTON_LMASK), 200, 400);
    input.Handle(Button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 12, 24), 200, 400);
    input.Handle(Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 1, 1), 200, 400); // not a finger
    EXPECT_EQ(seen.log, (std::vector<std::string>{
                            "mouse 2 0 10,10",
                            "mouse 0 0 20,40",
                            "began 1 20,40",
                            "mouse 2 0 22,44",
                            "moved 1 22,44",
                            "mouse 1 0 24,48",
                            "ended 1 24,48",
                            "mouse 0 1 2,2",
                        }));
}

// The finger lands at 0.5 * 200, 0.25 * 400 = 100,100 as touch 1, and the mouse press takes the
// next id from the same count. Each is cancelled at its last place, the mouse's touch first. Key 4
// is the value of SDL_SCANCODE_A.
TEST(Input, FingersAreTouchesOfTheirOwnAndFocusLossCancelsThem) {
    Engine::EventDispatcher events;
    Recorder seen(events);
    Desktop::InputBridge input(events, 1.0f, 1.0f);
    SDL_Event finger{};
    finger.type = SDL_FINGERDOWN;
    finger.tfinger.fingerId = 42;
    finger.tfinger.x = 0.5f;
    finger.tfinger.y = 0.25f;
    input.Handle(finger, 200, 400);
    input.Handle(Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 3, 4), 200, 400);
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.scancode = SDL_SCANCODE_A;
    input.Handle(key, 200, 400);
    key.key.repeat = 1; // held down: the key is still down, no new press
    input.Handle(key, 200, 400);
    input.CancelTouches();
    input.CancelTouches(); // nothing left to cancel
    EXPECT_EQ(seen.log, (std::vector<std::string>{
                            "began 1 100,100",
                            "mouse 0 0 3,4",
                            "began 2 3,4",
                            "key 4",
                            "cancelled 2 3,4",
                            "cancelled 1 100,100",
                        }));
}

// Fractions are multiplied by the drawable size alone: 0.5 * 1080 gives 540, and the bridge's
// scale of 2 must not double it. An ended touch's id is not used again here, so the fourth touch
// is 4.
TEST(Input, EveryFingerOnATouchScreenIsATouchOfItsOwnInDrawablePixels) {
    Engine::EventDispatcher events;
    Recorder seen(events);
    Desktop::InputBridge input(events, 2.0f, 2.0f);
    constexpr int kWidth = 1080, kHeight = 1920;
    SDL_Event fromTouch = Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 270, 240); // SDL's copy of a finger
    fromTouch.button.which = SDL_TOUCH_MOUSEID;
    SDL_Event movedFromTouch = Motion(280, 250, SDL_BUTTON_LMASK);
    movedFromTouch.motion.which = SDL_TOUCH_MOUSEID;
    // Handle must return true even for events that lead to no callback, such as the two marked
    // mouse events.
    for (SDL_Event const& e : {
             Finger(SDL_FINGERDOWN, 1, 0, 0.5f, 0.25f),
             fromTouch,
             movedFromTouch,
             Finger(SDL_FINGERDOWN, 1, 1, 0.1f, 0.9f),
             Finger(SDL_FINGERDOWN, 2, 0, 1.0f, 1.0f), // another screen numbers its fingers from 0 too
             Finger(SDL_FINGERMOTION, 1, 1, 0.2f, 0.8f),
             Finger(SDL_FINGERUP, 1, 0, 0.5f, 0.3f),
             Finger(SDL_FINGERMOTION, 1, 0, 0.6f, 0.3f), // lifted already: nothing
             Finger(SDL_FINGERDOWN, 1, 1, 0.3f, 0.3f),   // its lift was lost: that touch ends first
             Finger(SDL_FINGERUP, 2, 0, 0.9f, 0.9f),
         })
        EXPECT_TRUE(input.Handle(e, kWidth, kHeight));
    // A lift brings its own place: touch 1 ends at 0.3 * 1920 = 576, not at the 480 where it
    // began. The touch whose lift was lost ends at its last known place, 216,1536.
    EXPECT_EQ(seen.log, (std::vector<std::string>{
                            "began 1 540,480",
                            "began 2 108,1728",
                            "began 3 1080,1920",
                            "moved 2 216,1536",
                            "ended 1 540,576",
                            "ended 2 216,1536",
                            "began 4 324,576",
                            "ended 3 972,1728",
                        }));
    input.CancelTouches();
    EXPECT_EQ(seen.log.back(), "cancelled 4 324,576");
}

// SDL puts on a button event where it last saw the pointer move; the X event before it says where the click was.
TEST(Input, AClickTakesItsPlaceFromTheWindowSystemsButtonEvent) {
    Engine::EventDispatcher events;
    Recorder seen(events);
    Desktop::InputBridge input(events, 2.0f, 2.0f);
    // An event holds only a pointer to its message, so the messages must outlive the lambda that
    // fills them. There is room for three, one for each x11 call below.
    SDL_SysWMmsg messages[3]{};
    int made = 0;
    const auto x11 = [&](int type, unsigned button, int x, int y) {
        SDL_SysWMmsg& message = messages[made++];
        message.subsystem = SDL_SYSWM_X11;
        message.msg.x11.event.type = type;
        message.msg.x11.event.xbutton.button = button;
        message.msg.x11.event.xbutton.x = x;
        message.msg.x11.event.xbutton.y = y;
        SDL_Event e{};
        e.type = SDL_SYSWMEVENT;
        e.syswm.msg = &message;
        return e;
    };
    input.Handle(Motion(5, 5, 0), 200, 400); // the last motion SDL saw, long before
    for (SDL_Event const& e : {
             x11(ButtonPress, Button1, 30, 40),
             Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 5, 5),
             x11(ButtonRelease, Button1, 30, 40),
             Button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 5, 5),
             x11(ButtonPress, Button4, 50, 50), // a turn of the wheel, no click
             Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 7, 7),
         })
        input.Handle(e, 200, 400);
    // X's 30,40 doubled gives 60,80 and wins over the 5,5 in SDL's event. The wheel's 50,50 must
    // not be lent to the next click, which falls back to SDL's 7,7 and so lands at 14,14.
    EXPECT_EQ(seen.log, (std::vector<std::string>{
                            "mouse 2 0 10,10",
                            "mouse 0 0 60,80",
                            "began 1 60,80",
                            "mouse 1 0 60,80",
                            "ended 1 60,80",
                            "mouse 0 0 14,14",
                            "began 2 14,14",
                        }));
}

} // namespace
