// The friends dialog: the player signs in to a social network, then invites friends to the game or asks them for
// coins; the first invitation that goes out pays 200 coins. In menu mode it shows a dialog of three buttons (invite,
// ask for coins, sign in only); in invite-only mode it signs in and invites at once, showing only "signing in" over
// the dimmed view.
//
//     m_friends.InitInvite(buttonCentre);   // or Initialize() for the menu
//     m_friends.Open(UI::pTop);
//
// Every answer arrives through the social service's callbacks and is taken only in the state that waits for it, so
// an answer that comes after the dialog closed does nothing. A sign-in or a request that the service refuses or
// cannot send counts as failed at once. The third button signs in and comes back to the menu.
//
// States: opening (0.4 s) -> menu, or signing in at once -> answered -> request sent -> answered -> menu or closed;
// closing (0.2 s). Ownership: the owner keeps the dialog alive while a request is pending (it deregisters its
// callbacks when destroyed). Thread: main thread only.
#pragma once

#include "core/math/Vector.h"
#include "core/services/Social.h"
#include "render/text/TextBox.h"
#include "render/ui/Button.h"
#include "render/ui/Popup.h"
#include "render/ui/PopupBox.h"
#include "render/ui/UIBit.h"
#include "render/ui/UIElement.h"
#include "render/ui/Veil.h"

class Friends : public UIElement {
public:
    enum State : int {
        kNotOpen = 0,
        kOpening = 1,
        kMenu = 2,
        kSigningIn = 3,
        kSignedIn = 4,
        kRequestSent = 5,
        kRequestAnswered = 6,
        kClosing = 10,
    };
    /// What the player chose; the menu's buttons, from the top, are the last three.
    enum Action : int { kNone = 0, kInvite = 1, kAskCoins = 2, kSignInOnly = 3 };
    static constexpr int kButtonCount = 3;
    static constexpr int kInviteReward = 200;
    static constexpr Social::ResponseCode kNotSent = -1;

    Friends() = default;
    ~Friends() override;
    Friends(Friends const&) = delete;
    Friends& operator=(Friends const&) = delete;

    /// Menu mode.
    void Initialize();
    /// Invite-only mode; the reward's coins fly from `from`.
    void InitInvite(Vec3 const& from);

    void Open(UIElement* parent) override;
    void Close() override;
    int ProcessMessage(InputMessage const& msg) override;
    void Simulate(float dt) override;
    void Frame() override {}
    void Render(Renderer& renderer) override;

    int GetScreenState() const { return m_state; }
    int GetAction() const { return m_action; }
    Social::ResponseCode GetResult() const { return m_result; }
    UIBit<Button>& GetButton(int i) { return m_buttons[i]; }
    UIBit<Button>& GetCloseButton() { return m_close; }
    Popup& GetNotice() { return m_notice; }
    Layout const& GetDialog() const { return m_dialog; }

private:
    void Build();
    void SignIn();
    void SignInAnswered();
    void RequestAnswered();
    void StartClosing();
    void Forget();

    Layout m_dialog;
    Veil m_dim;
    UIBit<TextBox> m_text;
    UIBit<PopupBox> m_box;
    UIBit<Button> m_buttons[kButtonCount];
    UIBit<Button> m_close;
    Popup m_notice;
    Social::Callback m_onSignIn;
    Social::Callback m_onRequest;
    Vec3 m_from;
    UIElement* m_savedFocus = nullptr; // what held the touches before the dialog took them
    int m_state = kNotOpen;
    float m_time = 0;
    int m_action = kNone;
    Social::Network m_network = Social::Networks::Friends;
    Social::ResponseCode m_result = Social::Code::Cancelled;
    bool m_inviteOnly = false;
};
