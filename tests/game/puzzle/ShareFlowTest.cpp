/*
 * Plays the share offer from sign-in through the post to the reward, with scripted Java answers in
 * place of the platform. Start sends the sign-in request, Social::Answer delivers a reply, and the
 * flow acts on it at the next Step. Events reads back the logged event names, which tell how each
 * run ended.
 */
#include "game/puzzle/ShareFlow.h"

#include "PlayerFixture.h"
#include "core/scene/SceneGlobals.h"
#include "platform/java/ScriptedAnswers.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class ShareFlowTest : public PlayerFixture {
protected:
    void SetUp() override {
        PlayerFixture::SetUp();
        Java::SetNativeBackend(&m_java);
        // The reply slots are not part of the fixture, so they are emptied here; a callback left
        // by an earlier test could otherwise receive this test's answers.
        for (auto& slot : Social::callbacks)
            slot = nullptr;
        GameStrings::GetInstance()->Set(L"Tweet", L"I reached level #LevelNumber");
        GameStrings::GetInstance()->Set(L"Share_URL", L"https://example.org/q");
        ChangeUser([](UserData& u) {
            u.coins = 10;
            // Levels count from 0 here while the text counts from 1, so this shows as "level 5" in
            // the shared message.
            u.currentLevel = 4;
        });
    }
    void TearDown() override {
        Java::SetNativeBackend(nullptr);
        PlayerFixture::TearDown();
    }

    void Start() {
        // Both callbacks write to the fixture's counters, so the tests can see how often help was
        // shown and how many coins were reported as paid.
        m_flow.Start({.noNativeSignIn = [this] { ++helpShown; }, .paid = [this](int coins) { paid += coins; }});
    }

    std::vector<std::string> Events() const {
        std::vector<std::string> names;
        for (auto const& call : m_java.CallsOf("Analytics_LogEvent"))
            names.push_back(call.args[0].text);
        return names;
    }

    Java::ScriptedAnswers m_java;
    ShareFlow m_flow;
    int helpShown = 0;
    int paid = 0;
};

} // namespace

TEST_F(ShareFlowTest, ASuccessfulPostPaysOnce) {
    Start();
    EXPECT_EQ(m_flow.GetState(), ShareFlow::SigningIn);
    Social::Answer(Social::ShareRequest, Social::Code::Success); // not asked for yet: ignored
    m_flow.Step();
    EXPECT_EQ(m_flow.GetState(), ShareFlow::SigningIn);

    Social::Answer(Social::SignIn, Social::Code::Success);
    m_flow.Step();
    ASSERT_EQ(m_flow.GetState(), ShareFlow::Posting);
    auto shares = m_java.CallsOf("SocialShare");
    ASSERT_EQ(shares.size(), 1u);
    EXPECT_NE(shares[0].args[2].text.find("I reached level 5"), std::string::npos);
    EXPECT_NE(shares[0].args[2].text.find("https://example.org/q"), std::string::npos);

    Social::Answer(Social::ShareRequest, Social::Code::Success);
    m_flow.Step();
    // One Step more than needed: the reward must not be paid again once the flow is done. The
    // coins go from 10 to 85, one payment of 75.
    m_flow.Step();
    EXPECT_EQ(m_flow.GetState(), ShareFlow::Done);
    EXPECT_TRUE(gRewardShareSuccess);
    EXPECT_EQ(paid, 75);
    EXPECT_EQ(User().coins, 85);
    EXPECT_EQ(gCurrSuspendCount, int32_t(SessionStats::suspendCount + 1));
    EXPECT_EQ(Events(),
              (std::vector<std::string>{"FacebookLoginSuccess", "FacebookShareSuccess", "ExtraRewardShareComplete"}));
}

TEST_F(ShareFlowTest, EveryFailureEndsTheOfferWithoutCoins) {
    struct Case {
        Social::ResponseCode login, post;
        char const* lastEvent;
        int help;
    };
    // A failed sign-in never reaches the post, so the post code of the first three cases is not
    // used. The codes 7 and 9 end in the plain failure events.
    for (Case c :
         {Case{Social::Code::Cancelled, 0, "FacebookLoginCancel", 0},
          Case{Social::Code::NoNativeSignIn, 0, "FacebookLoginNoNativeLogin", 1}, Case{7, 0, "FacebookLoginFailed", 0},
          Case{Social::Code::Success, Social::Code::Cancelled, "FacebookShareCancel", 0},
          Case{Social::Code::Success, 9, "FacebookShareFailed", 0}}) {
        // The same flow is started again for each case, so the call log and the help counter are
        // cleared to keep Events().back() and helpShown about this case alone. The coins are left
        // to add up and are checked once after the loop.
        m_java.ClearCalls();
        helpShown = 0;
        Start();
        Social::Answer(Social::SignIn, c.login);
        m_flow.Step();
        if (c.login == Social::Code::Success) {
            Social::Answer(Social::ShareRequest, c.post);
            m_flow.Step();
        }
        EXPECT_EQ(m_flow.GetState(), ShareFlow::Done) << c.lastEvent;
        EXPECT_EQ(Events().back(), c.lastEvent);
        EXPECT_EQ(helpShown, c.help) << c.lastEvent;
        EXPECT_FALSE(gRewardShareSuccess);
    }
    EXPECT_EQ(paid, 0);
    EXPECT_EQ(User().coins, 10);
}

TEST_F(ShareFlowTest, ARequestThatCannotBeSentFailsAtOnce) {
    // Without the Java method the request cannot go out and no answer will ever come; the flow has
    // to end by itself instead of waiting in SigningIn.
    m_java.Remove("SocialLogin");
    Start();
    m_flow.Step();
    EXPECT_EQ(m_flow.GetState(), ShareFlow::Done);
    EXPECT_EQ(Events().back(), "FacebookLoginFailed");

    // Sign-in works again, so this run gets as far as the post before it meets the missing method.
    m_java.Restore("SocialLogin");
    m_java.Remove("SocialShare");
    Start();
    Social::Answer(Social::SignIn, Social::Code::Success);
    m_flow.Step();
    m_flow.Step();
    EXPECT_EQ(m_flow.GetState(), ShareFlow::Done);
    EXPECT_EQ(Events().back(), "FacebookShareFailed");
    EXPECT_EQ(User().coins, 10);
}
