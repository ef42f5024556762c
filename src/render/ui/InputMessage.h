// One input event as the UI tree hands it down: a change of touch slot 0, a key or a typed character.
#pragma once

struct InputMessage {
    enum Type : int {
        TouchMoved = 1,
        TouchPressed = 2,
        TouchReleased = 3,
        KeyDown = 5,
        KeyUp = 6,
        CharTyped = 7,
    };

    int type = 0;
    int index = 0; // key number, or the typed character; 0 for touches
    int x = 0;     // touch slot 0 in screen pixels, for every type
    int y = 0;

    bool IsTouch() const { return type >= TouchMoved && type <= TouchReleased; }
};
