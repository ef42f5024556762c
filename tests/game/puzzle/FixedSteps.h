// A UI tree run as the game scene runs it: in fixed steps of 1/120 s.
#pragma once

#include "render/ui/UIElement.h"

inline constexpr int kStepsPerSecond = 120;
inline constexpr float kStep = 1.0f / kStepsPerSecond;

/// Simulates the tree for `seconds`, rounded to whole steps.
inline void Advance(UIElement& root, float seconds) {
    for (int i = 0; i < int(seconds * kStepsPerSecond + 0.5f); ++i)
        root.SimulateAll(kStep);
}
