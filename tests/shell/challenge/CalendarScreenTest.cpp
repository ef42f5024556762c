/*
 * Walks the calendar screen in a running game: the clock and day records are set first, then the
 * screen is opened and driven by touches, with its state checked and a picture taken at each
 * stage. The steps build on one another, as later taps are placed relative to the day selected
 * before.
 */
#include "game/data/GameData.h"
#include "game/data/GameStrings.h"
#include "game/save/SaveState.h"
#include "game/theme/Screens.h"
#include "shell/ScreenFixture.h"
#include "shell/challenge/Calendar.h"
#include "shell/kit/ScreenParts.h"

namespace {

using CalendarScreen = ScreenFixture;

TEST_F(CalendarScreen, PagesMonthsAndSelectsDays) {
    player->Host().SetClock(1768478400); // 15 January 2026, noon
    Calendar& calendar = *static_cast<Calendar*>(UI::pCalendar);
    const int today = GameData::GetDailyDayIndex(static_cast<unsigned>(player->Host().Clock()));
    // Today itself gets no record, which is what makes the calendar announce a new challenge on
    // opening.
    GetState().SetDay(today - 3, DailyData{1, 0, 5});
    GetState().SetDay(today - 2, DailyData{1, 0, 2});
    UserData user = GetState().GetUserData();
    user.nextMidnight = 1768478400 + 11 * 3600 + 23 * 60;
    GetState().SetUserData(user);
    UI::OpenMenu(UI::pMainMenu, UI::pCalendar);
    Settle(1.2);
    // Coming from the main menu on a day without a round won, the new challenge is announced.
    ASSERT_TRUE(calendar.GetNewChallenge().IsOpen());
    Shot("calendar_new_challenge");
    // The announcement is closed first so that the taps that follow reach the calendar beneath it.
    player->Tap(WorldPoint(calendar.GetNewChallenge().GetCloseButton().GetLayout(), Anchor::Centre));
    Settle(0.5);
    Shot("calendar");
    EXPECT_EQ(calendar.GetMonth().cells[calendar.GetSelected()].dayIndex, today);
    EXPECT_TRUE(calendar.IsPlayOffered());
    EXPECT_FALSE(calendar.IsNextOffered());
    EXPECT_TRUE(calendar.IsPreviousOffered());

    player->Tap(calendar.CellCentre(calendar.GetSelected() - 2));
    EXPECT_EQ(calendar.GetMonth().cells[calendar.GetSelected()].dayIndex, today - 2);
    EXPECT_TRUE(calendar.GetStatus() == Strings("DailyExpired"));
    EXPECT_FALSE(calendar.IsPlayOffered());
    // The two pips match the 2 rounds saved for that day above.
    EXPECT_EQ(calendar.GetProgress().GetPipCount(), 2);
    const int selected = calendar.GetSelected();
    // The selection is now 13 January, so five cells on is the 18th: a real day of the month, but
    // one that cannot be selected yet.
    player->Tap(calendar.CellCentre(selected + 5)); // a day after today
    EXPECT_EQ(calendar.GetSelected(), selected);

    // The arrows act on the lift of the finger, which the calendar takes.
    EXPECT_EQ(PressAndLift(WorldPoint(calendar.GetPreviousButton().GetLayout(), Anchor::Centre)), 1);
    EXPECT_EQ(calendar.GetMonthOffset(), -1);
    EXPECT_TRUE(calendar.IsNextOffered());
    // Paging back moves the selection too, to the last day of December.
    EXPECT_EQ(calendar.GetSelected(), calendar.GetMonth().LastCell());
    Settle(0.5);
    Shot("calendar_last_month");

    player->Tap(calendar.TrophyCentre());
    Settle(0.6);
    EXPECT_TRUE(calendar.GetTrophyPopup().IsOpen());
    Shot("calendar_trophies");
}

} // namespace
