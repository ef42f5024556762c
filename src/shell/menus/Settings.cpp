/*
 * Rebuilds the dialog at each opening, then runs it by state: Simulate moves it from opening to
 * open and calls Close once the closing animation has played out. ProcessMessage polls the buttons
 * for a release and changes the user data or opens a link, while Frame sets the switch pictures
 * from that data and watches the redirect prompt for its answer. The input focus taken in Open is
 * given back in Close.
 */
#include "shell/menus/Settings.h"

#include "core/scene/SceneGlobals.h"
#include "core/services/QELApp.h"
#include "core/sound/Sound.h"
#include "core/sound/SoundIds.h"
#include "core/system/QELPlatform.h"
#include "game/analytics/GameEvents.h"
#include "game/data/GameStrings.h"
#include "game/save/PlayerRecord.h"
#include "render/device/Graphics.h"
#include "render/device/VertexBuffer.h"
#include "render/model/ImageMakers.h"
#include "render/ui/Dialog.h"
#include "render/ui/Fonts.h"
#include "render/ui/UIPlace.h"
#include "shell/kit/ScreenParts.h"

namespace {

const Vec2 kDialogSize{540, 680};
constexpr float kDialogDrop = -16;
constexpr unsigned kTitleColour = 0xff663727;
constexpr unsigned kContactColour = 0xff945000;
constexpr float kContactScale = 0.65f;
const Vec2 kRedirectSize{480, 260};
constexpr float kVeilShade = 0.9f;

namespace EventFlags {
constexpr int Links = Property::Session | Property::Progress | Property::SinceInstall | Property::TotalRunTime |
                      Property::Ads | Property::Reserved;
constexpr int SoundSettingsChanged =
    Property::Session | Property::Progress | Property::SessionRunTime | Property::Ads | Property::Coins;
} // namespace EventFlags

// The two switches as the frames of their buttons: 0 on, 1 off.
int SwitchFrame(uint8_t on) {
    return on ? 0 : 1;
}

} // namespace

// Assigns a fresh layout, which would wipe a parent or position set earlier, so Open places the
// button only after this call.
void Settings::InitButton(UIBit<Button>& button, char const* image) {
    button.Initialize(VB::pMenuVB, GetAnimResource(image), {}, kPress);
    button.layout = Layout(QEL::Transform(), Anchor::Centre, FrameSize(image));
    button.ResetInput();
}

