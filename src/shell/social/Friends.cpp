/*
 * Drives the invite and coin-request dialog as a state machine stepped by Simulate. Open rebuilds
 * the layout and starts the opening; ProcessMessage turns a released button into an action and
 * calls SignIn. The service's callbacks only store a code and move the state on, and the next
 * Simulate passes it to SignInAnswered, which sends the request, or to RequestAnswered, which logs
 * it and pays the reward. Initialize or InitInvite picks the mode and has to come before Open.
 */
#include "shell/social/Friends.h"

#include "core/math/Camera.h"
#include "core/sound/Sound.h"
#include "core/sound/SoundIds.h"
#include "game/analytics/GameEvents.h"
#include "game/data/GameStrings.h"
#include "game/save/PlayerRecord.h"
#include "render/device/Graphics.h"
#include "render/device/VertexBuffer.h"
#include "render/model/ImageMakers.h"
#include "render/ui/Dialog.h"
#include "render/ui/Fonts.h"
#include "render/ui/Palette.h"
#include "render/ui/UIPlace.h"
#include "shell/kit/CoinFlight.h"
#include "shell/kit/ScreenParts.h"

namespace {

const Vec2 kDialogSize{528, 480};
constexpr float kDialogRise = -16;
const Vec2 kTextSize{512, 128};
constexpr unsigned kTitleColour = 0xff663727;
// Heights of the buttons above the dialog's bottom edge, top button first and 104 apart; Build
// negates them because y grows downwards.
constexpr float kButtonRise[Friends::kButtonCount] = {232, 128, 24};
// Invite friends, ask them for coins, sign in.
char const* const kButtonImages[Friends::kButtonCount] = {"btn_friends_invite", "btn_friends_coins",
                                                          "btn_friends_signin"};
const Vec2 kNoticeSize{528, 380};
constexpr float kDimShade = 0.7f;
constexpr int kRewardPieces = 5;

namespace EventFlags {
constexpr int Login = Property::Level;
constexpr int Request = Property::Session | Property::Progress | Property::SinceInstall | Property::TotalRunTime |
                        Property::Ads | Property::Reserved | Property::TotalHints;
} // namespace EventFlags

char const* NetworkName(Social::Network network) {
    switch (network) {
    case Social::Networks::Friends: return "Facebook";
    case Social::Networks::Other: return "Twitter";
    case Social::Networks::ShareSheet: return "ShareSheet";
    default: return "";
    }
}

char const* Outcome(Social::ResponseCode code) {
    if (code == Social::Code::Cancelled)
        return "Cancel";
    if (code == Social::Code::Success)
        return "Success";
    if (code == Social::Code::NoNativeSignIn)
        return "NoNativeLogin";
    return "Failed";
}

} // namespace

Friends::~Friends() {
    Forget();
}

// The service keeps pointers to these two members, so they have to be withdrawn before the dialog
// is destroyed, and before a new opening, where an old answer could arrive in a state that accepts
// it.
void Friends::Forget() {
    Social::Forget(&m_onSignIn);
    Social::Forget(&m_onRequest);
}

void Friends::Initialize() {
    m_inviteOnly = false;
}

void Friends::InitInvite(Vec3 const& from) {
    m_inviteOnly = true;
    m_from = from;
}

void Friends::Build() {
    m_dialog = Layout(QEL::Transform(), Anchor::Centre, kDialogSize);
    m_dialog.parent = &GetLayout();
    m_dialog.transform.SetTranslation({0, kDialogRise, 0});
    m_dim.Init(VB::pMenuVB, Shader::Colour);
    InitText(m_text, Fonts::Large, TextFormat::Label, Strings("LoggingIn"), Palette::White, kTextSize);
    Place(m_text, Anchor::Centre, m_dialog, Anchor::Centre);

    m_box.InitBox(kDialogSize);
    m_box.SetText(Strings("RequestTitle"), L"", kTitleColour, L"", L"", Palette::DialogText);
    m_box.SetOffsetA({0, -140, 0});
    m_box.SetOffsetB({0, -100, 0});
    Shape(m_box, Anchor::Centre, kDialogSize);
    Place(m_box, Anchor::Centre, m_dialog, Anchor::Centre);
    for (int i = 0; i < kButtonCount; ++i) {
        UIBit<Button>& b = m_buttons[i];
        // The last argument, i + 1, equals the Action of that button: 1 invites, 2 asks for coins,
        // 3 only signs in.
        b.Initialize(VB::pMenuVB, GetAnimResource(kButtonImages[i]), {}, i + 1);
        b.layout = Layout(QEL::Transform(), Anchor::Bottom, FrameSize(kButtonImages[i]));
        Place(b, Anchor::Bottom, m_dialog, Anchor::Bottom, {0, -kButtonRise[i]});
        b.ResetInput();
    }
    UI::InitCloseButton(m_dialog, m_close);
    m_close.ResetInput();

    PopupBox notice;
    notice.InitBox(kNoticeSize);
    notice.SetText(Strings("NotSignedIn"), Strings("Facebook_Native"));
    notice.SetOffsetA({0, -88, 0});
    notice.SetOffsetB({0, -48, 0});
    notice.AddImage(GetAnimResource("settings_facebook"), {0, -48, 0}, Anchor::Bottom, Anchor::Bottom);
    m_notice.Initialize(notice, true, true);
}

