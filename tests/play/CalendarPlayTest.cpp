// The daily challenge over weeks of a player's life, through touches and the host's clock: the run of days that the
// daily prize pays, midnight in the middle of a round, the clocks going forward and back, months paged by the
// calendar's arrows, and the day after the last challenge.
#include "core/text/Format.h"
#include "game/data/GameData.h"
#include "game/data/GameStrings.h"
#include "game/save/PlayerRecord.h"
#include "game/save/SaveState.h"
#include "game/theme/Screens.h"
#include "game/topbar/TopUI.h"
#include "platform/java/ScriptedAnswers.h"
#include "shell/challenge/Calendar.h"
#include "shell/challenge/ChallengeGame.h"
#include "shell/menus/DailyPrize.h"
#include "shell/menus/DailyPrizeRules.h"
#include "shell/menus/MainMenu.h"
#include "support/BerlinTime.h"
#include "support/GameSteps.h"
#include "support/Player.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <memory>

namespace {

using GameSteps::CentreOf;

constexpr int kPastTheFirstChapters = 30; // the daily button and the daily prize are both open to this player

// Each test runs in Berlin's time unless it calls InUtc first; Local reads the clock of the zone in force.
class CalendarPlay : public BerlinTime {
protected:
    static void InUtc() {
        setenv("TZ", "UTC", 1);
        tzset();
    }

    // A player past the first chapters who first opens the game at `start`.
    void Begin(std::time_t start) {
        TestHost::Settings settings;
        settings.epoch = static_cast<uint64_t>(start);
        player = std::make_unique<Player>(settings);
        OnTheNetwork();
        ASSERT_TRUE(GameSteps::ReachMainMenu(*player));
        ChangeUser([](UserData& user) { user.highestLevel = kPastTheFirstChapters; });
        Relaunch(start);
    }

    // The game ends, and the player opens it again at local `when`; on the main menu, the prize collected when due.
    void Relaunch(std::time_t when) {
        player->Restart();
        player->Host().SetClock(static_cast<uint64_t>(when));
        OnTheNetwork();
        ASSERT_TRUE(GameSteps::ReachMainMenu(*player));
        player->Wait(0.5);
    }

    void OnTheNetwork() { player->Host().Java().Reply("IsNetworkAvailable", Java::Answer{true, true, 0, {}}); }

    // The day of the daily prize the dialog offers when it opens on the main menu, collected; -1 when none opened.
    int CollectPrize() {
        auto& prize = *static_cast<DailyPrize*>(UI::pDailyPrize);
        if (!prize.IsOpen())
            return -1;
        const int day = prize.GetPrizeDay();
        const int coins = GetState().GetUserData().coins;
        EXPECT_TRUE(GameSteps::CollectDailyPrize(*player));
        EXPECT_EQ(GetState().GetUserData().coins, coins + gDailyPrizeValue[day]);
        return day;
    }

    // From the challenge screen or the calendar back through the top bar's menu button.
    void Back() {
        player->Tap(CentreOf(UI::pTop->MenuButton().GetLayout()));
        player->Wait(1);
    }

    static Calendar& TheCalendar() { return *static_cast<Calendar*>(UI::pCalendar); }
    static ChallengeGame& Game() { return *static_cast<ChallengeGame*>(UI::pChallenge); }
    static int Run() { return GetState().GetStatData().consecutiveDays; }
    // The calendar's cell of a day of the shown month, 1 to 31.
    static CalendarDay const& Cell(int dayOfMonth) {
        CalendarMonth const& month = TheCalendar().GetMonth();
        return month.cells[month.firstCell + dayOfMonth - 1];
    }

