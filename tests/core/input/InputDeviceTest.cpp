/*
 * Covers the pool that finds input devices by name and the pair of states, current and saved, that
 * each device keeps. Devices enter the pool when constructed and leave it when destroyed, so the
 * tests simply declare them as locals. SaveState copies the current state to the saved one, and
 * setters then change only the current one, which lets a reader compare the two to detect a press
 * or release.
 */
#include "core/input/InputDevice.h"

#include <gtest/gtest.h>

#include <memory>

TEST(InputDevicePool, FindsDevicesByNameIgnoringCase) {
    KeyboardDevice keyboard;
    TypingDevice typing;
    MouseDevice mouse;
    TouchDevice touch;
    InputDevicePool* pool = InputDevicePool::GetInstance();
    EXPECT_EQ(pool->GetDevice("TOUCH"), &touch);
    EXPECT_EQ(pool->GetDevice("keyboard"), &keyboard);
    EXPECT_EQ(pool->GetDevice("Mouse"), &mouse);
    EXPECT_EQ(pool->GetDevice("joystick"), nullptr);

    // The device is already registered. The repeat must not add a second entry, or the single
    // removal below would still leave one to be found.
    pool->RegisterDevice(&touch); // once only
    pool->UnRegisterDevice(&touch);
    EXPECT_EQ(pool->GetDevice("touch"), nullptr);
    pool->UnRegisterDevice(&touch); // not registered: nothing changes
    EXPECT_EQ(pool->GetDevice("typing"), &typing);
    {
        // The first touch device is still alive but out of the pool, so the name now leads to this
        // one. When the first is destroyed at the end of the test, it must cope with being
        // unregistered already.
        auto second = std::make_unique<TouchDevice>();
        EXPECT_EQ(pool->GetDevice("touch"), second.get());
    }
    EXPECT_EQ(pool->GetDevice("touch"), nullptr); // a destroyed device leaves the pool
}

TEST(InputDevice, SavedStateHoldsTheStateBeforeTheEvent) {
    KeyboardDevice keyboard;
    EXPECT_EQ(keyboard.GetButtonCount(), 255);
    keyboard.SaveState();
    keyboard.SetKey(65, true);
    EXPECT_EQ(keyboard.GetButton(65), 1);
    EXPECT_EQ(keyboard.GetSavedButton(65), 0);
    keyboard.SaveState();
    EXPECT_EQ(keyboard.GetSavedButton(65), keyboard.GetButton(65));
    keyboard.ClearState();
    EXPECT_EQ(keyboard.GetButton(65), 0);

    TouchDevice touch;
    touch.SetTouch(0, 100, 200, TouchDevice::kDown);
    touch.SetTouch(3, 7, 8, TouchDevice::kDown);
    // Axes 0 and 1 are the x and y of slot 0; the finger in slot 3 does not affect them.
    EXPECT_EQ(touch.GetAxis(0), 100);
    EXPECT_EQ(touch.GetAxis(1), 200);
    EXPECT_EQ(touch.GetButton(0), 0);
    // Nothing has been saved yet, so the saved state still reads as lifted.
    EXPECT_EQ(touch.GetSavedTouch(0).state, TouchDevice::kUp);
    touch.SaveState();
    EXPECT_EQ(touch.GetSavedTouch(3).x, 7);
    EXPECT_EQ(touch.GetSavedAxis(1), 200);

    MouseDevice mouse;
    mouse.SetPosition(-5, 9);
    mouse.SetWheel(2);
    mouse.SetButton(1, true);
    // Axis 2 is the wheel, after x and y.
    EXPECT_EQ(mouse.GetAxis(2), 2);
    EXPECT_EQ(mouse.GetButton(1), 1);
    mouse.SaveState();
    EXPECT_EQ(mouse.GetSavedAxis(0), -5);

    // A typed character is seen by one input pass only.
    TypingDevice typing;
    EXPECT_EQ(typing.GetButton(0), TypingDevice::kNone);
    typing.SetCharacter('q');
    EXPECT_EQ(typing.GetButton(0), 'q');
    // For typing, SaveState also consumes the character, unlike the keyboard, where a held key
    // stays down.
    typing.SaveState();
    EXPECT_EQ(typing.GetButton(0), TypingDevice::kNone);
}
