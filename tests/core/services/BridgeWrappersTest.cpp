/*
 * Drives the service wrappers against a scripted Java side and checks both directions: which calls
 * and arguments go out, and how scripted answers change the wrappers' state. The Bridge fixture
 * installs the script as the native backend and empties the advert lists and social slots, which
 * are globals shared by the tests. A test scripts a reply with Reply or Handle, or takes a method
 * away with Remove, then calls the wrapper and reads the recorded calls. Social answers travel the
 * other way, through Java::Deliver, and depend on the callback installed in SetUp.
 */
#include "core/services/Ads.h"
#include "core/services/Analytics.h"
#include "core/services/QELApp.h"
#include "core/services/Social.h"
#include "platform/java/Callbacks.h"
#include "platform/java/ScriptedAnswers.h"

#include <gtest/gtest.h>

#include <memory>

using Java::Answer;
using Java::Value;

namespace {

struct Bridge : ::testing::Test {
    // A slot left filled by an earlier test would make the next request of that kind count as
    // still waiting, so it would never be sent.
    void SetUp() override {
        Java::SetNativeBackend(&java);
        tovAds::ads.RemoveAll();
        tovAds::rewards.RemoveAll();
        for (auto& slot : Social::callbacks)
            slot = nullptr;
        Social::InstallCallback();
    }
    // The backend points at a member of this fixture, which is destroyed straight afterwards.
    void TearDown() override { Java::SetNativeBackend(nullptr); }
    Java::ScriptedAnswers java;
};

// The second member of Answer is the boolean result, the third the number and the fourth the text.
Answer Text(const char* t) {
    return Answer{true, false, 0, t};
}
Answer Number(int n) {
    return Answer{true, false, n, {}};
}

} // namespace

TEST_F(Bridge, PersistentDataGoesAcrossAsUpperCaseHex) {
    QEL::Array<unsigned char> bytes;
    // An empty array is refused before anything crosses to Java, hence no recorded call.
    EXPECT_FALSE(QELApp::SavePersistentData("user", bytes));
    EXPECT_TRUE(java.Calls().empty());
    bytes.Push(0x00);
    bytes.Push(0xAB);
    java.Reply("SavePersistentData", Answer{true, true, 0, {}});
    EXPECT_TRUE(QELApp::SavePersistentData("user", bytes));
    ASSERT_EQ(java.CallsOf("SavePersistentData").size(), 1u);
    // Two digits a byte, leading zero kept: 0x00 gives "00" and 0xAB gives "AB".
    EXPECT_EQ(java.CallsOf("SavePersistentData")[0].args[1].text, "00AB");

    // Either case of hex is read back. An empty text, an odd number of digits ("0AB" has three) or
    // a non-hex digit fails as a whole: "00ZZ" leaves the array empty although its first byte is
    // good.
    const struct {
        const char* stored;
        bool loaded;
        int count;
    } cases[] = {{"00AB", true, 2}, {"00ab", true, 2}, {"", false, 0}, {"0AB", false, 0}, {"00ZZ", false, 0}};
    for (const auto& c : cases) {
        java.Reply("LoadPersistentData", Text(c.stored));
        QEL::Array<unsigned char> back;
        EXPECT_EQ(QELApp::LoadPersistentData("user", back), c.loaded) << c.stored;
        EXPECT_EQ(back.Count(), c.count) << c.stored;
    }
    java.Reply("LoadPersistentData", Text("00AB"));
    QEL::Array<unsigned char> back;
    ASSERT_TRUE(QELApp::LoadPersistentData("user", back));
    EXPECT_EQ(back[0], 0x00);
    EXPECT_EQ(back[1], 0xAB);
}

