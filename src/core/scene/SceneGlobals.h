// What the scene director shares with the layers below it.
//
// The director looks the touch, mouse and keyboard devices up once when it is made and leaves them here for the
// UI to read; until then they are null. `gCurrSuspendCount` is the suspend count at the last long absence
// (more than two minutes in the background): the ask-a-friend and share flows compare it with the session's
// suspend count to tell a short trip away from a long one. Main thread only.
#pragma once

#include <cstdint>

class IInputDevice;

namespace DEVICE {
extern IInputDevice* pTouch;
extern IInputDevice* pMouse;
extern IInputDevice* pKeyboard;
} // namespace DEVICE

extern int32_t gCurrSuspendCount;
