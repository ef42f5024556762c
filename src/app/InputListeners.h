// The engine's input listeners: each writes what an event changed into its named input device and lets the
// scene director handle the change.
//
// Every write follows the devices' protocol: save the state, write, `gDirector->SceneInput()`, save again, so
// that during input handling the saved state is the one before the event. A touch that begins is first written
// as released and saved, then as pressed, so the UI sees a press at the touch's position with no movement.
// Touches go to slots through `touchMap`; at most five touches of an event are used and slots past the device's
// five are ignored. Touch positions are view pixels (origin top left), mouse positions GL coordinates (origin
// bottom left), both truncated toward zero.
//
// Main thread only; `gDirector` must exist before an event arrives.
#pragma once

#include "platform/engine/Events.h"

/// Registers the touch, keyboard and mouse listeners with the engine's dispatcher, in that order.
void RegisterInputListeners(Engine::EventDispatcher& events);