void Settings::Open(UIElement* parent) {
    parent->AddChild(this, kDefaultFlags);
    SetParent(parent);
    TakeInputFocus(m_savedFocus);
    // The buttons are opened as children again below, so those left from an earlier opening must
    // go first.
    RemoveChildren();

    // A reference to the element's own layout, not a copy: the buttons keep its address as their
    // parent after Open returns.
    Layout& dialog = GetLayout();
    dialog = Layout(QEL::Transform(), Anchor::Centre, kDialogSize);
    dialog.transform.SetTranslation({0, kDialogDrop, 0});
    m_veil.Init(VB::pMenuVB, Shader::Colour);
    UI::InitDialogBox9(VB::pMenuVB, m_box);
    Shape(m_box, Anchor::Centre, kDialogSize);
    Place(m_box, Anchor::Centre, dialog, Anchor::Centre);
    UI::InitCloseButton(dialog, m_close);
    m_close.ResetInput();
    m_close.Open(this);

    InitText(m_title, Fonts::Large, TextFormat::Centre | TextFormat::Top, Strings("Settings"), kTitleColour,
             {kDialogSize.x, 80}, Anchor::Top, VB::pMenuVB);
    Place(m_title, Anchor::Top, dialog, Anchor::Top, {0, 26});
    const float switchesY = m_title.GetLayout().GetPos(Anchor::Top).y + TextExtent(m_title).y + 4;

    InitButton(m_sound, "btn_gameopt_sound");
    m_sound.layout.parent = &dialog;
    m_sound.layout.SetPos({-32, switchesY, 0}, Anchor::TopRight);
    InitButton(m_music, "btn_gameopt_music");
    m_music.layout.parent = &dialog;
    m_music.layout.SetPos({32, switchesY, 0}, Anchor::TopLeft);
    InitButton(m_like, "btn_gameopt_likeus");
    m_like.layout.parent = &dialog;
    // The right edge lies 4 left of the centre line. The e-mail button hangs below and its
    // neighbour starts 8 further right, so with equal widths the gap runs from -4 to 4.
    m_like.layout.SetPos({-4, m_music.layout.GetPos(Anchor::Bottom).y + 40, 0}, Anchor::TopRight);
    InitButton(m_email, "btn_gameopt_email");
    Place(m_email, Anchor::Top, m_like, Anchor::Bottom, {0, 4});
    InitButton(m_moreGames, "btn_gameopt_moregames");
    Place(m_moreGames, Anchor::Left, m_email, Anchor::Right, {8, 0});
    InitButton(m_review, "btn_gameopt_review");
    m_review.layout.parent = &dialog;
    // The button above is placed through a chain of neighbours, while this one hangs from the
    // dialog, so its bottom is taken in world space and made relative to the dialog's centre.
    const Vec3 moreGamesBottom = WorldPoint(m_moreGames.layout, Anchor::Bottom) - WorldPoint(dialog, Anchor::Centre);
    m_review.layout.SetPos({0, moreGamesBottom.y + 40, 0}, Anchor::Top);
    for (UIBit<Button>* button : {&m_sound, &m_music, &m_like, &m_email, &m_moreGames, &m_review})
        button->Open(this);

    // The box is sized before scaling: (540 - 64) / 0.65 is about 732 wide, which the scale of
    // 0.65 brings back to 476.
    InitText(m_contact, Fonts::Small, TextFormat::MultiLine | TextFormat::Centre | TextFormat::Top,
             Strings("SettingsContact"), kContactColour, {(kDialogSize.x - 64) / kContactScale, 64 / kContactScale},
             Anchor::Top, VB::pMenuVB);
    m_contact.GetLayout().scale = {kContactScale, kContactScale, 1};
    Place(m_contact, Anchor::Top, m_review, Anchor::Bottom);

    PopupBox box;
    box.InitBox(kRedirectSize);
    box.SetText(Strings("GooglePlayRedirect"), L"");
    box.SetOffsetA({0, -44, 0});
    m_redirect.Initialize(box, true, true);
    const Vec2 continueSize = FrameSize("btn-chapter-continue");
    Layout& go = m_redirect.AddButton(Anchor::Centre, continueSize);
    go.SetPos({0, 64, 0}, Anchor::Centre);
    m_redirect.GetButton(0).Initialize(VB::pGameVB, GetAnimResource("btn-chapter-continue"), {}, kContinue);

    m_state = kOpening;
    m_clock = 0;
    // Close compares against these two values, so a switch flipped twice counts as unchanged.
    m_soundAtOpen = GetState().GetUserData().soundOn != 0;
    m_musicAtOpen = GetState().GetUserData().musicOn != 0;
    Sound::PostEvent(Sfx::DialogOpen);
}

void Settings::Close() {
    // When something else holds the focus, no focus is restored and no change is reported; only
    // the base class closes.
    if (GetInputFocus() == this) {
        RestoreInputFocus(m_savedFocus);
        UserData const& user = GetState().GetUserData();
        if ((user.soundOn != 0) != m_soundAtOpen || (user.musicOn != 0) != m_musicAtOpen) {
            Analytics::Event e = CreateEvent("SoundSettingsChanged", EventFlags::SoundSettingsChanged);
            e.AddParam("SoundEnabled", user.soundOn ? 1 : 0);
            e.AddParam("MusicEnabled", user.musicOn ? 1 : 0);
            e.AddParam("DeviceVolume", static_cast<int>(QELPlatform::GetSoundVolume() * 100));
            Analytics::LogEvent(e);
        }
    }
    UIElement::Close();
}

