/*
 * Opens the daily prize dialog on a running screen and taps its button, once with a prize due and
 * once without. Each test first writes the run of days and the kDailyPrizeDue flag into the
 * player's state, and the dialog derives today's tab from them. The tap's effects are then read
 * back from the coins, the flag, the tabs and the recorded Java calls.
 */
#include "game/data/GameStrings.h"
#include "game/save/PlayerRecord.h"
#include "shell/ScreenFixture.h"
#include "shell/kit/ScreenParts.h"
#include "shell/menus/DailyPrize.h"

#include <cstdlib>
#include <ctime>

namespace {

using DailyPrizeScreen = ScreenFixture;

TEST_F(DailyPrizeScreen, PaysTodaysTabOnce) {
    StatData stats = GetState().GetStatData();
    // Tabs count from 0, so a run of 5 lands on tab 4, which pays 300 coins.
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
    // The payment is checked soon after the tap, as the dialog closes itself within the following
    // second.
    Settle(0.2);
    EXPECT_EQ(GetState().GetUserData().coins, coins + 300);
    EXPECT_EQ(GetState().GetUserData().flagsA & kDailyPrizeDue, 0u);
    EXPECT_TRUE(prize.GetTab(4).collected);
    Settle(1);
    EXPECT_FALSE(prize.IsOpen());
}

// With nothing due the dialog offers only its close button, shows today's tab as taken, pays nothing, and on
// closing sets the reminder for three in the afternoon of the next day.
TEST_F(DailyPrizeScreen, WithNothingDueItOnlyClosesAndSetsTomorrowsReminder) {
    // With UTC as the local zone, the delay checked below doesn't depend on the machine; tzset
    // makes the C library take up the new TZ.
    setenv("TZ", "UTC", 1);
    tzset();
    constexpr uint64_t kNoon = 1768478400; // 15 January 2026, noon
    player->Host().SetClock(kNoon);
    StatData stats = GetState().GetStatData();
    // A run of 2 makes tab 1 today's, shown as taken because nothing is due, and leaves tab 2 for
    // tomorrow.
    stats.consecutiveDays = 2;
    GetState().SetStatData(stats);
    ChangeUser([](UserData& user) { user.flagsA &= ~static_cast<uint32_t>(kDailyPrizeDue); });
    const int coins = GetState().GetUserData().coins;
    DailyPrize prize;
    prize.Open(&Root());
    Settle(0.5);
    EXPECT_TRUE(prize.GetTab(1).collected);
    EXPECT_FALSE(prize.GetTab(2).collected);
    // Forgets the calls recorded so far, so the single reminder counted below comes from closing
    // the dialog.
    player->Host().Java().ClearCalls();
    player->Tap(WorldPoint(prize.GetButton().GetLayout(), Anchor::Centre));
    Settle(0.5);
    EXPECT_FALSE(prize.IsOpen());
    EXPECT_EQ(GetState().GetUserData().coins, coins);
    auto const reminders = player->Host().Java().CallsOf("PushNotification");
    ASSERT_EQ(reminders.size(), 1u);
    // Twelve hours from noon to midnight and fifteen more to three o'clock make 27, passed in
    // seconds.
    EXPECT_EQ(reminders[0].args[3].number, 27 * 3600);
    EXPECT_EQ(reminders[0].args[1].text, GameStrings::GetInstance()->GetA(L"GameName").Str());
}

} // namespace