TEST_F(Bridge, AdvertsKeepOneRecordEachAndTheirLastState) {
    // Showing needs an earlier fetch; for an unknown name no call goes out.
    tovAds::ShowAd("never");
    EXPECT_TRUE(java.CallsOf("ShowAd").empty());
    tovAds::FetchAd(tovAds::Interstitial, "x");
    // The repeated fetch does cross to Java, but with the type of the existing record, as the
    // second call's first argument shows below.
    tovAds::FetchAd(tovAds::Rewarded, "x"); // keeps its own type
    ASSERT_EQ(tovAds::ads.Count(), 1);
    EXPECT_EQ(tovAds::ads[0].state, tovAds::Fetching);
    EXPECT_EQ(java.CallsOf("FetchAd")[1].args[0].number, tovAds::Interstitial);

    tovAds::FetchAd(tovAds::Rewarded, "r");
    tovAds::ShowAd("r");
    // Showing a rewarded advert twice still leaves one entry to be claimed.
    tovAds::ShowAd("r");
    EXPECT_EQ(tovAds::rewards.Count(), 1);
    EXPECT_EQ(tovAds::FindAd("r")->state, tovAds::Showing);

    // The scripted number becomes the state: 2 is ready and 3 is showing, while 7 is outside the
    // known states and turns into None. A name without a record is not ready whatever the script
    // would answer.
    java.Reply("GetAdState", Number(2));
    EXPECT_TRUE(tovAds::IsAdReady("x"));
    EXPECT_FALSE(tovAds::IsAdReady("unknown"));
    java.Reply("GetAdState", Number(7));
    EXPECT_FALSE(tovAds::IsAdReady("x"));
    EXPECT_EQ(tovAds::FindAd("x")->state, tovAds::None);
    java.Reply("GetAdState", Number(3));
    EXPECT_TRUE(tovAds::IsAdShowing());

    // With the method gone the call fails, so the state must not move on to Fetching.
    java.Remove("FetchAd");
    tovAds::FetchAd(tovAds::Interstitial, "y");
    EXPECT_EQ(tovAds::FindAd("y")->state, tovAds::None); // added, but nothing was asked
    // An unknown name gives back a default advert instead of failing.
    EXPECT_EQ(tovAds::GetAd("nowhere").type, tovAds::Interstitial);
}

TEST_F(Bridge, BannerPlaceIsReadOnlyFromFourNumbers) {
    tovAds::ShowBanner("b", true);
    // The text is x, y, width and height, separated by spaces.
    java.Reply("GetBannerDimensions", Text("0 1824 1080 96"));
    tovAds::Advert a = tovAds::GetAd("b");
    EXPECT_EQ(a.state, tovAds::None); // GetAdState answers 0
    EXPECT_EQ(a.y, 1824);
    EXPECT_EQ(a.width, 1080);
    EXPECT_EQ(a.height, 96);
    // Three numbers are not enough, so the record keeps the place it had, width 1080 included.
    java.Reply("GetBannerDimensions", Text("0 1 2"));
    tovAds::GetBannerDimensions(*tovAds::FindAd("b"));
    EXPECT_EQ(tovAds::FindAd("b")->width, 1080);
    tovAds::HideBanner("b");
    EXPECT_EQ(tovAds::FindAd("b")->state, tovAds::Hidden);
}

TEST_F(Bridge, ClaimsTheFirstEarnedReward) {
    tovAds::FetchAd(tovAds::Rewarded, "A");
    tovAds::FetchAd(tovAds::Rewarded, "B");
    tovAds::ShowAd("A");
    tovAds::ShowAd("B");
    // The answer depends on the name asked about: only "B" has been earned, so the claim has to
    // look past "A", which was shown first.
    java.Handle("GetRewardResult", [](Java::Arguments args) { return Number(args[0].text == "B"); });
    tovAds::AdReward reward;
    // A successful claim hands out the name and takes that entry off the list, so one reward
    // cannot be claimed twice.
    EXPECT_EQ(tovAds::ClaimReward(reward), 1);
    EXPECT_EQ(reward.name, "B");
    ASSERT_EQ(tovAds::rewards.Count(), 1);
    EXPECT_EQ(tovAds::rewards[0].name, "A");
    EXPECT_EQ(tovAds::ClaimReward(reward), 0);
}

TEST_F(Bridge, OneSocialRequestOfAKindAtATime) {
    int answers = 0, code = 0;
    Social::Callback callback = [&](Social::ResponseCode c) {
        ++answers;
        code = c;
    };
    // While the first invitation waits for its answer, the second is dropped and makes no Java
    // call.
    Social::Invite(0, L"Join me", "", "https://example.org", &callback);
    Social::Invite(0, L"Join me again", "", "https://example.org", &callback);
    EXPECT_EQ(java.CallsOf("SocialShare").size(), 1u);
    // The first delivery runs the callback and empties the slot. The second finds nothing waiting,
    // and kind 9 reaches no callback, so the count stays at 1.
    Java::Deliver(Java::CallbackKind::Social, Social::InviteRequest, Social::Code::Success);
    Java::Deliver(Java::CallbackKind::Social, Social::InviteRequest, Social::Code::Success);
    Java::Deliver(Java::CallbackKind::Social, 9, 1);
    EXPECT_EQ(answers, 1);
    EXPECT_EQ(code, Social::Code::Success);
    Social::Invite(0, L"Once more", "", "", &callback);
    EXPECT_EQ(java.CallsOf("SocialShare").size(), 2u);

    // A request that could not be sent will get no answer, so its slot must be freed at once or
    // the kind would stay blocked.
    java.Remove("SocialLogin");
    Social::Login(0, &callback);
    EXPECT_EQ(Social::callbacks[Social::SignIn], nullptr);
}

