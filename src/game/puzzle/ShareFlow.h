// The share offer's conversation with the social network: sign in, post the game's link, and pay when the post
// went out.
//
//     ShareFlow flow;
//     flow.Start({.noNativeSignIn = [&] { OpenSignInHelp(); },
//                 .paid = [&](int coins) { FlyCoins(coins); }});
//     ...
//     flow.Step();                        // every simulation step: acts on the answers that came in
//     if (flow.GetState() == ShareFlow::Done) ...
//
// Answers are taken only in the state that waits for them. A request that the network refuses or that cannot be
// sent counts as failed at once, so the offer never waits for an answer that will not come.
//
// Ownership: the flow owns the callbacks it hands to the social service and keeps them while a request is
// pending; the hooks are the caller's. Thread: main thread only.
#pragma once

#include "core/services/Social.h"

#include <functional>

/// Whether the latest share offer paid.
extern bool gRewardShareSuccess;

inline constexpr int kShareReward = 75;

class ShareFlow {
public:
    enum State : int {
        Idle = 0,
        SigningIn = 1,
        SignedIn = 2,
        Posting = 3,
        Posted = 4,
        Done = 10,
    };
    /// The answer recorded for a request that was refused or could not be sent.
    static constexpr Social::ResponseCode kNotSent = -1;

    struct Hooks {
        std::function<void()> noNativeSignIn; ///< the player must sign in to the network's own app first
        std::function<void(int coins)> paid;  ///< after the coins are in the saved record
    };

    ShareFlow() = default;
    ShareFlow(ShareFlow const&) = delete;
    ShareFlow& operator=(ShareFlow const&) = delete;
    ~ShareFlow();

    void Start(Hooks hooks);
    void Step();

    State GetState() const { return m_state; }
    Social::ResponseCode GetResponse() const { return m_response; }

private:
    void Answered(Social::ResponseCode code);
    void SignInAnswered();
    void PostAnswered();
    void Forget(); // takes our callbacks back from the social service

    Hooks m_hooks;
    Social::Callback m_signIn;
    Social::Callback m_post;
    State m_state = Idle;
    Social::ResponseCode m_response = Social::Code::Cancelled;
};
