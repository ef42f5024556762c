/*
 * Exercises the string class in both character widths: searching, cutting, joining, formatting,
 * case, trimming and splitting into tokens. Several checks look past the text at the buffer size,
 * the terminator or leftover characters, because callers can see these through BufferCount and
 * Str. Out-of-range positions and null text have defined results here.
 */
#include "core/text/CString.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using WString = CString<wchar_t>;

TEST(CString, IndexOfFindsTheFirstOccurrence) {
    const WString text(L"aaab");
    // The match at 0 fails on its third character, so the search has to restart at 1 and not
    // behind the part already compared.
    EXPECT_EQ(text.IndexOf(0, L"aab"), 1);
    EXPECT_EQ(text.IndexOf(0, L"b"), 3);
    EXPECT_EQ(text.IndexOf(2, L"a"), 2);
    EXPECT_EQ(WString(L"x --->").IndexOf(0, L"-->"), 3);
    EXPECT_EQ(WString(L"<a><!-- c --><!--").IndexOf(0, L"<!--"), 3);
    for (wchar_t const* absent : {L"", L"ba", L"aaaab", static_cast<wchar_t const*>(nullptr)})
        EXPECT_EQ(text.IndexOf(0, absent), -1);
    // A start equal to the length is past the last character and finds nothing.
    EXPECT_EQ(text.IndexOf(4, L"b"), -1);
    EXPECT_EQ(WString().IndexOf(0, L"a"), -1);
}

TEST(CString, SubStringCutAndInsertClamp) {
    EXPECT_EQ(WString(L"hello").SubString(2, 10), L"llo");
    EXPECT_EQ(WString(L"hello").SubString(9, 1), L"");
    WString word(L"hello");
    EXPECT_EQ(word.Cut(1, 2), L"el");
    EXPECT_EQ(word, L"hlo");
    EXPECT_EQ(word.Length(), 3);
    CString<char> name("file.png");
    // Insert returns the new length: 8 characters plus 2. A position past the end, such as 99
    // below, appends.
    EXPECT_EQ(name.Insert(4, "_x"), 10);
    EXPECT_EQ(name, "file_x.png");
    EXPECT_EQ(name.Insert(99, "!"), 11);
    EXPECT_EQ(name, "file_x.png!");
}

TEST(CString, AppendAssignAndJoin) {
    WString s;
    // The count includes the terminator, so an empty string already reports 1.
    EXPECT_EQ(s.BufferCount(), 1);
    for (int i = 0; i < 100; ++i)
        s += L'a' + static_cast<wchar_t>(i % 26);
    EXPECT_EQ(s.Length(), 100);
    EXPECT_EQ(s.Str()[100], 0);
    const int buffer = s.BufferCount();
    s = L"short";
    EXPECT_EQ(s.BufferCount(), buffer); // the buffer is kept
    s = static_cast<wchar_t const*>(nullptr);
    EXPECT_TRUE(s.IsEmpty());
    s = L"self";
    // Source and target are the same text, so the old length has to be fixed before the copy
    // overwrites the terminator.
    s += s;
    EXPECT_EQ(s, L"selfself");
    s = s.Str() + 4; // a piece of itself
    EXPECT_EQ(s, L"self");

    const WString name(L"Ann");
    const WString line = L"Hi " + name + L", " + name;
    EXPECT_EQ(line, L"Hi Ann, Ann");
    // 11 characters and the terminator: the joined string has no spare room.
    EXPECT_EQ(line.BufferCount(), 12);
    WString kept(L"kept");
    // Assigning an empty helper leaves the target as it was, whereas assigning a null pointer
    // above emptied it.
    kept = StringHelper<wchar_t>(L"", 0);
    EXPECT_EQ(kept, L"kept");
    EXPECT_FALSE(kept == L"kep");
    EXPECT_FALSE(kept == L"kept!");
}

TEST(CString, FormatsNarrowAndWide) {
    WString wide;
    EXPECT_EQ(wide.Format(L"%d/%d", 3, 7), L"3/7");
    // Unlike the standard %f, this prints no trailing zeros.
    EXPECT_EQ(wide.Format(L"%f", 0.5), L"0.5");
    EXPECT_EQ(wide.Format(L"%ls and %s", L"wide", "narrow"), L"wide and narrow");
    std::wstring big(3000, L'x');
    EXPECT_EQ(wide.Format(L"%ls%ls", big.c_str(), big.c_str()).Length(), 6000);
    CString<char> narrow;
    EXPECT_EQ(narrow.Format("screen%03d.png", 7), "screen007.png");
    const std::string long_text(500, 'y');
    EXPECT_EQ(narrow.Format("<%s>", long_text.c_str()).Length(), 502);
    EXPECT_EQ(narrow.Format(""), "");
}

TEST(CString, CaseAndTrim) {
    CString<char> narrow("Caf\xC9 ABC");
    narrow.MakeLower();
    EXPECT_EQ(narrow, "caf\xC9 abc"); // bytes above ASCII are left alone
    // The literal is split because the 'a' would otherwise be read as another hex digit of the
    // escape.
    WString wide(L"\x3000"
                 L"a\t");
    wide.Trim();
    EXPECT_EQ(wide, L"a");
    WString upper(L"stra\x00DF"
                  L"e \x00E9");
    upper.MakeUpper();
    // Index 5 holds the E only if U+00DF still takes one place.
    EXPECT_EQ(upper[5], L'E');
    WString padded(L"  x  ");
    padded.TrimLeft();
    EXPECT_EQ(padded, L"x  ");
    padded.TrimRight();
    EXPECT_EQ(padded, L"x");
}

TEST(CString, SetLengthKeepsTheBuffer) {
    WString s(L"abcdef");
    s.SetLength(2);
    EXPECT_EQ(s, L"ab");
    // Shortening only writes a terminator at index 2; the old characters behind it remain.
    EXPECT_EQ(s.Str()[3], L'd');
    s.SetLength(10);
    EXPECT_EQ(s.Length(), 10);
    EXPECT_EQ(s.Str()[10], 0);
}

TEST(CStringTokenizer, SkipsRunsOfDelimiters) {
    CStringTokenizer<wchar_t> tokens(L"a,,b", L",");
    std::wstring seen;
    while (tokens.FindToken())
        seen += std::wstring(tokens.GetToken().Str()) + L"|";
    EXPECT_EQ(seen, L"a|b|");
    // The failed search that ended the loop leaves the last token in place.
    EXPECT_EQ(tokens.GetToken(), L"b");
    CStringTokenizer<char> spaces("  one two ", " ");
    ASSERT_TRUE(spaces.FindToken());
    EXPECT_EQ(spaces.GetToken(), "one");
    ASSERT_TRUE(spaces.FindToken());
    EXPECT_EQ(spaces.GetToken(), "two");
    EXPECT_FALSE(spaces.FindToken());
}

} // namespace
