#include "game/save/PlayerRecord.h"
#include "shell/ScreenFixture.h"
#include "shell/menus/DailyPrize.h"
#include "shell/menus/ScreenParts.h"

namespace {

using DailyPrizeScreen = ScreenFixture;

TEST_F(DailyPrizeScreen, PaysTodaysTabOnce) {
    StatData stats = GetState().GetStatData();
    stats.consecutiveDays = 5;
    GetState().SetStatData(stats);
    ChangeUser([](UserData& user) { user.flagsA |= kDailyPrizeDue; });
    const int coins = GetState().GetUserData().coins;
    DailyPrize prize;
    prize.Open(&Root());
    EXPECT_EQ(prize.GetPrizeDay(), 4);
    Settle(0.5);
    Shot("daily_prize");
    player->Tap(WorldPoint(prize.GetButton().GetLayout(), Anchor::Centre));
    Settle(0.2);
    EXPECT_EQ(GetState().GetUserData().coins, coins + 300);
    EXPECT_EQ(GetState().GetUserData().flagsA & kDailyPrizeDue, 0u);
    EXPECT_TRUE(prize.GetTab(4).collected);
    Settle(1);
    EXPECT_FALSE(prize.IsOpen());
}

} // namespace