// A request's owner may go before the answer comes (a relaunch, a screen torn down): once it forgot its
// callback, the late answer calls nothing and the kind is free again. A callback may also ask again from inside
// its answer without the new request being dropped.
TEST_F(Bridge, ALateAnswerCallsNothingForgottenAndACallbackMayAskAgain) {
    int answers = 0;
    {
        // The callback is destroyed at the end of this block; without Forget the slot would keep a
        // dangling pointer for the delivery below to call.
        auto gone = std::make_unique<Social::Callback>([&](Social::ResponseCode) { ++answers; });
        Social::Invite(0, L"Join me", "", "", gone.get());
        Social::Forget(gone.get());
    }
    Java::Deliver(Java::CallbackKind::Social, Social::InviteRequest, Social::Code::Success);
    EXPECT_EQ(answers, 0);

    Social::Callback again;
    // The first answer makes the count 1 and asks again; the second makes it 2 and stops. The new
    // request survives only if the slot is emptied before the callback runs, not after.
    again = [&](Social::ResponseCode) {
        if (++answers == 1)
            Social::Invite(0, L"Join me again", "", "", &again);
    };
    Social::Invite(0, L"Join me", "", "", &again);
    Java::Deliver(Java::CallbackKind::Social, Social::InviteRequest, Social::Code::Success);
    EXPECT_EQ(Social::callbacks[Social::InviteRequest], &again) << "the request made inside the answer waits";
    Java::Deliver(Java::CallbackKind::Social, Social::InviteRequest, Social::Code::Success);
    EXPECT_EQ(answers, 2);
    // One share for the forgotten request, one for the next, and one made inside the answer.
    EXPECT_EQ(java.CallsOf("SocialShare").size(), 3u);
}

TEST_F(Bridge, ShareRequestIsCompactJsonInItsFixedOrder) {
    Social::ShareInfo info;
    // Quotes and the newline are escaped, while the slashes, "&" and "=" of the address go through
    // unchanged. Empty members are written too.
    info.desc = "He said \"hi\"\n";
    info.url = "https://example.org/?a=1&b=2";
    EXPECT_EQ(Social::ShareJson(info), "{\"title\":\"\",\"desc\":\"He said \\\"hi\\\"\\n\",\"url\":\"https://"
                                       "example.org/?a=1&b=2\",\"imagePath\":\"\",\"invite\":\"\",\"request\":\"\","
                                       "\"objectId\":\"\"}");
    Social::Callback callback = [](Social::ResponseCode) {};
    Social::Request(0, L"Coins?", L"coin", "u", &callback);
    const auto call = java.CallsOf("SocialShare").at(0);
    EXPECT_EQ(call.args[1].number, Social::AppRequest);
    EXPECT_NE(call.args[2].text.find("\"request\":\"Coins?\""), std::string::npos);
    EXPECT_NE(call.args[2].text.find("\"objectId\":\"coin\""), std::string::npos);
}

TEST_F(Bridge, AnalyticsSendsOnlyParametersWithNameAndValue) {
    Analytics::Event e("Level");
    // Parameters are flattened to name, tab, value, tab. A pair with either half empty is left out
    // whole, so "Mode" and "x" leave no trace, and an event with no usable pair still goes out
    // with an empty text.
    e.AddParam("Level", 12);
    e.AddParam("Mode", "");
    e.AddParam("", "x");
    e.AddParam("Pack", CString<char>("2"));
    Analytics::LogEvent(e);
    Analytics::Event empty("Nothing");
    empty.AddParam("Mode", "");
    Analytics::LogAttribution(empty);
    EXPECT_EQ(java.CallsOf("Analytics_LogEvent").at(0).args[1].text, "Level\t12\tPack\t2\t");
    EXPECT_EQ(java.CallsOf("Analytics_LogAttribution").at(0).args[0].text, "Nothing");
    EXPECT_EQ(java.CallsOf("Analytics_LogAttribution").at(0).args[1].text, "");
}
