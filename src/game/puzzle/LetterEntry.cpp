/*
 * Rebuilds the shared entry spring for steps of kSimulationStep.
 */
#include "game/puzzle/LetterEntry.h"

#include "core/system/FrameTime.h"

Parametric gLetterEnter;

void InitLetterEnter() {
    gLetterEnter.InitDiffAccel(10, 0, 2.5f, kSimulationStep);
}
