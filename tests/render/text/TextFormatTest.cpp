/*
 * Lays out short texts with TextFormat on a fixture font and checks line breaks, pen positions and
 * measured sizes. SetUp gives the font a line offset of (3, 2) and one kerning pair, a-b at -3,
 * which accounts for the 3 and 2 in the expected positions. Letters advance 10, a blank 5 and a
 * hyphen 6, so widths can be added by hand. Mask, filter and tracking are set before the SetText
 * they are meant to affect.
 */
#include "render/text/TextFormat.h"

#include "render/text/Font.h"
#include "render/text/FontFixture.h"
#include "render/text/TestTexture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class TextFormatTest : public ::testing::Test {
protected:
    void SetUp() override {
        FixtureFont file = FixtureFont::Latin();
        file.metrics[5] = 3; // line offset x
        file.metrics[6] = 2; // line offset y
        file.kerning = {{KerningData::Key('a', 'b'), -3}};
        m_font = LoadFixture(file, &m_texture);
    }

    std::vector<std::wstring> Lines(TextFormat const& t) {
        std::vector<std::wstring> lines;
        for (int i = 0; i < t.GetLineCount(); ++i)
            lines.emplace_back(t.GetLineText(i).Str());
        return lines;
    }

    // Declared before the font, which points to it, so that it is destroyed after the font.
    TestTexture m_texture{256, 256};
    std::unique_ptr<BitMapFont> m_font;
};

TEST_F(TextFormatTest, BreaksLines) {
    constexpr unsigned kWrap = TextFormat::MultiLine;
    struct Case {
        wchar_t const* text;
        unsigned format;
        float width;
        std::vector<std::wstring> lines;
    };
    // "ab-" is 10 - 3 + 10 + 6 = 23 wide and fits into 35, while "ab-cd" needs 43. Two ideographs
    // take 20 of 25; a full stop behind them would need 30 and may not start a line, so the second
    // ideograph moves down with it. Without MultiLine a newline stays in the single line as a
    // character.
    const std::vector<Case> cases = {
        {L"a\nb", TextFormat::Left, 100, {L"a\nb"}},
        {L"a\n\nb", kWrap, 100, {L"a", L"", L"b"}},
        {L"abc def", kWrap, 50, {L"abc", L"def"}},
        {L"abc def", kWrap, 100, {L"abc def"}},
        {L"abcdefgh ij", kWrap, 30, {L"abcdefgh", L"ij"}}, // a long word overflows, unbroken
        {L"abcdefgh", kWrap, 30, {L"abcdefgh"}},
        {L"ab-cd", kWrap, 35, {L"ab-", L"cd"}},                                            // after a hyphen
        {L"\x4E00\x4E8C\x4E09\x56DB", kWrap, 25, {L"\x4E00\x4E8C", L"\x4E09\x56DB"}},      // between ideographs
        {L"\x4E00\x4E8C\x3002\x4E09", kWrap, 25, {L"\x4E00", L"\x4E8C\x3002", L"\x4E09"}}, // never before a stop
    };
    for (Case const& c : cases) {
        TextFormat t(m_font.get(), c.format, {c.width, 100});
        t.SetText(c.text);
        EXPECT_EQ(Lines(t), c.lines) << testing::PrintToString(std::wstring(c.text));
    }
}

TEST_F(TextFormatTest, AWrappedLineEndsAtItsLastWord) {
    TextFormat t(m_font.get(), TextFormat::MultiLine, {50, 100});
    t.SetText(L"bcd efg");
    ASSERT_EQ(t.GetLineCount(), 2);
    // The blank at the break is not measured: 30, not 35.
    EXPECT_FLOAT_EQ(t.GetLineAt(0).width, 30);
    EXPECT_EQ(t.GetLineAt(1).first, 4) << "the second line starts at the word, not at the space";
    EXPECT_FLOAT_EQ(t.GetPosition(4).x, 3);
    EXPECT_FLOAT_EQ(t.GetPosition(4).y, t.GetPosition(0).y + 24);
    EXPECT_FLOAT_EQ(t.GetTextSize().x, 30);
    // One line is 16 - 4 = 12 high and the second adds the line advance, 36 in all.
    EXPECT_FLOAT_EQ(t.GetTextSize().y, 16 - 4 + 24);
}

