/*
 * Checks analytics events, the support mail, the rating pages and the bucket labels. The fixture
 * replaces the Java side with scripted answers, sends saves to a temporary directory and resets
 * the save state and session figures. Tests then call the game's free functions and read the
 * outcome from the event, the recorded Java calls or the saved state. The backend, clock and
 * strings are process-wide, so TearDown puts them back.
 */
#include "game/analytics/GameEvents.h"

#include "game/data/GameStrings.h"
#include "game/save/SaveFiles.h"
#include "platform/assets/Files.h"
#include "platform/engine/Clock.h"
#include "platform/java/ScriptedAnswers.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Keeps the order of GetParams, so comparing the result checks the order as well as the presence
// of the properties.
std::vector<std::string> Names(Analytics::Event const& e) {
    std::vector<std::string> names;
    for (auto const& p : e.GetParams())
        names.emplace_back(p.name.Str());
    return names;
}

// An absent property gives "(none)", which a failure report can tell from an empty value.
std::string Value(Analytics::Event const& e, char const* name) {
    for (auto const& p : e.GetParams())
        if (p.name == name)
            return p.value.Str();
    return "(none)";
}

class GameEventsTest : public ::testing::Test {
protected:
    void SetUp() override {
        Java::SetNativeBackend(&m_java);
        Engine::Files::Get().SetWritablePath(m_dir.Path().string() + "/");
        gSaveState.Initialize();
        SessionStats::Reset();
        GameStrings::GetInstance()->Set(L"AppRating_Google_Market", L"market://example.org/quillory");
        GameStrings::GetInstance()->Set(L"AppRating_Google_Web", L"https://example.org/quillory/review");
    }
    void TearDown() override {
        // m_java is destroyed after TearDown, so the global pointer to it has to be cleared here
        // first.
        Java::SetNativeBackend(nullptr);
        Engine::UseRealClock();
        GameStrings::Destroy();
    }

    Java::ScriptedAnswers m_java;
    TempDir m_dir;
};

TEST_F(GameEventsTest, PropertiesComeInTheirFixedOrder) {
    EXPECT_TRUE(CreateEvent("Plain", 0).GetParams().IsEmpty());
    // The mask picks the properties bit by bit: 3 and 5 share only bit 1, and their lists share
    // only Session.
    EXPECT_EQ(Names(CreateEvent("A", 3)), (std::vector<std::string>{"Session", "SessionLevelCount"}));
    EXPECT_EQ(Names(CreateEvent("B", 5)), (std::vector<std::string>{"Session", "ProgressLevel"}));
    EXPECT_EQ(Names(CreateEvent("C", 0x80 | 0x100 | 0x4000)),
              (std::vector<std::string>{"TotalAdCount", "SessionAdCount", "TotalHints"}));
}

TEST_F(GameEventsTest, PropertiesReadThePlayerState) {
    UserData user = gSaveState.GetUserData();
    user.flagsB = kBasicTutorialDone | kAskTutorialDone;
    user.installTime = 5000;
    user.currentLevel = 6;
    gSaveState.SetUserData(user);
    // The clock stands 1000 seconds before installTime, as after a player sets it back; the event
    // must report 0, not a negative time.
    Engine::SetEpochSeconds(4000);
    SetThemeNameLookup([](int theme) { return theme == 0 ? "classic" : "other"; });
    const Analytics::Event e = CreateEvent("E", Property::Tutorial | Property::SinceInstall | Property::Level |
                                                    Property::Coins | Property::Theme);
    EXPECT_EQ(Value(e, "Tutorial"), "5");
    EXPECT_EQ(Value(e, "TimeFromInstall"), "0");
    // currentLevel counts from zero and the event from one, so 6 is reported as 7.
    EXPECT_EQ(Value(e, "Level"), "7");
    EXPECT_EQ(Value(e, "TotalCoins"), "700");
    EXPECT_EQ(Value(e, "CurrentTheme"), "classic");
    // The lookup outlives the fixture, so it is taken out here to keep it from later tests.
    SetThemeNameLookup(nullptr);
}

