// A fixture for tests of days, runs and months. Each test runs in Berlin's time, where the clocks go forward on
// the last Sunday of March and back on the last Sunday of October, and names its moments by that zone's clock:
//
//     class CalendarTest : public BerlinTime {};
//     TEST_F(CalendarTest, ...) { const std::time_t noon = Local(2026, 8, 15, 12); ... }
//
// The zone is set for the whole process and left so; tests that need another one set their own.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

class BerlinTime : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("TZ", "Europe/Berlin", 1);
        tzset();
    }
    /// The moment Berlin's clocks show the given date and time; summer time is worked out for the date.
    static std::time_t Local(int year, int month, int day, int hour, int minute = 0) {
        std::tm t{};
        t.tm_year = year - 1900;
        t.tm_mon = month - 1;
        t.tm_mday = day;
        t.tm_hour = hour;
        t.tm_min = minute;
        t.tm_isdst = -1;
        return std::mktime(&t);
    }
};
