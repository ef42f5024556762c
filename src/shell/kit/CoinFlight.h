// Paying coins on a screen of the shell: the coins fly from a point of the screen into the top bar's counter.
//
//     ChangeUser([&](UserData& user) { user.coins += 100; });   // the record first,
//     FlyCoins(from, 100, 5);                                   // then the coins seen flying
//
// Only the picture: callers add the coins to the record and save. Main thread.
#pragma once

#include "core/math/Vector.h"

/// `coins` coins shown as `pieces` flying from `from` (UI world) to the counter.
void FlyCoins(Vec3 const& from, int coins, int pieces);