TEST_F(GameEventsTest, TheSupportMailCarriesTheProgressAndFallsBackToAnEncodedLink) {
    m_java.Reply("MailTo", Java::Answer{true, true, 0, {}});
    SendEmail("help@example.org", "Help", "Hi there");
    ASSERT_EQ(m_java.CallsOf("MailTo").size(), 1u);
    EXPECT_EQ(m_java.CallsOf("MailTo")[0].args[1].text, "[Help] a-0-1-1-GP");
    EXPECT_TRUE(m_java.CallsOf("OpenURL").empty());

    // Without a scripted answer MailTo no longer succeeds, which forces the link through OpenURL.
    m_java.Remove("MailTo");
    SendEmail("help@example.org", "Help & more", "Line one\nA=B?");
    ASSERT_EQ(m_java.CallsOf("OpenURL").size(), 1u);
    // A raw & or = in the texts would split the query, so they become %26 and %3D; the space, line
    // feed and brackets are encoded too.
    EXPECT_EQ(m_java.CallsOf("OpenURL")[0].args[0].text,
              "mailto:help@example.org?subject=%5BHelp%20%26%20more%5D%20a-0-1-1-GP&body=Line%20one%0AA%3DB%3F");
}

TEST_F(GameEventsTest, RatingLogsOpensAPageAndRemembersIt) {
    // OpenURL answers false, so the market link counts as failed and the web link follows. With
    // the true answer further down, one call is enough.
    m_java.Reply("OpenURL", Java::Answer{true, false, 0, {}});
    RateReward();
    const auto opened = m_java.CallsOf("OpenURL");
    ASSERT_EQ(opened.size(), 2u);
    EXPECT_EQ(opened[0].args[0].text, "market://example.org/quillory");
    EXPECT_EQ(opened[1].args[0].text, "https://example.org/quillory/review");
    ASSERT_EQ(m_java.CallsOf("Analytics_LogAttribution").size(), 1u);
    EXPECT_EQ(m_java.CallsOf("Analytics_LogAttribution")[0].args[0].text.size(), 6u);
    EXPECT_EQ(m_java.CallsOf("Analytics_LogEvent")[0].args[0].text, "RateReward");
    EXPECT_EQ(gSaveState.GetUserData().ratePrompt, 10);
    EXPECT_NE(gSaveState.GetUserData().flagsB & kWentToRate, 0u);
    // The new flags must already be on disk when RateReward returns, not just in memory.
    EXPECT_FALSE(m_dir.Read("user.save").empty());

    // Drops the calls recorded so far, so the counts below belong to RateMenu alone.
    m_java.ClearCalls();
    m_java.Reply("OpenURL", Java::Answer{true, true, 0, {}});
    RateMenu();
    EXPECT_EQ(m_java.CallsOf("OpenURL").size(), 1u);
    const auto logged = m_java.CallsOf("Analytics_LogEvent");
    ASSERT_EQ(logged.size(), 1u);
    // The tabs on both sides pin the value to exactly 0; a bare 0 would also match the start of a
    // longer text.
    EXPECT_NE(logged[0].args[1].text.find("Count\t0\t"), std::string::npos);
}

TEST(BucketTexts, NameTheirBuckets) {
    // With a start of 1 and a width of 5, the value 7 lies in the bucket from 6, and the label
    // ends at 6 + 5 = 11. By the same sum 19 gives 16-21, past the limit of 20.
    EXPECT_STREQ(GetRangeString(7, 1, 20, 5, 0).Str(), "6-11");
    EXPECT_STREQ(GetRangeString(0, 1, 20, 5, 0).Str(), "<1");
    EXPECT_STREQ(GetRangeString(21, 1, 20, 5, 0).Str(), ">20");
    EXPECT_STREQ(GetRangeString(19, 1, 20, 5, 0).Str(), "16-21");
    EXPECT_STREQ(GetRangeString(4, 1, 20, 1, 0).Str(), "4");
    // The last argument widens the buckets: widths 2, 4 and 6 put the edges at 1, 3, 7 and 13, so
    // 7 opens 7-13.
    EXPECT_STREQ(GetRangeString(7, 1, 100, 2, 2).Str(), "7-13");
    EXPECT_STREQ(GetTimeRangeString(0).Str(), "<1 s");
    // Whole units are counted and the rest dropped: 90 seconds is one minute.
    EXPECT_STREQ(GetTimeRangeString(90).Str(), "1 m");
    EXPECT_STREQ(GetTimeRangeString(7200).Str(), "2 h");
    EXPECT_STREQ(GetTimeRangeString(40 * 86400).Str(), ">30 d");
    // A lower bound belongs to its own bucket: 999 is still below 1k, 1000 opens the next, and
    // 500000 already leaves 250k - 500k.
    EXPECT_STREQ(GetCoinRangeString(999).Str(), "< 1k");
    EXPECT_STREQ(GetCoinRangeString(1000).Str(), "1k - 5k");
    EXPECT_STREQ(GetCoinRangeString(499999).Str(), "250k - 500k");
    EXPECT_STREQ(GetCoinRangeString(500000).Str(), "> 500k");
    EXPECT_STREQ(GetBooleanString(true).Str(), "true");
}

} // namespace
