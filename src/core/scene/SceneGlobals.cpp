/*
 * Defines the shared input device pointers and the suspend count, which start out null and zero.
 */
#include "core/scene/SceneGlobals.h"

namespace DEVICE {
IInputDevice* pTouch = nullptr;
IInputDevice* pMouse = nullptr;
IInputDevice* pKeyboard = nullptr;
} // namespace DEVICE

int32_t gCurrSuspendCount = 0;