void Friends::Open(UIElement* parent) {
    Forget();
    UIElement::Open(parent);
    TakeInputFocus(m_savedFocus);
    // Children and layout of the last opening are dropped first, as Build and the Open calls below
    // set them up afresh.
    RemoveChildren();
    GetLayout() = Layout();
    Build();
    m_state = kOpening;
    m_time = 0;
    m_action = kNone;
    m_network = Social::Networks::Friends;
    m_result = Social::Code::Cancelled;
    Sound::PostEvent(Sfx::DialogOpen);
    if (!m_inviteOnly) {
        for (UIBit<Button>& b : m_buttons)
            b.Open(this);
        m_close.Open(this);
    }
}

void Friends::Close() {
    RestoreInputFocus(m_savedFocus);
    UIElement::Close();
}

void Friends::StartClosing() {
    m_state = kClosing;
    m_time = 0;
}

void Friends::SignIn() {
    m_state = kSigningIn;
    m_time = 0;
    // The state is set before Login, so an answer given inside the call is accepted too. The check
    // drops an answer that comes once the player has begun closing.
    m_onSignIn = [this](Social::ResponseCode code) {
        if (m_state == kSigningIn) {
            m_result = code;
            m_state = kSignedIn;
            m_time = 0;
        }
    };
    Social::Login(m_network, &m_onSignIn);
    // Still waiting while the service holds another callback, or none, means that no answer will
    // reach this dialog. Recording kNotSent here keeps it from waiting for ever.
    if (m_state == kSigningIn && Social::callbacks[Social::SignIn] != &m_onSignIn) {
        m_result = kNotSent;
        m_state = kSignedIn;
    }
}

int Friends::ProcessMessage(InputMessage const& msg) {
    // States 2 to 9 take this branch, so a touch outside also ends the wait for a sign-in or
    // request, while one during the opening does not. The right and bottom edges count as outside:
    // with r.x = 0 and a width of 528, x = 528 closes and x = 527 does not.
    if (msg.type == InputMessage::TouchPressed && m_state >= kMenu && m_state < kClosing) {
        const Vec3 p = gUICam.ScreenToWorld(static_cast<float>(msg.x), static_cast<float>(msg.y));
        const QEL::TRect<float> r = WorldRect(m_dialog);
        if (m_inviteOnly || p.x < r.x || p.x >= r.x + r.width || p.y < r.y || p.y >= r.y + r.height) {
            StartClosing();
            return 1;
        }
    }
    if (m_state >= kClosing || m_inviteOnly)
        return 0;
    // The close button answers from the opening on, even while a reply is pending; the three
    // choices below need kMenu.
    if (m_close.GetButtonReleased()) {
        m_close.ResetInput();
        StartClosing();
        return 1;
    }
    if (m_state != kMenu)
        return 0;
    for (int i = 0; i < kButtonCount; ++i) {
        if (m_buttons[i].GetButtonReleased()) {
            m_buttons[i].ResetInput();
            m_action = kInvite + i;
            SignIn();
            return 1;
        }
    }
    return 0;
}

