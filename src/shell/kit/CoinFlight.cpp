/*
 * Hands the coin flight to the top bar, and does nothing without one.
 */
#include "shell/kit/CoinFlight.h"

#include "game/theme/Screens.h"
#include "game/topbar/TopUI.h"

void FlyCoins(Vec3 const& from, int coins, int pieces) {
    if (UI::pTop)
        UI::pTop->AddCoins(from, coins, pieces, 0);
}
