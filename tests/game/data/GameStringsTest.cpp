#include "game/data/GameStrings.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class GameStringsTest : public ::testing::Test {
protected:
    void TearDown() override { GameStrings::Destroy(); }
    GameStrings& S() { return *GameStrings::GetInstance(); }
    std::wstring Get(wchar_t const* key) { return S().Get(key).Str(); }
};

TEST_F(GameStringsTest, ExpandsVariables) {
    S().Set(L"Coins", 100);
    S().Set(L"Msg", L"You have #Coins coins");
    S().Set(L"A", L"x");
    S().Set(L"Twice", L"#A#A");
    S().Set(L"Empty", L"");
    S().Set(L"Gone", L"[#Empty]");
    S().Set(L"Hash", L"##5 and # alone and #Nobody");
    EXPECT_EQ(Get(L"Msg"), L"You have 100 coins");
    EXPECT_EQ(Get(L"Twice"), L"xx");
    EXPECT_EQ(Get(L"Gone"), L"[]");
    EXPECT_EQ(Get(L"Hash"), L"#5 and # alone and #Nobody");
    EXPECT_STREQ(S().GetA(L"Msg").Str(), "You have 100 coins");
    // A change of a variable shows in the next expansion.
    S().Set(L"Coins", 7);
    EXPECT_EQ(Get(L"Msg"), L"You have 7 coins");
}

TEST_F(GameStringsTest, TrimsAndAnswersUnknownKeysWithEmptyText) {
    S().Set(L"Padded", L"  hello \t");
    EXPECT_EQ(Get(L"Padded"), L"hello");
    EXPECT_EQ(Get(L"padded"), L"");
    EXPECT_STREQ(S().GetA(L"Nothing").Str(), "");
    EXPECT_EQ(std::wstring(S().GetSource(L"Nothing").Str()), L"");
}

TEST_F(GameStringsTest, ReferencesBackToAnOpenTextStayUnexpanded) {
    S().Set(L"Self", L"a#Self");
    S().Set(L"Ping", L"1#Pong");
    S().Set(L"Pong", L"2#Ping");
    EXPECT_EQ(Get(L"Self"), L"a#Self");
    EXPECT_EQ(Get(L"Ping"), L"12#Ping");
    // A literal hash sign that rebuilds a variable each time it is inserted is cut off, not followed forever.
    S().Set(L"Grow", L"y##Grow2");
    S().Set(L"Grow2", L"y##Grow2");
    S().Set(L"Start", L"#Grow2");
    EXPECT_GT(Get(L"Start").size(), 10u);
    // Few substitutions of a long text stop before the text grows without bound; the rest stay as written.
    S().Set(L"Long", std::wstring(3000, L'y').c_str());
    S().Set(L"Many", L"#Long#Long#Long");
    EXPECT_EQ(Get(L"Many"), std::wstring(6000, L'y') + L"#Long");
}

TEST_F(GameStringsTest, ReadsSectionedText) {
    S().ParseStringsFile(L"// a comment\n[Title]\nHello\n[Body] text");
    EXPECT_EQ(Get(L"Title"), L"Hello");
    EXPECT_EQ(Get(L"Body"), L"text");
    // A web address is no comment; an unclosed section ends the reading.
    S().ParseStringsFile(L"[Link]\nhttps://example.org // note\n[Next]x\n[Broken\n[Late]y");
    EXPECT_EQ(Get(L"Link"), L"https://example.org // note");
    EXPECT_EQ(Get(L"Next"), L"x");
    EXPECT_EQ(Get(L"Late"), L"");
}

TEST_F(GameStringsTest, ACommentTakesOneLineEndWithIt) {
    S().ParseStringsFile(L"[A]one // c\n[B]two");
    EXPECT_EQ(Get(L"A"), L"one [B]two");
    S().ParseStringsFile(L"[C]one // c\r\n[D]two");
    EXPECT_EQ(Get(L"C"), L"one");
    EXPECT_EQ(Get(L"D"), L"two");
}

} // namespace
