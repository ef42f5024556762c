// Whether fingers are on the screen now, as the "touch" device of the pool last heard: the widgets that hold a
// press while a finger stays down ask this at every message.
//
//     if (!IsAnyFingerDown()) m_pressState = 0;     // every finger lifted: the press is over
//     if (IsFingerDown(0)) ...                      // the first finger, which the UI follows
//
// Main thread. Without a touch device no finger is down.
#pragma once

/// A touch slot's state that means a finger is on the screen (just down or held).
bool IsTouchStateDown(int state);
bool IsFingerDown(int slot);
bool IsAnyFingerDown();
