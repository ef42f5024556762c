/*
 * Checks the conversions between values and text (hex, times, grouped numbers) and between packed
 * colours, HSV and vectors. Most tests run a table of inputs with exact results, so rounding and
 * padding are part of what is fixed. Colours are packed with alpha in the top byte, then red,
 * green and blue.
 */
#include "core/text/Format.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

namespace {

TEST(Format, HexBothWays) {
    const unsigned char bytes[] = {0x00, 0xAB, 0x7F, 0xFF};
    char text[9];
    // The result leaves out the terminator, which is why text has 9 places for 8 digits.
    EXPECT_EQ(DataToHex(bytes, 4, text), 8);
    EXPECT_STREQ(text, "00AB7FFF");
    unsigned char back[4] = {};
    EXPECT_EQ(HexToData("00ab7fFF", back), 4);
    EXPECT_EQ(std::memcmp(back, bytes, 4), 0);
    // Two digits make a byte, so the odd C at the end is dropped.
    EXPECT_EQ(HexToData("ABC", back), 1);
    EXPECT_EQ(back[0], 0xAB);
    EXPECT_EQ(HexToData("\xC1\xC1", back), 1); // not hex, but the same byte on phones and desktops
    EXPECT_EQ(back[0], 0xA1);
    // Characters that are not hex digits are passed over: 1G2 reads as 0x12. Eight digits fill all
    // 32 bits, so the last case comes out negative.
    struct Case {
        wchar_t const* text;
        int value;
    } cases[] = {{L"0x1F", 31}, {L"1G2", 0x12}, {L"ff", 255}, {L"0x", 0}, {L"", 0}, {L"D70930ED", int(0xD70930ED)}};
    for (Case c : cases)
        EXPECT_EQ(wtoh(c.text), c.value) << c.text;
}

TEST(Format, Times) {
    // The first field shown is not padded, later clock fields are: 3725.5 is 1 h, 2 min and 5.5 s,
    // giving 1:02:05.50, while the suffix form gives 1h 2m 5.50s. With minutes alone, 754 s is cut
    // to 12.
    struct Case {
        bool h, m, s, c;
        float x;
        wchar_t const* clock;
        wchar_t const* suffix;
    } cases[] = {
        {false, true, true, false, 65.0f, L"1:05", L"1m 5s"},
        {false, false, false, true, 0.5f, L"0.50", L""},
        {true, true, true, false, 3600.0f, L"1:00:00", L"1h 0m 0s"},
        {true, true, true, true, 3725.5f, L"1:02:05.50", L"1h 2m 5.50s"},
        {false, false, true, true, 5.25f, L"5.25", L"5.25s"},
        {false, false, true, true, 7.03125f, L"7.03", L"7.03s"},
        {false, true, false, false, 754.0f, L"12", L"12m"},
    };
    for (Case c : cases) {
        CString<wchar_t> clock, suffix;
        FormatTime(c.h, c.m, c.s, c.c, c.x, clock);
        FormatTime_Suffix(c.h, c.m, c.s, c.c, c.x, suffix);
        EXPECT_EQ(clock, c.clock) << c.x;
        EXPECT_EQ(suffix, c.suffix) << c.x;
    }
}

// INT_MIN is in the table because its positive counterpart does not fit in an int.
TEST(Format, NumbersWithSeparators) {
    struct Case {
        int value;
        char const* text;
    } cases[] = {
        {0, "0"}, {999, "999"}, {-1000, "-1,000"}, {1200000, "1,200,000"}, {INT_MIN, "-2,147,483,648"},
    };
    for (Case c : cases) {
        CString<char> narrow;
        FormatNumberA(c.value, narrow, ",");
        EXPECT_EQ(narrow, c.text);
        CString<wchar_t> wide;
        FormatNumberW(c.value, wide, L",");
        CString<char> back;
        for (int i = 0; i < wide.Length(); ++i)
            back += static_cast<char>(wide[i]);
        EXPECT_EQ(back, c.text);
    }
    CString<wchar_t> plain;
    FormatNumberW(1234567, plain, nullptr);
    EXPECT_EQ(plain, L"1234567");
    // The separator may be longer than one character and is inserted whole.
    FormatNumberW(1234, plain, L" \x2009");
    EXPECT_EQ(plain, L"1 \x2009"
                     L"234");
}

TEST(Format, Colours) {
    EXPECT_EQ(HSVtoRGB(0, 1, 1), 0xFFFF0000u);
    EXPECT_EQ(HSVtoRGB(120, 1, 1), 0xFF00FF00u);
    // 0.5 * 255 is 127.5, cut to 0x7F and not rounded up.
    EXPECT_EQ(HSVtoRGB(240, 1, 0.5f), 0xFF00007Fu);
    EXPECT_EQ(HSVtoRGB(-60, 1, 1), 0u);
    EXPECT_EQ(HSVtoRGB(-30, 1, 1), 0xFFFF8100u); // still sector 0; green wraps from -127 to its low byte
    const Vec3 grey = RGBtoHSV(0xFF808080u);
    // Grey has no hue of its own; 60 is the value reported with saturation 0.
    EXPECT_FLOAT_EQ(grey.x, 60);
    EXPECT_FLOAT_EQ(grey.y, 0);
    const Vec3 orange = RGBtoHSV(0xFFFF8000u);
    EXPECT_NEAR(orange.x, 30.1f, 0.1f);
    // The mask drops the low four bits of each colour channel, where the round trip may differ.
    EXPECT_EQ(HSVtoRGB(RGBtoHSV(0xFF3366CCu)) & 0xFFF0F0F0u, 0xFF3060C0u);
    EXPECT_EQ(ModulateColor(0xFF000000u, 0x00FFFFFFu, 0), 0xFF000000u);
    EXPECT_EQ(ModulateColor(0xFF000000u, 0x00FFFFFFu, 1), 0x00FFFFFFu);
    EXPECT_EQ(ModulateColor(0xFF000000u, 0x00FFFFFFu, 0.5f), 0x7F7F7F7Fu);
    EXPECT_EQ(VecToRGB(Vec4{1, 0.5f, 0, 0.25f}), 0x3FFF7F00u);
    // The three-part vector has no alpha, so 0x12 is lost and 0xFF comes back.
    EXPECT_EQ(VecToRGB(RGBtoVec3(0x12345678u)), 0xFF345678u);
    EXPECT_FLOAT_EQ(RGBtoVec4(0x80FF0000u).w, 128.0f / 255);
}

} // namespace