TEST_F(TextFormatTest, AlignsLinesInTheBox) {
    struct Case {
        unsigned format;
        float x, y;
    };
    // "bcd" is 30 wide in a box of 100 x 100; one line is 12 high and sits 16 below its top.
    const std::vector<Case> cases = {
        {TextFormat::Left | TextFormat::Top, 3, 16 + 2},
        {TextFormat::Centre, 35, 18},
        {TextFormat::Right, 70, 18},
        {TextFormat::Centre | TextFormat::Right, 35, 18},
        {TextFormat::Middle, 3, 16 + 44},
        {TextFormat::Bottom, 3, 16 + 88},
        {TextFormat::Middle | TextFormat::Bottom, 3, 16 + 44},
    };
    // The line offset shows only in left and top positions: centred text starts at (100 - 30) / 2
    // = 35 and right-aligned text at 70, without the 3. Middle adds (100 - 12) / 2 = 44 and Bottom
    // 88, without the 2. With two flags for one axis, Centre wins over Right and Middle over
    // Bottom.
    for (Case const& c : cases) {
        TextFormat t(m_font.get(), c.format, {100, 100});
        t.SetText(L"bcd");
        EXPECT_FLOAT_EQ(t.GetPosition(0).x, c.x) << c.format;
        EXPECT_FLOAT_EQ(t.GetPosition(0).y, c.y) << c.format;
    }
}

TEST_F(TextFormatTest, JustifiesOnlyLinesThatNearlyFillTheBox) {
    TextFormat t(m_font.get(), TextFormat::Left, {100, 100});
    t.SetFormat(TextFormat::Justify | TextFormat::Centre);
    // Justify works from the left edge, so the Centre flag is replaced by Left.
    EXPECT_EQ(t.GetFormat(), TextFormat::Justify | TextFormat::Left);
    t.SetText(L"aa bbb cc"); // 80 wide, two inner spaces
    // 80 passes the threshold of 0.75 * 100. The missing 20 is split between two blanks, so index
    // 3 moves by 10 and index 8 by 20.
    EXPECT_FLOAT_EQ(t.GetPosition(3).x, 3 + 25 + 10);
    EXPECT_FLOAT_EQ(t.GetPosition(8).x, 3 + 70 + 20);
    EXPECT_FLOAT_EQ(t.GetLineAt(0).width, 100);
    EXPECT_FLOAT_EQ(t.GetTextSize().x, 100);

    t.SetText(L"a bbb cc"); // 70 wide: below three quarters of the box
    EXPECT_FLOAT_EQ(t.GetPosition(2).x, 3 + 15);
    EXPECT_FLOAT_EQ(t.GetLineAt(0).width, 70);
}

TEST_F(TextFormatTest, TrackingAndKerningMoveThePen) {
    TextFormat t(m_font.get(), TextFormat::Left, {100, 100});
    t.SetText(L"ab");
    // The kerning pair pulls 'b' from 10 back to 7.
    EXPECT_FLOAT_EQ(t.GetPosition(1).x, 3 + 7);
    // A character without a glyph takes no room, and the kerning pair is broken by it.
    t.SetText(L"a\x01"
              L"b");
    // The literal above is split because a 'b' right after \x01 would be read as one more hex
    // digit.
    EXPECT_FLOAT_EQ(t.GetPosition(2).x, 3 + 10);
    t.SetTrackingH(2);
    t.SetText(L"bcd");
    // Two characters of 10 + 2 precede the third.
    EXPECT_FLOAT_EQ(t.GetPosition(2).x, 3 + 24);
    EXPECT_FLOAT_EQ(t.GetTextSize().x, 34) << "no tracking after the last character";
}

TEST_F(TextFormatTest, AMaskMeasuresEveryCharacterAsItself) {
    TextFormat t(m_font.get(), TextFormat::Left, {100, 100});
    t.EnableMask(true, L'*');
    t.SetText(L"a b");
    // The blank is measured as '*' too, 10 instead of 5, so 'b' starts at 20 and not at 15.
    EXPECT_FLOAT_EQ(t.GetPosition(2).x, 3 + 20);
    EXPECT_EQ(&t.GetGlyph(L'a'), &m_font->GetGlyph(L'*'));
}

TEST_F(TextFormatTest, FiltersTheText) {
    TextFormat t(m_font.get(), TextFormat::Left, {100, 100});
    // With false the list names the characters to drop, with true the only ones to keep. The
    // stored text is already filtered.
    t.SetFilter(false, L"-");
    t.SetText(L"a-b-c");
    EXPECT_EQ(std::wstring(t.GetText().Str()), L"abc");
    t.SetFilter(true, L"ab");
    t.SetText(L"abcab");
    EXPECT_EQ(std::wstring(t.GetText().Str()), L"abab");
}

// A null font is accepted: the text yields no lines and a width of 0.
TEST(TextFormat, WithoutAFontThereIsNothingToLayOut) {
    TextFormat t(nullptr, TextFormat::Paragraph, {100, 100});
    t.SetText(L"abc");
    EXPECT_EQ(t.GetLineCount(), 0);
    EXPECT_FLOAT_EQ(t.GetTextSize().x, 0);
}

} // namespace
