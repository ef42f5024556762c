/*
 * Pins down the free string functions: width conversion, comparison, length, copying, number
 * parsing, calendar helpers and the wide printf. Their size arguments and failure values differ
 * from one function to the next, so the tests fix each convention by its result. Wide formatting
 * follows rules that depart from the standard printf.
 */
#include "core/text/StringUtil.h"

#include <gtest/gtest.h>

#include <cwchar>

namespace {

TEST(StringUtil, BytesWidenSignExtendedAndNarrowBack) {
    wchar_t wide[8];
    // The 7 counts characters without the terminator, so the buffer needs one place more.
    // WideToMultiByte below takes the whole buffer size instead.
    EXPECT_EQ(QEL::MultiByteToWide(wide, "a\xE9z", 7), 3);
    // 0xE9 is 233, which as a signed byte is 233 - 256 = -23.
    EXPECT_EQ(wide[1], static_cast<wchar_t>(-23));
    EXPECT_EQ(wide[3], 0);
    char narrow[8];
    EXPECT_EQ(QEL::WideToMultiByte(narrow, wide, 8), 3);
    EXPECT_STREQ(narrow, "a\xE9z");
    EXPECT_EQ(QEL::WideToMultiByte(narrow, L"abcdef", 3), 2); // room for two and the terminator
    EXPECT_STREQ(narrow, "ab");
    // Without a destination the result is the size needed, terminator included: 3 + 1.
    EXPECT_EQ(QEL::WideToMultiByte(nullptr, L"abc", 0), 4);
    EXPECT_EQ(QEL::MultiByteToWide(wide, "abcdef", 2), 2);
    EXPECT_EQ(wide[2], 0);
    int count = -1;
    EXPECT_EQ(QEL::MultiByteToWide_s(&count, wide, 4, "abcdefgh", 6), 4);
    EXPECT_EQ(count, 4);
}

TEST(StringUtil, CaseInsensitiveComparison) {
    struct Case {
        char const *a, *b;
        int result;
    } cases[] = {
        {"Mouse", "mouse", 0}, {"ab", "ba", -1}, {"b", "A", 1},     {"ab", "abc", -1},
        {"abc", "AB", 1},      {"", "", 0},      {"\xE9", "a", -1}, // 0xE9 is negative as a signed byte
    };
    for (Case c : cases)
        EXPECT_EQ(QEL::StringCmpA_i(c.a, c.b), c.result) << c.a << " / " << c.b;
    // A null argument gives 0, the same result as equal strings.
    EXPECT_EQ(QEL::StringCmpA_i(nullptr, "a"), 0);
    EXPECT_EQ(QEL::StringCmpW_i(L"TouCH", L"touch"), 0);
    EXPECT_EQ(QEL::StringCmpW_i(L"touch", L"TouCHes"), -1);
    // The limit of 5 stops before the digits; the limit of 6 below reaches them, and 1 sorts
    // before 2.
    EXPECT_EQ(QEL::StringCmpW_ni(L"Touch1", L"touch2", 5), 0);
    EXPECT_EQ(QEL::StringCmpA_ni("Touch1", "touch2", 6), -1);
    EXPECT_EQ(QEL::StringCmpA_ni("x", "y", 0), -1); // the first pair is always compared
}

TEST(StringUtil, LengthsCopiesAndNumbers) {
    EXPECT_EQ(QEL::StringLengthW(nullptr), -1);
    EXPECT_EQ(QEL::StringLengthW_s(L"abcdef", 4), 4);
    EXPECT_EQ(QEL::StringLengthW_s(L"abc", 0), -1);
    char out[8] = "zzzzzzz";
    QEL::StringCopyA_s(out, 3, "abcdef");
    EXPECT_STREQ(out, "abczzzz"); // no terminator written
    EXPECT_EQ(QEL::wtoi(L"  -42x"), -42);
    EXPECT_DOUBLE_EQ(QEL::wtof(L"2.5e1"), 25.0);
    char buffer[4];
    // 123 and its terminator fill the four bytes exactly; one more digit makes the call fail.
    EXPECT_EQ(QEL::StringPrintfA(buffer, sizeof buffer, "%d", 123), 3);
    EXPECT_EQ(QEL::StringPrintfA(buffer, sizeof buffer, "%d", 1234), -1);
}

TEST(StringUtil, CalendarHelpers) {
    EXPECT_TRUE(QEL::IsLeapYear(2000));
    // Years divisible by 100 are leap years only if 400 divides them too.
    EXPECT_FALSE(QEL::IsLeapYear(1900));
    EXPECT_TRUE(QEL::IsLeapYear(2024));
    std::tm t{};
    t.tm_year = 2024 - 1900;
    t.tm_mon = 2; // March, after a leap February
    t.tm_mday = 1;
    t.tm_hour = 12;
    // 19783 whole days since the epoch times 86400, plus 43200 seconds for noon.
    EXPECT_EQ(QEL::mkgmtime(&t), 1709294400);
    t = std::tm{};
    t.tm_year = 70;
    // Days of the month count from 1, so a zeroed tm alone would not mean the epoch.
    t.tm_mday = 1;
    EXPECT_EQ(QEL::mkgmtime(&t), 0);
}

TEST(WidePrintf, FollowsItsOwnRules) {
    wchar_t out[64];
    // A failed call returns a marker, so text left in the shared buffer by an earlier call cannot
    // pass for a result.
    auto format = [&out](wchar_t const* f, auto... args) {
        return QEL::StringPrintfW(out, 64, f, args...) < 0 ? std::wstring(L"<failed>") : std::wstring(out);
    };
    EXPECT_EQ(format(L"%d/%d", 3, 7), L"3/7");
    EXPECT_EQ(format(L"%5d|%d", 42, 7), L"   42|7"); // a width is for one conversion
    EXPECT_EQ(format(L"%-4d|", 1), L"1   |");
    EXPECT_EQ(format(L"%03d %2d", 5, 6), L"005 06");              // the fill stays for the call
    EXPECT_EQ(format(L"%x %X %#x", 255, 255, 16), L"ff FF 0X10"); // upper case stays too
    EXPECT_EQ(format(L"%o", 8), L"10");
    EXPECT_EQ(format(L"%+d %u", 4, 4000000000u), L"+4 4000000000");
    // The precision counts significant digits, not decimals: 3.14159 with .3 gives 3.14.
    EXPECT_EQ(format(L"%f %.3f %e", 0.5, 3.14159, 1e20), L"0.5 3.14 1e+20");
    EXPECT_EQ(format(L"%ld", 9), L"ld"); // 'l' alone is no size
    EXPECT_EQ(format(L"%c%lc%%", 'A', L'\x263A'), L"A\x263A%");
    EXPECT_EQ(format(L"%s", "\xE9"), std::wstring(1, static_cast<wchar_t>(-23)));
    EXPECT_EQ(format(L"%q"), L"q");
    wchar_t small[4] = L"abc";
    // Four digits and the terminator need five places.
    EXPECT_EQ(QEL::StringPrintfW(small, 4, L"%d", 1234), -1);
    EXPECT_STREQ(small, L"abc"); // untouched when it does not fit
}

} // namespace
