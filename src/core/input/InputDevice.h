// Named input devices: "keyboard", "typing", "mouse" and "touch" hold the current and the last saved state of their
// buttons and axes; the UI tree turns the difference between the two into input messages.
//
//     // a writer (the engine's touch listener):
//     touch.SaveState();
//     touch.SetTouch(0, x, y, TouchDevice::kDown);
//     director.SceneInput();           // saved = before the event, current = after it
//     touch.SaveState();               // between events both are equal: no message
//
//     // a reader (any UI element):
//     IInputDevice* touch = InputDevicePool::GetInstance()->GetDevice("touch");
//
// A device registers itself with the process-wide pool when it is made and leaves it when destroyed; the pool only
// borrows it. Devices are written and read on the main thread; the pool's lock guards the registry itself.
#pragma once

#include "core/containers/Array.h"
#include "core/containers/CriticalSection.h"
#include "core/containers/Singleton.h"

#include <cstdint>

class IInputDevice {
public:
    /// `name` is a string constant that outlives the device.
    explicit IInputDevice(const char* name);
    virtual ~IInputDevice();
    IInputDevice(const IInputDevice&) = delete;
    IInputDevice& operator=(const IInputDevice&) = delete;

    const char* GetName() const { return m_name; }

    virtual int GetAxisCount() const = 0;
    virtual int GetButtonCount() const = 0;
    virtual int32_t GetAxis(unsigned char index) const = 0;
    virtual int32_t GetButton(unsigned char index) const = 0;
    /// Copies the current state into the saved one.
    virtual void SaveState() = 0;
    /// Zeroes the current state.
    virtual void ClearState() = 0;

    /// The saved state's axis and button, as GetAxis and GetButton read the current one.
    virtual int32_t GetSavedAxis(unsigned char index) const = 0;
    virtual int32_t GetSavedButton(unsigned char index) const = 0;

private:
    const char* m_name;
};

/// Keys by key code, 1 down and 0 up. Reports 255 buttons, so key 255 is never looked at.
class KeyboardDevice : public IInputDevice {
public:
    static constexpr int kKeyCount = 256;
    static constexpr int kReportedKeys = 255;

    KeyboardDevice() : IInputDevice("keyboard") {}

    void SetKey(int code, bool down) { m_current.keys[code] = down ? 1 : 0; }

    int GetAxisCount() const override { return 0; }
    int GetButtonCount() const override { return kReportedKeys; }
    int32_t GetAxis(unsigned char) const override { return 0; }
    int32_t GetButton(unsigned char index) const override { return m_current.keys[index]; }
    void SaveState() override { m_saved = m_current; }
    void ClearState() override { m_current = {}; }
    int32_t GetSavedAxis(unsigned char) const override { return 0; }
    int32_t GetSavedButton(unsigned char index) const override { return m_saved.keys[index]; }

private:
    struct State {
        uint8_t keys[kKeyCount] = {};
    };
    State m_current, m_saved;
};

/// One typed character, -1 for none. Saving clears the character, so one input pass sees it.
class TypingDevice : public IInputDevice {
public:
    static constexpr int32_t kNone = -1;

    TypingDevice() : IInputDevice("typing") {}

    void SetCharacter(int32_t c) { m_current = c; }

    int GetAxisCount() const override { return 0; }
    int GetButtonCount() const override { return 1; }
    int32_t GetAxis(unsigned char) const override { return 0; }
    int32_t GetButton(unsigned char) const override { return m_current; }
    void SaveState() override { m_current = kNone; }
    void ClearState() override { m_current = kNone; }
    int32_t GetSavedAxis(unsigned char) const override { return 0; }
    int32_t GetSavedButton(unsigned char) const override { return m_saved; }

private:
    int32_t m_current = kNone;
    int32_t m_saved = kNone;
};

/// Axes x, y (GL coordinates) and wheel; three buttons, 1 down and 0 up.
class MouseDevice : public IInputDevice {
public:
    static constexpr int kAxes = 3;
    static constexpr int kButtons = 3;

    MouseDevice() : IInputDevice("mouse") {}

    void SetPosition(int32_t x, int32_t y) {
        m_current.axes[0] = x;
        m_current.axes[1] = y;
    }
    void SetWheel(int32_t wheel) { m_current.axes[2] = wheel; }
    void SetButton(int index, bool down) { m_current.buttons[index] = down ? 1 : 0; }

    int GetAxisCount() const override { return kAxes; }
    int GetButtonCount() const override { return kButtons; }
    int32_t GetAxis(unsigned char index) const override { return index < kAxes ? m_current.axes[index] : 0; }
    int32_t GetButton(unsigned char index) const override { return index < kButtons ? m_current.buttons[index] : 0; }
    void SaveState() override { m_saved = m_current; }
    void ClearState() override { m_current = {}; }
    int32_t GetSavedAxis(unsigned char index) const override { return index < kAxes ? m_saved.axes[index] : 0; }
    int32_t GetSavedButton(unsigned char index) const override { return index < kButtons ? m_saved.buttons[index] : 0; }

private:
    struct State {
        int32_t axes[kAxes] = {};
        uint8_t buttons[kButtons] = {};
    };
    State m_current, m_saved;
};

/// Five touch slots, each a position in view pixels (y downward) and a state byte (kDown or kUp). The axes are the
/// position of slot 0; the slot states are read through GetTouch, not as buttons.
class TouchDevice : public IInputDevice {
public:
    static constexpr int kSlots = 5;
    static constexpr uint8_t kDown = 4;
    static constexpr uint8_t kUp = 0;

    struct Slot {
        int32_t x, y;
        uint8_t state;
    };

    TouchDevice() : IInputDevice("touch") {}

    void SetTouch(int slot, int32_t x, int32_t y, uint8_t state) {
        m_current.x[slot] = x;
        m_current.y[slot] = y;
        m_current.state[slot] = state;
    }
    Slot GetTouch(int slot) const { return {m_current.x[slot], m_current.y[slot], m_current.state[slot]}; }
    Slot GetSavedTouch(int slot) const { return {m_saved.x[slot], m_saved.y[slot], m_saved.state[slot]}; }

    int GetAxisCount() const override { return 2; }
    int GetButtonCount() const override { return kSlots; }
    int32_t GetAxis(unsigned char index) const override { return Axis(m_current, index); }
    int32_t GetButton(unsigned char) const override { return 0; }
    void SaveState() override { m_saved = m_current; }
    void ClearState() override { m_current = {}; }
    int32_t GetSavedAxis(unsigned char index) const override { return Axis(m_saved, index); }
    int32_t GetSavedButton(unsigned char) const override { return 0; }

private:
    struct State {
        int32_t x[kSlots] = {};
        int32_t y[kSlots] = {};
        uint8_t state[kSlots] = {};
    };
    static int32_t Axis(const State& s, unsigned char index) {
        if (index == 0)
            return s.x[0];
        return index == 1 ? s.y[0] : 0;
    }
    State m_current, m_saved;
};

/// The registry of input devices by name, in registration order. Every operation holds the pool's lock.
class InputDevicePool : public Singleton<InputDevicePool> {
public:
    InputDevicePool() = default;
    ~InputDevicePool() override = default;

    /// The first device whose name matches, ignoring case; null when there is none.
    IInputDevice* GetDevice(const char* name) const;
    /// Appends `device` unless it is registered already.
    void RegisterDevice(IInputDevice* device);
    /// Removes `device` when it is registered.
    void UnRegisterDevice(IInputDevice* device);

private:
    QEL::Array<IInputDevice*> m_devices;
    CriticalSection m_lock;
};
