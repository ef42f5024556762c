#include "game/puzzle/LetterEntry.h"

Parametric gLetterEnter;

void InitLetterEnter() {
    gLetterEnter.InitDiffAccel(10, 0, 2.5f, 1.0f / 120);
}