    std::unique_ptr<Player> player;
};

// Three days in a row, two days away, then a round that begins before midnight and ends after it.
TEST_F(CalendarPlay, TheRunOfDaysWithAGapAndMidnightInARound) {
    InUtc();
    Begin(Local(2026, 1, 12, 12));
    EXPECT_EQ(CollectPrize(), 0); // the first day of play is the run's first
    ASSERT_TRUE(GameSteps::OpenCalendar(*player));
    ASSERT_TRUE(GameSteps::StartChallenge(*player));
    ASSERT_TRUE(GameSteps::WinChallengeRound(*player, Game()));

    struct Day {
        int date, run, prizeTab;
    } const days[] = {{13, 2, 1}, {14, 3, 2}, {17, 1, 0}}; // the 15th and 16th went by unplayed
    for (Day const& d : days) {
        Relaunch(Local(2026, 1, d.date, 9));
        EXPECT_EQ(Run(), d.run) << d.date;
        EXPECT_EQ(CollectPrize(), d.prizeTab) << d.date;
    }
    ASSERT_TRUE(GameSteps::OpenCalendar(*player));
    EXPECT_EQ(TheCalendar().GetMonth().todayCell, TheCalendar().GetMonth().firstCell + 16);
    EXPECT_EQ(Cell(12).rounds, 1);
    EXPECT_EQ(Cell(13).rounds, 0);
    EXPECT_EQ(TheCalendar().GetMonth().crowns, 1);

    // At 23:58 the round starts; midnight passes while the player looks for words.
    Back();
    Relaunch(Local(2026, 1, 17, 23, 58));
    ASSERT_TRUE(GameSteps::OpenCalendar(*player));
    const int day = TheCalendar().GetMonth().todayIndex;
    ASSERT_TRUE(GameSteps::StartChallenge(*player));
    EXPECT_EQ(GameSteps::PlayChallengeWords(*player, Game(), 1), 1);
    player->Host().SetClock(static_cast<uint64_t>(Local(2026, 1, 18, 0, 1)));
    player->Wait(0.5);
    EXPECT_EQ(Run(), 2);
    ASSERT_TRUE(GameSteps::WinChallengeRound(*player, Game()));
    EXPECT_EQ(GetState().GetDay(day).rounds, 1); // the round counts for the day it began on
    EXPECT_EQ(GetState().GetDay(day + 1).rounds, 0);

    // Back on the calendar the new day is today, the old one has its crown, and a new challenge waits.
    Back();
    ASSERT_TRUE(TheCalendar().IsOpen());
    EXPECT_EQ(TheCalendar().GetMonth().todayIndex, day + 1);
    EXPECT_EQ(TheCalendar().GetMonth().todayCell, TheCalendar().GetMonth().firstCell + 17);
    EXPECT_EQ(Cell(17).rounds, 1);
    EXPECT_EQ(TheCalendar().GetMonth().crowns, 2);
    EXPECT_TRUE(TheCalendar().IsPlayOffered());
    Back();
    ASSERT_TRUE(UI::pMainMenu->IsOpen());
    EXPECT_EQ(CollectPrize(), 1); // the day that began during the round is the run's second
}

// Berlin's clocks go forward on 29 March 2026 (a day of 23 hours) and back on 25 October (25 hours). The run counts
// local dates: one day for one date however long it was, and a gap for a date unplayed however short.
TEST_F(CalendarPlay, TheRunCountsLocalDatesThroughAChangeOfTheClocks) {
    struct Visit {
        int month, day, hour, minute, run, prizeTab; // -1: no prize falls due
    } const lives[][4] = {
        {{3, 27, 15, 0, 1, 0},
         {3, 28, 15, 0, 2, 1},
         {3, 30, 0, 30, 1, 0},
         {3, 30, 23, 30, 1, -1}}, // the short 29th unplayed
        {{10, 23, 15, 0, 1, 0},
         {10, 24, 15, 0, 2, 1},
         {10, 25, 23, 30, 3, 2},
         {10, 27, 0, 30, 1, 0}}, // late on the long 25th
    };
    for (auto const& visits : lives) {
        Begin(Local(2026, visits[0].month, visits[0].day, visits[0].hour));
        for (Visit const& v : visits) {
            if (&v != &visits[0])
                Relaunch(Local(2026, v.month, v.day, v.hour, v.minute));
            EXPECT_EQ(Run(), v.run) << v.month << "/" << v.day << " " << v.hour << ":" << v.minute;
            EXPECT_EQ(CollectPrize(), v.prizeTab) << v.month << "/" << v.day << " " << v.hour << ":" << v.minute;
        }
        player.reset();
    }
}

// The night of each change passes in the middle of a round: the round counts for the day it began on, the run grows
// by one date, and late on the day of the change the countdown runs to the coming midnight.
TEST_F(CalendarPlay, AChangeOfTheClocksInTheMiddleOfARound) {
    struct Change {
        int month, before, change;
    } const changes[] = {{3, 28, 29}, {10, 24, 25}};
    for (Change const& c : changes) {
        SCOPED_TRACE(c.month);
        Begin(Local(2026, c.month, c.before - 1, 15));
        Relaunch(Local(2026, c.month, c.before, 22, 50));
        ASSERT_EQ(Run(), 2);
        CollectPrize();
        ASSERT_TRUE(GameSteps::OpenCalendar(*player));
        const int day = TheCalendar().GetMonth().todayIndex;
        ASSERT_TRUE(GameSteps::StartChallenge(*player));
        EXPECT_EQ(GameSteps::PlayChallengeWords(*player, Game(), 1), 1);
        for (int hour : {0, 1, 2, 3, 4}) {
            player->Host().SetClock(static_cast<uint64_t>(Local(2026, c.month, c.change, hour, 30)));
            player->Wait(0.5);
            EXPECT_EQ(Run(), 3) << hour << ":30";
        }
        ASSERT_TRUE(GameSteps::WinChallengeRound(*player, Game()));
        EXPECT_EQ(GetState().GetDay(day).rounds, 1);

        Back();
        Back();
        ASSERT_TRUE(UI::pMainMenu->IsOpen());
        EXPECT_EQ(CollectPrize(), 2);
        Relaunch(Local(2026, c.month, c.change, 22, 30));
        EXPECT_EQ(CollectPrize(), -1);
        ASSERT_TRUE(GameSteps::OpenCalendar(*player));
        player->Wait(0.5);
        CalendarMonth const& month = TheCalendar().GetMonth();
        EXPECT_EQ(month.todayCell, month.firstCell + c.change - 1);
        EXPECT_EQ(month.crowns, 1);
        EXPECT_EQ(Cell(c.before).dayIndex, day); // where the round began
        EXPECT_EQ(Cell(c.before).rounds, 1);
        CString<wchar_t> left;
        const auto seconds = static_cast<float>(Local(2026, c.month, c.change + 1, 0) -
                                                static_cast<std::time_t>(player->Host().Clock()));
        EXPECT_NEAR(seconds, 90 * 60, 10); // an hour and a half, less the seconds the steps above took
        FormatTime(true, true, true, false, seconds, left);
        EXPECT_TRUE(TheCalendar().GetCountdown() == left);
        player.reset();
    }
}

// Rounds won on the last day of a leap February and on the 31st of a month that needs six rows, then found again a
// month later by paging back with the arrows and tapping the days.
TEST_F(CalendarPlay, PagingBackToALeapFebruaryAndASixRowMonth) {
    InUtc();
    Begin(Local(2024, 2, 29, 12));
    for (std::time_t day : {Local(2024, 2, 29, 12), Local(2024, 3, 31, 12)}) {
        Relaunch(day);
        CollectPrize();
        ASSERT_TRUE(GameSteps::OpenCalendar(*player));
        ASSERT_TRUE(GameSteps::StartChallenge(*player));
        ASSERT_TRUE(GameSteps::WinChallengeRound(*player, Game()));
        Back();
        Back();
    }
    Relaunch(Local(2024, 4, 20, 12));
    CollectPrize();
    ASSERT_TRUE(GameSteps::OpenCalendar(*player));
    Calendar& calendar = TheCalendar();
    EXPECT_FALSE(calendar.IsNextOffered());

    // March 2024 begins on a Friday: its 31st stands alone in the sixth row.
    player->Tap(CentreOf(calendar.GetPreviousButton().GetLayout()));
    player->Wait(0.5);
    CalendarMonth const& march = calendar.GetMonth();
    EXPECT_EQ(march.month, 2);
    EXPECT_EQ(march.firstCell, 5);
    EXPECT_EQ(march.LastCell(), 35);
    EXPECT_EQ(march.LastCell() / kCalendarColumns, kCalendarRows - 1);
    EXPECT_EQ(calendar.GetSelected(), 35);
    EXPECT_EQ(Cell(31).rounds, 1);
    EXPECT_EQ(march.crowns, 1);
    EXPECT_TRUE(calendar.IsNextOffered());
    player->Tap(calendar.CellCentre(march.firstCell));
    EXPECT_EQ(calendar.GetSelected(), march.firstCell);
    EXPECT_TRUE(calendar.GetStatus() == Strings("DailyExpired"));
    player->Tap(calendar.CellCentre(35)); // the sixth row takes taps too
    EXPECT_EQ(calendar.GetSelected(), 35);
    EXPECT_EQ(calendar.GetProgress().GetPipCount(), 1);
    EXPECT_FALSE(calendar.IsPlayOffered());
    const int lastOfMarch = Cell(31).dayIndex;

    player->Tap(CentreOf(calendar.GetPreviousButton().GetLayout()));
    player->Wait(0.5);
    CalendarMonth const& february = calendar.GetMonth();
    EXPECT_EQ(february.month, 1);
    EXPECT_EQ(february.days, 29);
    EXPECT_EQ(calendar.GetSelected(), february.LastCell());
    EXPECT_EQ(Cell(29).rounds, 1);
    EXPECT_EQ(Cell(29).dayIndex + 31, lastOfMarch);
    EXPECT_EQ(calendar.GetMonthOffset(), -2);

    // Forward again to this month, where today is selected and its challenge waits.
    player->Tap(CentreOf(calendar.GetNextButton().GetLayout()));
    player->Tap(CentreOf(calendar.GetNextButton().GetLayout()));
    player->Wait(0.5);
    EXPECT_EQ(calendar.GetMonthOffset(), 0);
    EXPECT_EQ(calendar.GetSelected(), calendar.GetMonth().todayCell);
    EXPECT_FALSE(calendar.IsNextOffered());
    EXPECT_TRUE(calendar.IsPlayOffered());
}

// After the last day the challenges hold, the calendar neither announces a challenge nor offers one, and the last
// day with a challenge is there to look at.
TEST_F(CalendarPlay, ADayPastTheLastChallenge) {
    InUtc();
    Begin(Local(2026, 1, 12, 12));
    const int lines = GameData::GetInstance()->GetChallengeCount();
    ASSERT_GT(lines, 0);
    const std::time_t last = static_cast<std::time_t>(GameData::GetDailyEpochStart()) + (lines - 1) * 86400L;
    std::tm lastDay{};
    gmtime_r(&last, &lastDay);
    Relaunch(Local(lastDay.tm_year + 1900, lastDay.tm_mon + 1, lastDay.tm_mday, 12));
    CollectPrize();
    ASSERT_TRUE(GameSteps::OpenCalendar(*player));
    ASSERT_TRUE(TheCalendar().IsPlayOffered());
    Back();

    Relaunch(Local(lastDay.tm_year + 1900, lastDay.tm_mon + 1, lastDay.tm_mday + 1, 12));
    CollectPrize();
    auto& menu = *static_cast<MainMenu*>(UI::pMainMenu);
    player->Tap(CentreOf(menu.GetDailyButton().GetButton().GetLayout()));
    ASSERT_TRUE(player->WaitUntil([] { return TheCalendar().GetScreenState() == Calendar::kOpen; }));
    player->Wait(1);
    EXPECT_FALSE(TheCalendar().GetNewChallenge().IsOpen());
    EXPECT_FALSE(TheCalendar().IsPlayOffered());
    EXPECT_TRUE(TheCalendar().GetStatus() == Strings("DailyNotReady"));

    // The day before is the last with a challenge; it has gone by like any other.
    const int today = TheCalendar().GetSelected();
    const int yesterday = TheCalendar().GetMonth().firstCell > today - 1 ? -1 : today - 1;
    if (yesterday < 0) {
        player->Tap(CentreOf(TheCalendar().GetPreviousButton().GetLayout()));
        player->Wait(0.5);
    } else {
        player->Tap(TheCalendar().CellCentre(yesterday));
    }
    EXPECT_TRUE(TheCalendar().GetStatus() == Strings("DailyExpired"));
    EXPECT_FALSE(TheCalendar().IsPlayOffered());
}

} // namespace
