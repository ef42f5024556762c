/*
 * Defines the two corners from which ViewSize is worked out.
 */
#include "render/ui/ViewArea.h"

Vec3 gMinPos;
Vec3 gMaxPos;
