/*
 * Walks the friends dialog through its states and checks the state, the coins and the logged
 * events. A tap or the opening itself starts a sign-in, the test plays the service's reply with
 * Social::Answer, and a short Settle passes before the result is read. The tests cover the mode
 * with a menu, the mode that only invites, and an invitation that cannot be sent.
 */
#include "game/save/PlayerRecord.h"
#include "platform/java/JavaCall.h"
#include "platform/java/ScriptedAnswers.h"
#include "shell/ScreenFixture.h"
#include "shell/kit/ScreenParts.h"
#include "shell/social/Friends.h"

#include <string>

namespace {

class FriendsScreen : public ScreenFixture {
protected:
    void SetUp() override {
        ScreenFixture::SetUp();
        // Installed after the base SetUp, so the log that Logged and the tests read starts with
        // the test's own calls.
        Java::SetNativeBackend(&java);
    }
    // The analytics events logged so far, by name.
    int Logged(std::string const& name) const {
        int n = 0;
        // The whole test before the question mark decides: a call adds 1 only if it has arguments
        // and the first one is the name.
        for (auto const& call : java.CallsOf("Analytics_LogEvent"))
            n += !call.args.empty() && call.args[0].text == name ? 1 : 0;
        return n;
    }
    Java::ScriptedAnswers java;
};

TEST_F(FriendsScreen, MenuModeSignsInInvitesAndPaysOnce) {
    Friends friends;
    friends.Initialize();
    friends.Open(&Root());
    Settle(0.6);
    Shot("friends_menu");
    ASSERT_EQ(friends.GetScreenState(), Friends::kMenu);

    // A refused sign-in shows the menu again. A button acts on the lift of the finger, which the dialog takes.
    EXPECT_EQ(PressAndLift(WorldPoint(friends.GetButton(0).GetLayout(), Anchor::Centre)), 1);
    EXPECT_EQ(friends.GetScreenState(), Friends::kSigningIn);
    Social::Answer(Social::SignIn, 7);
    Settle(0.1);
    EXPECT_EQ(friends.GetScreenState(), Friends::kMenu);
    EXPECT_EQ(Logged("FacebookLoginFailed"), 1);

    // Read before the loop and compared after it: both rounds succeed and both are logged, yet the
    // balance may grow by kInviteReward only once.
    const int coins = GetState().GetUserData().coins;
    for (int round = 0; round < 2; ++round) {
        player->Tap(WorldPoint(friends.GetButton(0).GetLayout(), Anchor::Centre));
        Social::Answer(Social::SignIn, Social::Code::Success);
        Settle(0.1);
        ASSERT_EQ(friends.GetScreenState(), Friends::kRequestSent);
        EXPECT_EQ(java.CallsOf("SocialShare").size(), static_cast<size_t>(round + 1));
        Social::Answer(Social::InviteRequest, Social::Code::Success);
        Settle(0.1);
        EXPECT_EQ(friends.GetScreenState(), Friends::kMenu);
    }
    EXPECT_EQ(GetState().GetUserData().coins, coins + Friends::kInviteReward);
    EXPECT_EQ(Logged("InviteFriendSuccess"), 2);

    // The third button only signs in.
    player->Tap(WorldPoint(friends.GetButton(2).GetLayout(), Anchor::Centre));
    // The same answer led to kRequestSent after the first button; here the dialog must go straight
    // back to its menu.
    Social::Answer(Social::SignIn, Social::Code::Success);
    Settle(0.1);
    EXPECT_EQ(friends.GetScreenState(), Friends::kMenu);

    // A tap outside the dialog closes it; a late answer finds nobody waiting.
    player->Tap(WorldPoint(friends.GetButton(1).GetLayout(), Anchor::Centre));
    player->Tap({0, 480, 0});
    Settle(0.3);
    EXPECT_FALSE(friends.IsOpen());
    Social::Answer(Social::SignIn, Social::Code::Success);
    Settle(0.1);
    EXPECT_EQ(friends.GetScreenState(), Friends::kClosing);
}

TEST_F(FriendsScreen, InviteOnlyModeSignsInAtOnce) {
    Friends friends;
    // Used in place of Initialize. The dialog then goes from kOpening to kSigningIn by itself,
    // with no button tapped.
    friends.InitInvite({0, 0, 0});
    friends.Open(&Root());
    Settle(0.2);
    player->Tap({0, 300, 0}); // still opening: the tap does nothing
    EXPECT_EQ(friends.GetScreenState(), Friends::kOpening);
    Settle(0.3);
    Shot("friends_signing_in");
    ASSERT_EQ(friends.GetScreenState(), Friends::kSigningIn);
    Social::Answer(Social::SignIn, Social::Code::NoNativeSignIn);
    Settle(0.5);
    EXPECT_FALSE(friends.IsOpen());
    // The notice has to be open although the dialog it is reached through has closed.
    EXPECT_TRUE(friends.GetNotice().IsOpen());
    Shot("friends_not_signed_in");
    EXPECT_EQ(Logged("FacebookLoginNoNativeLogin"), 1);
}

TEST_F(FriendsScreen, ARequestThatCannotBeSentFails) {
    // Signing in still succeeds, but the share call has no scripted answer any more, so the
    // failure comes from the sending step.
    java.Remove("SocialShare");
    Friends friends;
    friends.InitInvite({0, 0, 0});
    friends.Open(&Root());
    Settle(0.5);
    Social::Answer(Social::SignIn, Social::Code::Success);
    Settle(0.5);
    EXPECT_EQ(friends.GetResult(), Friends::kNotSent);
    EXPECT_EQ(Logged("InviteFriendFailed"), 1);
    EXPECT_FALSE(friends.IsOpen());
}

} // namespace
