#include "core/input/Fingers.h"

#include "core/containers/Singleton.h"
#include "core/input/InputDevice.h"

namespace {

constexpr int kJustDown = 3;

TouchDevice const* Touch() {
    return dynamic_cast<TouchDevice const*>(Singleton<InputDevicePool>::GetInstance()->GetDevice("touch"));
}

} // namespace

bool IsTouchStateDown(int state) {
    return state == kJustDown || state == TouchDevice::kDown;
}

bool IsFingerDown(int slot) {
    TouchDevice const* touch = Touch();
    return touch && IsTouchStateDown(touch->GetTouch(slot).state);
}

bool IsAnyFingerDown() {
    for (int slot = 0; slot < TouchDevice::kSlots; ++slot)
        if (IsFingerDown(slot))
            return true;
    return false;
}
