/*
 * Runs a sign-in followed by a post as a small state machine. The callbacks given to the social
 * service do no more than record the answer and advance the state; Step, called from the game's
 * loop, later does the logging, the second request, the payment and the hooks. One Step handles
 * one answer, so a post answered at once is dealt with in the following Step.
 */
#include "game/puzzle/ShareFlow.h"

#include "core/scene/SceneGlobals.h"
#include "game/analytics/GameEvents.h"
#include "game/data/GameStrings.h"
#include "game/save/PlayerRecord.h"

bool gRewardShareSuccess = false;

namespace {

constexpr Social::Network kNetwork = 0;
constexpr char kNetworkName[] = "Facebook";

// The event of an answer: the network's name, the step and how it went.
void LogAnswer(char const* step, Social::ResponseCode code, char const* param) {
    // Codes not tested below count as failures. The parts join into one name, such as
    // "FacebookShareSuccess".
    char const* outcome = "Failed";
    if (code == Social::Code::Cancelled)
        outcome = "Cancel";
    else if (code == Social::Code::Success)
        outcome = "Success";
    else if (code == Social::Code::NoNativeSignIn)
        outcome = "NoNativeLogin";
    CString<char> name;
    name.Format("%s%s%s", kNetworkName, step, outcome);
    Analytics::Event e = CreateEvent(name.Str(), Property::Level);
    e.AddParam(param, 1);
    Analytics::LogEvent(e);
}

} // namespace

ShareFlow::~ShareFlow() {
    Forget();
}

// The service refers to the callbacks by address and they capture this flow, so they must be
// withdrawn before they are reassigned or destroyed.
void ShareFlow::Forget() {
    Social::Forget(&m_signIn);
    Social::Forget(&m_post);
}

void ShareFlow::Start(Hooks hooks) {
    Forget();
    m_hooks = std::move(hooks);
    // Set before Login, because the callback may run inside that call and is ignored in any other
    // state.
    m_state = SigningIn;
    m_response = Social::Code::Cancelled;
    gRewardShareSuccess = false;
    m_signIn = [this](Social::ResponseCode code) {
        if (m_state == SigningIn)
            Answered(code);
    };
    m_post = [this](Social::ResponseCode code) {
        if (m_state == Posting)
            Answered(code);
    };
    Social::Login(kNetwork, &m_signIn);
    // Still waiting although the service does not hold our callback: no answer can come, so one is
    // recorded here.
    if (m_state == SigningIn && Social::callbacks[Social::SignIn] != &m_signIn)
        Answered(kNotSent);
}

void ShareFlow::Answered(Social::ResponseCode code) {
    m_response = code;
    m_state = m_state == SigningIn ? SignedIn : Posted;
}

void ShareFlow::Step() {
    if (m_state == SignedIn)
        SignInAnswered();
    else if (m_state == Posted)
        PostAnswered();
}

void ShareFlow::SignInAnswered() {
    LogAnswer("Login", m_response, "ExtraRewardFacebookLogin");
    if (m_response != Social::Code::Success) {
        if (m_response == Social::Code::NoNativeSignIn && m_hooks.noNativeSignIn)
            m_hooks.noNativeSignIn();
        m_state = Done;
        return;
    }
    m_state = Posting;
    GameStrings& strings = *GameStrings::GetInstance();
    // The stored level counts from 0, so level 0 reads as 1. It is set before the text is fetched.
    strings.Set(L"LevelNumber", ::GetState().GetUserData().currentLevel + 1);
    const CString<wchar_t> text = strings.Get(L"Tweet");
    const CString<char> link = strings.GetA(L"Share_URL");
    Social::Share(kNetwork, text.Str(), "", link.Str(), &m_post);
    if (m_state == Posting && Social::callbacks[Social::ShareRequest] != &m_post)
        Answered(kNotSent);
}

void ShareFlow::PostAnswered() {
    LogAnswer("Share", m_response, "ExtraRewardFacebookShare");
    if (m_response == Social::Code::Success) {
        Analytics::LogEvent(CreateEvent("ExtraRewardShareComplete", Property::Level | Property::Coins));
        gRewardShareSuccess = true;
        // The record is changed before the hook runs, so the payment does not depend on the hook
        // being set.
        ChangeUser([](UserData& user) { user.coins += kShareReward; });
        if (m_hooks.paid)
            m_hooks.paid(kShareReward);
    }
    // Reached after a failed post too, but not after a failed sign-in, which ends in
    // SignInAnswered.
    m_state = Done;
    // Sharing sends the app to the background for a while; coming back from that is no reason for an advert.
    gCurrSuspendCount = int32_t(SessionStats::suspendCount + 1);
}
