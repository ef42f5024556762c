#include "shell/menus/CoinFlight.h"

#include "game/theme/Screens.h"

void FlyCoins(Vec3 const& /*from*/, int /*coins*/, int /*pieces*/) {
    // The counter shows the record's coins whichever way they came; the flight itself comes with the top bar.
    (void)UI::pTop;
}
