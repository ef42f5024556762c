/*
 * Checks how a month of daily challenges is laid out in a grid of cells, which months may be
 * shown, and how saved day records turn into crowns and trophies. Most tests build a month from a
 * local time, a month offset and the saves, then compare its cells with known dates. Local times
 * come from the Berlin time fixture, so the day numbers are also checked across changes of the
 * clocks.
 */
#include "shell/challenge/CalendarMonth.h"

#include "game/data/GameData.h"
#include "game/save/SaveState.h"
#include "support/BerlinTime.h"

#include <gtest/gtest.h>

#include <ctime>

namespace {

// The challenges began on 1 August 2017 under summer time.
class CalendarMonthTest : public BerlinTime {
protected:
    SaveState saves;
};

TEST_F(CalendarMonthTest, LaysOutMonthsFromTheirWeekday) {
    struct Case {
        // The offset counts months from year and month; firstCell and days describe the month
        // reached, not the one started from.
        int year, month, offset, firstCell, days;
    } const cases[] = {
        {2026, 8, 0, 6, 31},   // starts on a Saturday: cells 6..36, six rows
        {2026, 8, -6, 0, 28},  // February 2026 starts on a Sunday and fills four rows exactly
        {2028, 3, -1, 2, 29},  // leap February
        {2026, 3, -12, 6, 31}, // a year back: March 2025
    };
    for (Case const& c : cases) {
        CalendarMonth m;
        ASSERT_TRUE(BuildCalendarMonth(Local(c.year, c.month, 15, 12), c.offset, saves, m)) << c.year << c.month;
        EXPECT_EQ(m.firstCell, c.firstCell) << c.year << "-" << c.month << " " << c.offset;
        EXPECT_EQ(m.days, c.days) << c.year << "-" << c.month << " " << c.offset;
        // Days within a month count from 0, so the last of 31 days is day 30.
        EXPECT_EQ(m.cells[m.firstCell].day, 0);
        EXPECT_EQ(m.cells[m.LastCell()].day, c.days - 1);
        // Cells before the first day and after the last belong to no month and carry year 0; the
        // two guards keep the test inside the array when the month touches either end of the grid.
        if (m.firstCell > 0) {
            EXPECT_EQ(m.cells[m.firstCell - 1].year, 0);
        }
        if (m.LastCell() + 1 < kCalendarCells) {
            EXPECT_EQ(m.cells[m.LastCell() + 1].year, 0);
        }
    }
    CalendarMonth six;
    ASSERT_TRUE(BuildCalendarMonth(Local(2026, 8, 15, 12), 0, saves, six));
    EXPECT_EQ(six.LastCell(), 36);
    // Cell 36 in rows of seven is row 5 counted from 0, so this month needs the bottom row of the
    // grid.
    EXPECT_GE(six.LastCell() / kCalendarColumns, kCalendarRows - 1);
}

TEST_F(CalendarMonthTest, ShowsOnlyMonthsFromTheFirstChallengeToNow) {
    const std::time_t now = Local(2017, 9, 10, 9);
    EXPECT_TRUE(IsValidCalendarMonth(now, 0));
    EXPECT_TRUE(IsValidCalendarMonth(now, -1)); // August 2017
    EXPECT_FALSE(IsValidCalendarMonth(now, -2));
    EXPECT_FALSE(IsValidCalendarMonth(now, 1));
    CalendarMonth m;
    // A marker value: a refused month must leave the caller's data as it was, so 1234 has to
    // survive the failed build.
    m.year = 1234;
    EXPECT_FALSE(BuildCalendarMonth(now, -2, saves, m));
    EXPECT_EQ(m.year, 1234);
    ASSERT_TRUE(BuildCalendarMonth(now, -1, saves, m));
    EXPECT_EQ(m.cells[m.firstCell].dayIndex, 0); // 1 August 2017 is challenge day 0
    EXPECT_EQ(m.cells[m.LastCell()].dayIndex, 30);
    ASSERT_TRUE(BuildCalendarMonth(now, 0, saves, m));
    // August took the indices 0 to 30, so 1 September is 31 and the 10th, nine days later, is 40.
    EXPECT_EQ(m.cells[m.firstCell].dayIndex, 31);
    EXPECT_EQ(m.cells[m.todayCell].dayIndex, 31 + 9);
}

// Today's cell is today's challenge at every hour, on either side of a change of the clocks, and days count on by one
// from cell to cell.
TEST_F(CalendarMonthTest, TodaysCellIsTodaysChallengeThroughClockChanges) {
    struct Case {
        int month, day, hour, minute;
    } const cases[] = {
        {3, 29, 23, 30}, // the evening after the clocks went forward
        {3, 28, 23, 30}, // the evening before
        {10, 25, 0, 30}, // the night the clocks go back, before and after
        {10, 25, 23, 30}, {10, 26, 23, 45}, {12, 31, 23, 59}, {1, 1, 0, 0},
    };
    for (Case const& c : cases) {
        const std::time_t now = Local(2026, c.month, c.day, c.hour, c.minute);
        CalendarMonth m;
        ASSERT_TRUE(BuildCalendarMonth(now, 0, saves, m));
        ASSERT_GE(m.todayCell, 0);
        // The day of the month counts from 1 and cells from firstCell, hence the - 1: on the 29th,
        // today stands 28 cells after the first.
        EXPECT_EQ(m.todayCell, m.firstCell + c.day - 1);
        EXPECT_EQ(m.cells[m.todayCell].dayIndex, GameData::GetDailyDayIndex(static_cast<unsigned>(now)))
            << c.month << "-" << c.day << " " << c.hour << ":" << c.minute;
        // A day of 23 or 25 hours must neither repeat nor skip an index, which dividing elapsed
        // seconds by 86400 in local time could do.
        for (int k = m.firstCell + 1; k <= m.LastCell(); ++k)
            EXPECT_EQ(m.cells[k].dayIndex, m.cells[k - 1].dayIndex + 1);
    }
}

TEST_F(CalendarMonthTest, CountsCrownsFromTheDayRecords) {
    const std::time_t now = Local(2026, 4, 20, 10);
    CalendarMonth m;
    // This first build only serves to learn the index of 1 April, which the records below are
    // keyed by.
    ASSERT_TRUE(BuildCalendarMonth(now, 0, saves, m));
    const int first = m.cells[m.firstCell].dayIndex;
    // The third value is what the cell reports as its rounds, 2 here.
    saves.SetDay(first, DailyData{1, 0, 2});
    saves.SetDay(first + 3, DailyData{1, 3, 5});
    saves.SetDay(first - 1, DailyData{1, 3, 5}); // the last of March
    ASSERT_TRUE(BuildCalendarMonth(now, 0, saves, m));
    // Each of the two April days gives one crown, whether it has 2 rounds or 5; the record of 31
    // March is counted only in its own month.
    EXPECT_EQ(m.crowns, 2);
    EXPECT_EQ(m.cells[m.firstCell].rounds, 2);
    EXPECT_EQ(m.cells[m.firstCell + 3].rounds, 5);
    ASSERT_TRUE(BuildCalendarMonth(now, -1, saves, m));
    EXPECT_EQ(m.crowns, 1);
    EXPECT_EQ(m.cells[m.LastCell()].rounds, 5);
    // No cell is today's when another month is shown, so todayCell must be checked before it is
    // used as an index.
    EXPECT_EQ(m.todayCell, -1);
}

TEST_F(CalendarMonthTest, CrownsAndTrophies) {
    EXPECT_EQ(CalendarCrownFrame(0), -1);
    EXPECT_EQ(CalendarCrownFrame(1), 0);
    EXPECT_EQ(CalendarCrownFrame(2), 0);
    EXPECT_EQ(CalendarCrownFrame(3), 1);
    EXPECT_EQ(CalendarCrownFrame(4), 1);
    EXPECT_EQ(CalendarCrownFrame(5), 2);
    // Trophies step up at 10 and 20 crowns, but the last one needs every day of the month: 29 of
    // 30 still gives 2, while 28 of 28 gives 3.
    EXPECT_EQ(CalendarTrophyFrame(9, 30), 0);
    EXPECT_EQ(CalendarTrophyFrame(10, 30), 1);
    EXPECT_EQ(CalendarTrophyFrame(20, 30), 2);
    EXPECT_EQ(CalendarTrophyFrame(29, 30), 2);
    EXPECT_EQ(CalendarTrophyFrame(30, 30), 3);
    EXPECT_EQ(CalendarTrophyFrame(28, 28), 3);
}

TEST_F(CalendarMonthTest, AShortOrMissingLineIsNoChallenge) {
    GameData& data = *GameData::GetInstance();
    ContentTexts texts;
    texts.challenges = L"1 chair amused cleave jewelry dignity\n2 pecks force chorus\n";
    data.ReadContent(XMLParser(CString<wchar_t>(L"<Settings/>")), texts);
    EXPECT_TRUE(HasChallengeDay(data, 0));
    EXPECT_FALSE(HasChallengeDay(data, 1)); // three words for five rounds
    EXPECT_FALSE(HasChallengeDay(data, 2)); // past the last line
    EXPECT_FALSE(HasChallengeDay(data, -1));
    // The instance is shared by the whole process, so it is dropped here to keep these two lines
    // from reaching later tests.
    GameData::Destroy();
}

} // namespace