// The buttons act on the message that lets them go; the dialog takes every message, open or not.
int Settings::ProcessMessage(InputMessage const& /*msg*/) {
    // Messages are still swallowed during the closing animation, so no link fires and another
    // release cannot set the clock back to zero.
    if (m_state == kClosing)
        return 1;
    if (m_close.GetButtonReleased()) {
        m_close.ResetInput();
        // Close is not called here; Simulate does it when the animation is over.
        m_state = kClosing;
        m_clock = 0;
    } else if (m_sound.GetButtonReleased()) {
        m_sound.ResetInput();
        ChangeUser([](UserData& user) { user.soundOn = user.soundOn ? 0 : 1; });
        Sound::PostEvent(GetState().GetUserData().soundOn ? Sfx::SoundOn : Sfx::SoundOff);
    } else if (m_music.GetButtonReleased()) {
        m_music.ResetInput();
        ChangeUser([](UserData& user) { user.musicOn = user.musicOn ? 0 : 1; });
        Sound::PostEvent(GetState().GetUserData().musicOn ? Sfx::MusicOn : Sfx::MusicOff);
    } else {
        if (m_moreGames.GetButtonReleased()) {
            m_moreGames.ResetInput();
            // Clears a press left from an earlier visit, which Frame would otherwise take as the
            // answer.
            m_redirect.ResetInput();
            m_redirect.Open(this);
        }
        if (m_review.GetButtonReleased()) {
            m_review.ResetInput();
            // The switch is marked and the visit stored before RateMenu is called, so neither
            // depends on the player coming back.
            MarkAppSwitch();
            StatData stats = GetState().GetStatData();
            stats.rateMenuVisits += 1;
            GetState().SetStatData(stats);
            SaveGameData();
            RateMenu();
        } else if (m_like.GetButtonReleased()) {
            m_like.ResetInput();
            MarkAppSwitch();
            QELApp::OpenURL(GameStrings::GetInstance()->GetA(L"Faceboook_URL").Str());
            Analytics::LogEvent(CreateEvent("SettingsLike", EventFlags::Links));
        } else if (m_email.GetButtonReleased()) {
            m_email.ResetInput();
            MarkAppSwitch();
            GameStrings& strings = *GameStrings::GetInstance();
            SendEmail(strings.GetA(L"EmailAddress"), strings.GetA(L"ProblemEmailSubject"),
                      strings.GetA(L"ProblemEmailBody"));
            Analytics::LogEvent(CreateEvent("SettingsEmail", EventFlags::Links));
        }
    }
    return 1;
}

// Stores the count that the coming suspension will reach, for example 4 after 3 so far, so callers
// run it before they open anything outside the game.
void Settings::MarkAppSwitch() {
    // The app switch a link causes is no reason for the interstitial that follows a short absence.
    gCurrSuspendCount = static_cast<int32_t>(SessionStats::suspendCount + 1);
}

void Settings::MoreGames() {
    MarkAppSwitch();
    // The web page is tried only when the store address fails to open; the event is logged once in
    // either case.
    if (!QELApp::OpenURL(GameStrings::GetInstance()->GetA(L"MoreGames_Google_Market").Str()))
        QELApp::OpenURL(GameStrings::GetInstance()->GetA(L"MoreGames_Google_Web").Str());
    Analytics::LogEvent(CreateEvent("MoreGamesTapped", EventFlags::Links));
}

void Settings::Frame() {
    UserData const& user = GetState().GetUserData();
    // Derived from the user data on each call, so ProcessMessage need not touch the pictures when
    // it flips a switch.
    m_sound.SetFrame(SwitchFrame(user.soundOn));
    m_sound.SetDownFrame(SwitchFrame(user.soundOn));
    m_music.SetFrame(SwitchFrame(user.musicOn));
    m_music.SetDownFrame(SwitchFrame(user.musicOn));
    if (m_state != kClosing && HasElement(&m_redirect) && m_redirect.GetButtonPressed() == kContinue) {
        m_redirect.ResetInput();
        m_redirect.Close();
        MoreGames();
    }
}

void Settings::Simulate(float dt) {
    m_clock += dt;
    if (m_state == kOpening && m_clock >= UI::kOpenSeconds) {
        m_state = kOpen;
        m_clock = 0;
    } else if (m_state == kClosing && m_clock >= UI::kCloseSeconds) {
        // m_state stays at kClosing after this, until the next Open sets it.
        Close();
    }
}

void Settings::Render(Renderer& renderer) {
    // The animation works on the dialog's own layout, so it runs before the drawing below. The
    // veil follows the layout's opacity: at 0.5 it is drawn with 0.45.
    Layout& dialog = GetLayout();
    if (m_state == kOpening)
        UI::AnimDialogLayout(true, m_clock, dialog);
    else if (m_state == kClosing)
        UI::AnimDialogLayout(false, m_clock, dialog);
    m_veil.Render(renderer, kVeilShade * dialog.opacity);
    m_box.Render(renderer);
    m_title.Render(renderer);
    m_contact.Render(renderer);
}