// Logs the result, for example as "FacebookLoginCancel", then chooses the next state from it. Each
// path leaves kSignedIn, otherwise Simulate would call this again in the next step and log twice.
void Friends::SignInAnswered() {
    CString<char> name;
    name.Format("%sLogin%s", NetworkName(m_network), Outcome(m_result));
    Analytics::Event e = CreateEvent(name.Str(), EventFlags::Login);
    e.AddParam("InviteFriendLogin", 1);
    Analytics::LogEvent(e);
    m_text.SetText(L"");
    m_time = 0;
    if (m_result == Social::Code::Success) {
        GameStrings& strings = *GameStrings::GetInstance();
        const int kind = m_action == kInvite ? Social::InviteRequest : Social::AppRequest;
        // Set before sending, as in SignIn: a reply from within the call must find the state that
        // accepts it.
        m_state = kRequestSent;
        m_onRequest = [this](Social::ResponseCode code) {
            if (m_state == kRequestSent) {
                m_result = code;
                m_state = kRequestAnswered;
                m_time = 0;
            }
        };
        if (m_action == kInvite) {
            Social::Invite(m_network, strings.Get(L"FriendInvite").Str(), strings.GetA(L"InviteImage_URL").Str(),
                           strings.GetA(L"InviteApp_URL").Str(), &m_onRequest);
        } else if (m_action == kAskCoins) {
            Social::Request(m_network, strings.Get(L"FriendAskCoins").Str(), strings.Get(L"FBCoinObject").Str(),
                            strings.GetA(L"InviteApp_URL").Str(), &m_onRequest);
        } else {
            // Signing in was all the third button asked for.
            m_state = kMenu;
            return;
        }
        if (m_state == kRequestSent && Social::callbacks[kind] != &m_onRequest) {
            m_result = kNotSent;
            m_state = kRequestAnswered;
        }
        return;
    }
    if (m_result == Social::Code::NoNativeSignIn) {
        m_notice.ResetInput();
        if (m_inviteOnly) {
            StartClosing();
            // Over everything, since this dialog goes.
            m_notice.Open(GetRoot());
            return;
        }
        m_state = kMenu;
        m_notice.Open(this);
        return;
    }
    // Cancelled or failed: back to the menu, or, with no menu to go back to, the dialog goes.
    if (m_inviteOnly)
        StartClosing();
    else
        m_state = kMenu;
}

void Friends::RequestAnswered() {
    if (m_action == kInvite || m_action == kAskCoins) {
        CString<char> name;
        name.Format("%s%s", m_action == kInvite ? "InviteFriend" : "RequestCoins", Outcome(m_result));
        Analytics::LogEvent(CreateEvent(name.Str(), EventFlags::Request));
    }
    // MarkSeen below sets the flag tested here, so a second successful invitation adds no coins.
    // The balance rises by the full 200 before the coin flight starts.
    if (m_action == kInvite && m_result == Social::Code::Success && !IsSeen(kInviteRewardPaid)) {
        ChangeUser([](UserData& user) { user.coins += kInviteReward; });
        // Invite-only mode opens no buttons, so its coins start at the point given to InitInvite.
        FlyCoins(m_inviteOnly ? m_from : WorldPoint(m_buttons[0].GetLayout(), Anchor::Centre), kInviteReward,
                 kRewardPieces);
        MarkSeen(kInviteRewardPaid);
    }
    m_time = 0;
    if (m_inviteOnly)
        StartClosing();
    else
        m_state = kMenu;
}

// Answers are handled here and not in the callbacks, so a request is not sent from inside the
// sign-in's own callback.
void Friends::Simulate(float dt) {
    m_time += dt;
    switch (m_state) {
    case kOpening:
        if (m_time >= UI::kOpenSeconds) {
            // Invite-only mode skips the menu and goes on as if the first button had been pressed.
            if (m_inviteOnly) {
                m_action = kInvite;
                SignIn();
            } else {
                m_state = kMenu;
                m_time = 0;
            }
        }
        break;
    case kSignedIn: SignInAnswered(); break;
    case kRequestAnswered: RequestAnswered(); break;
    case kClosing:
        if (m_time >= UI::kCloseSeconds)
            Close();
        break;
    default: break;
    }
}

void Friends::Render(Renderer& renderer) {
    // The animation has to come before the veil, whose shade follows m_dialog.opacity: at 0.5 it
    // is 0.7 * 0.5 = 0.35. In the other states the layout keeps what the last call left.
    if (m_state == kOpening)
        UI::AnimDialogLayout(true, m_time, m_dialog);
    else if (m_state == kClosing)
        UI::AnimDialogLayout(false, m_time, m_dialog);
    m_dim.Render(renderer, kDimShade * m_dialog.opacity);
    m_text.Render(renderer);
    if (!m_inviteOnly)
        m_box.Render(renderer);
}
