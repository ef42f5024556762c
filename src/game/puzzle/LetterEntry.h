// The curve by which a letter card's letter springs in when its word is found: a damped spring from 0 to 1 that
// overshoots a little. Each puzzle start makes it afresh; the cards of both play screens read it.
#pragma once

#include "core/math/Parametric.h"

extern Parametric gLetterEnter;

void InitLetterEnter();
