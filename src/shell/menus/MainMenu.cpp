/*
 * Builds the title screen anew at each opening, then turns released buttons into menu switches,
 * popups and logged events. Open runs Initialize, which reads the player's record, lays out the
 * buttons, sets the daily button's lock and pulse, and decides which ad, prize or notice goes up
 * on UI::pTop. From then on ProcessMessage polls the buttons and Simulate advances the clocks,
 * while the daily button, a child element, handles its own release. The player's record is shared
 * state that is copied out and stored back whole, so a copy held across a call that changes it is
 * stale.
 */
#include "shell/menus/MainMenu.h"

#include "core/math/Camera.h"
#include "core/services/Ads.h"
#include "core/services/GameCenter.h"
#include "core/services/QELApp.h"
#include "core/sound/Sound.h"
#include "core/sound/SoundIds.h"
#include "core/system/QELPlatform.h"
#include "game/analytics/GameEvents.h"
#include "game/data/GameData.h"
#include "game/data/GameStrings.h"
#include "game/dialogs/LevelMenuLink.h"
#include "game/save/PlayerRecord.h"
#include "game/theme/Screens.h"
#include "game/theme/Theme.h"
#include "game/topbar/AdUI.h"
#include "game/topbar/TopUI.h"
#include "render/device/Graphics.h"
#include "render/device/VertexBuffer.h"
#include "render/model/ImageMakers.h"
#include "render/text/FontMaker.h"
#include "render/ui/Fonts.h"
#include "render/ui/Palette.h"
#include "render/ui/UIPlace.h"
#include "render/ui/ViewArea.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr char kStartUpAd[] = "bootup-crosspromo";
constexpr Vec3 kPlayPos{0, 192, 0};
constexpr Vec3 kDailyStep{0, 108, 0};
// Settings and the shop sit side by side under the daily button, clear of it.
constexpr float kOptionsY = 412;
// Each button stands this far from x = 0, which leaves 24 units between the two.
constexpr float kOptionsGap = 12;
constexpr float kNoticeMargin = 8;
// The daily challenge opens once the first chapters are behind the player (this many levels solved; its locked
// notice names the level), and the daily prize later still.
constexpr int kDailyOpensAt = 15;
constexpr int kFirstPrizeLevel = 22;
constexpr int kRoundsADay = 5;
// The rise is opacity per second, so clear to full takes 0.25 s; the fall is the seconds from full
// to clear.
constexpr float kMaskRise = 4;
constexpr float kMaskFall = 0.15f;
constexpr unsigned kNoticeMark = 0xff77ff47;
constexpr Vec2 kRepairBox{536, 336};
constexpr Vec2 kLockedBox{528, 200};
constexpr Vec2 kOfflineBox{512, 300};

namespace EventFlags {
constexpr int TitlePlay = Property::Session | Property::SessionLevels | Property::Progress | Property::SessionRunTime;
constexpr int Tapped = Property::Session | Property::Progress | Property::SinceInstall | Property::TotalRunTime |
                       Property::Ads | Property::Reserved;
} // namespace EventFlags

// Copy, change, store: for the bookkeeping of every touch, which need not reach the disk each time.
template <typename Change>
void Keep(Change&& change) {
    // The whole record is written back, so storing a copy taken before this call would undo the
    // change.
    UserData user = GetState().GetUserData();
    change(user);
    GetState().SetUserData(user);
}

// A dialog that only says something, with the dimmed view behind it and a close button.
void InitNotice(Popup& popup, Vec2 const& size, wchar_t const* key) {
    PopupBox box;
    box.InitBox(size);
    box.SetText(GameStrings::GetInstance()->Get(key), L"", kNoticeMark, L"", L"", kNoticeMark);
    popup.Initialize(box, true, true);
}

// The pictures leave room at the ends for a lock and the rounded caps.
constexpr float kLabelMargin = 64;

// Adds the text, then shrinks it evenly if it is wider than the button less both margins; it is
// never enlarged. On a button 400 wide the room is 272, so a text 340 wide is scaled by 0.8. A
// text of zero width keeps its scale, which also avoids a division by zero.
void Label(Button& button, wchar_t const* key) {
    button.AddText(GetFontResource(Fonts::Large), GameStrings::GetInstance()->Get(key).Str(), Palette::White);
    UIBit<TextBox>& text = button.GetText(button.GetTextCount() - 1);
    const float room = button.GetLayout().size.x - 2 * kLabelMargin;
    const float width = text.GetTextSize().x;
    if (width > room && width > 0) {
        const float scale = room / width;
        text.SetScale({scale, scale});
    }
}

} // namespace

// ---- the menu ----

void MainMenu::Open(UIElement* parent) {
    UIElement::Open(parent);
    Initialize();
    m_connecting.Initialize();
    Simulate(0);
    Frame();
}

void MainMenu::Close() {
    UIElement::Close();
    m_reset.Close();
    gShowDailyChallenge = false;
}

void MainMenu::Initialize() {
    Sound::PostEvent(Sfx::MenuMusic);
    UserData user = GetState().GetUserData();
    user.launchValue = 1;
    user.shopLocation = 0;
    GetState().SetUserData(user);

    // Children are held by pointer, and some point into m_buttons, so they are dropped before
    // RemoveAll below destroys those buttons.
    RemoveChildren();
    if (UI::pTop) {
        UI::pTop->MenuButton().Close();
        UI::pTop->MenuButton().ResetInput();
    }

    m_notice.SetVertexBuffer(VB::pMenuVB);
    m_notice.SetShader(Shader::Texture);
    m_notice.SetAnimation(GetAnimResource("copyright"));
    m_notice.SetOrigin(Anchor::Bottom);
    m_notice.SetPos({0, gMaxPos.y - kNoticeMargin, 0});

    m_reset.Initialize(VB::pMenuVB, GetAnimResource("dlg_btn_close"), {0, 0, 0}, ResetButton);
    m_reset.SetPos(gMinPos, Anchor::TopLeft);
    // Starts out invisible; HandleReset relies on this opacity to tell the first release from the
    // second.
    m_reset.SetOpacity(0);

    m_effects.ClearEffects();
    m_effects.Open(this);

    m_buttons.RemoveAll();
    // Each button is finished before the next one is added, because a later push may move the
    // array and leave this reference dangling.
    Button& play = AddMenuButton(PlayButton, "btn_play", kPlayPos);
    Label(play, L"Play");
    Button& settings = AddMenuButton(SettingsButton, "btn_settings", {0, 0, 0});
    settings.SetPos({-kOptionsGap, kOptionsY, 0}, Anchor::Right);
    Button& shop = AddMenuButton(ShopButton, "btn_shop", {0, 0, 0});
    shop.SetPos({kOptionsGap, kOptionsY, 0}, Anchor::Left);

    const DailyData today = GetState().GetDay(GameData::GetDailyDayIndex(QELPlatform::GetEpochTime()));
    // Initialize switches the pulse off, so SetPulse has to come after it.
    m_daily.Initialize(kPlayPos + kDailyStep);
    // A player at 14 still finds it locked; at 15 it opens, and it pulses while fewer than five of
    // today's rounds are recorded.
    const bool locked = user.highestLevel < kDailyOpensAt;
    m_daily.SetLocked(locked);
    m_daily.SetPulse(!locked && today.rounds < kRoundsADay);
    m_daily.Open(this);

    OfferStartUpAd();
    // Read again, because OfferStartUpAd may have changed the record since the first copy was
    // taken.
    user = GetState().GetUserData();
    if (user.highestLevel >= kFirstPrizeLevel && (user.flagsA & kDailyPrizeDue) && UI::pDailyPrize && UI::pTop)
        UI::pDailyPrize->Open(UI::pTop);

    InitNotice(m_repairPopup, kRepairBox, L"UserDataError");
    if (user.flagsA & kSaveRepaired) {
        // The mark is taken off as the notice goes up, so the next opening doesn't repeat it.
        ChangeUser([](UserData& record) { record.flagsA &= ~uint32_t{kSaveRepaired}; });
        if (UI::pTop)
            m_repairPopup.Open(UI::pTop);
    }
}

// The returned reference holds only until the next push.
Button& MainMenu::AddMenuButton(Kind kind, char const* image, Vec3 const& pos) {
    Button& button = m_buttons.Push();
    button.Initialize(VB::pMenuVB, GetAnimResource(image), pos, kind);
    button.SetFrame(0);
    button.SetDownFrame(0);
    // The array may have moved its buttons: attach them all again.
    for (Button& each : m_buttons)
        AddChild(&each, kDefaultFlags);
    return button;
}

void MainMenu::OfferStartUpAd() {
    // With the input focus already taken, no ad is shown or fetched.
    if (GetInputFocus())
        return;
    if (!tovAds::IsAdReady(kStartUpAd)) {
        // An ad that isn't ready is only requested here; it can be shown at a later opening of the
        // menu, not during this one.
        tovAds::FetchAd(tovAds::CrossPromotion, kStartUpAd);
        return;
    }
    if (!UI::pAdUI || !UI::pTop)
        return;
    UI::pAdUI->ShowAd(kStartUpAd, AdUI::BootCrossPromo, 0, {0, 0, 0});
    UI::pAdUI->Open(UI::pTop);
    Keep([](UserData& user) { user.launchValue = 2; });
}

void MainMenu::HandleReset() {
    m_reset.ResetInput();
    if (m_reset.GetOpacity() < 1) {
        m_reset.SetOpacity(1); // the first release only shows it
        return;
    }
    ResetGameData();
    // The theme is named in the player's record, which the reset has just replaced, so it is
    // loaded again.
    Theme::LoadTheme(GetState().GetUserData().theme);
}

// The kind of a released button, its input cleared; 0 when it was not released.
int MainMenu::Pressed(Button& button) {
    const int kind = button.GetButtonReleased();
    if (kind)
        button.ResetInput();
    return kind;
}

// Works from the buttons' own state rather than the message. The reset button is looked at first
// and ends the call.
int MainMenu::ProcessMessage(InputMessage const& /*msg*/) {
    if (m_reset.GetButtonReleased()) {
        HandleReset();
        return 1;
    }
    Keep([](UserData& user) { user.UpdateRunTime(); });

    // When several buttons have focus, the first in array order keeps it and the others have their
    // input cleared, so two fingers can't start two actions.
    Button* held = nullptr;
    for (int i = 0; i < m_buttons.Count(); ++i) {
        Button& button = m_buttons[i];
        if (button.HasFocus()) {
            if (!held)
                held = &button;
            else
                button.ResetInput();
        }
        switch (Pressed(button)) {
        case PlayButton: Play(); break;
        case FriendsButton: {
            // The invitation is given the centre of the button in world units: a left edge of 100
            // and a width of 40 give x = 120.
            const QEL::TRect<float> rect = WorldRect(button.GetLayout());
            m_friends.InitInvite({rect.x + rect.width / 2, rect.y + rect.height / 2, 0});
            if (UI::pTop)
                m_friends.Open(UI::pTop);
            break;
        }
        case LeaderboardsButton: {
            TovGameCenter* service = TovGameCenter::GetInstance();
            if (service->IsAuthenticated())
                service->ShowLeaderboard();
            else {
                service->Authenticate();
                // Simulate watches for the sign-in to finish, then hides this and shows the
                // leaderboard.
                m_connecting.Enable(true);
            }
            Analytics::LogEvent(CreateEvent("LeaderBoardsTapped", EventFlags::Tapped));
            return 1;
        }
        case SettingsButton:
            if (UI::pSettings && UI::pTop)
                UI::pSettings->Open(UI::pTop);
            return 1;
        case ShopButton:
            Keep([](UserData& user) { user.shopLocation = 1; });
            if (UI::pTop)
                UI::pTop->OpenCoinShop(false);
            return 1;
        case MoreGamesButton: {
            GameStrings* strings = GameStrings::GetInstance();
            // The web address is tried only when the market address can't be opened.
            if (!QELApp::OpenURL(strings->GetA(L"MoreGames_Google_Market").Str()))
                QELApp::OpenURL(strings->GetA(L"MoreGames_Google_Web").Str());
            Analytics::LogEvent(CreateEvent("MoreGamesTapped", EventFlags::Tapped));
            return 1;
        }
        default: break;
        }
    }
    return 0;
}

void MainMenu::Play() {
    Keep([](UserData& user) {
        user.UpdateRunTime();
        user.currentLevel = user.highestLevel;
    });
    GameData const* data = GameData::GetInstance();
    const int count = data->GetPuzzleCount();
    // Levels count from 0 here. With 300 puzzles, 299 still starts the game, while 300 means all
    // are solved and opens the level menu at puzzle 299.
    if (GetState().GetUserData().highestLevel < count) {
        const Analytics::Event event = CreateEvent("TitlePlay", EventFlags::TitlePlay);
        // The very first play is logged twice, the second time as a renamed copy with the same
        // properties; the flag set below stops that copy from being sent again.
        Analytics::LogEvent(event);
        if (!IsSeen(kFirstPlayDone)) {
            Analytics::Event first = event;
            first.SetName("TitlePlayFirst");
            Analytics::LogEvent(first);
            Keep([](UserData& user) { user.flagsB |= kFirstPlayDone; });
        }
        // Keep doesn't write to disk, so the new current level is saved before the game takes
        // over.
        SaveGameData();
        UI::OpenMenu(this, UI::pGame);
        return;
    }
    const GameData::PackLevel last = data->GetPackLevel(count - 1);
    OpenLevelMenu(this, last.pack, last.index);
}

void MainMenu::Simulate(float dt) {
    GetState().AddTime(kTimerMainMenu, dt);
    if (m_connecting.IsEnabled() && TovGameCenter::GetInstance()->IsAuthenticated()) {
        m_connecting.Enable(false);
        TovGameCenter::GetInstance()->ShowLeaderboard();
    }
    m_connecting.Simulate(dt);
}

void MainMenu::Frame() {
    m_connecting.Frame();
    // Once the invite reward is paid the second image is taken off; the count check makes this
    // harmless on later frames.
    for (Button& button : m_buttons)
        if (button.GetButtonType() == FriendsButton && IsSeen(kInviteRewardPaid) && button.GetImageCount() > 1)
            button.RemoveImage(1);
}

void MainMenu::Render(Renderer& renderer) {
    m_notice.Render(renderer);
}

void MainMenu::RenderEnd(Renderer& renderer) {
    m_connecting.Render(renderer);
    UIElement::RenderEnd(renderer);
}

// ---- the daily button ----

void MainMenu::DailyButton::Initialize(Vec3 const& pos) {
    m_pulse = false;
    m_clock = 0;
    m_button.Initialize(VB::pMenuVB, GetAnimResource("btn_play"), pos, DailyChallengeButton);
    Label(m_button, L"DailyChallenge");
    m_mask.SetVertexBuffer(VB::pGameVB);
    m_mask.SetAnimation(GetAnimResource("tutorial_daily_mask"));
    m_mask.SetShader(Shader::Texture);
    m_mask.SetColor(Palette::Veil);
    m_mask.SetOrigin(Anchor::Centre);
    m_mask.SetPos(pos);
    m_mask.SetOpacity(0);
    // Set before InitNotice, which looks up the text that uses this value.
    GameStrings::GetInstance()->Set(L"DailyOpensAt", kDailyOpensAt);
    InitNotice(m_lockedPopup, kLockedBox, L"DailyNotAvailable");
    InitNotice(m_offlinePopup, kOfflineBox, L"NoDailyInternet");
}

void MainMenu::DailyButton::Open(UIElement* parent) {
    UIElement::Open(parent);
    m_button.ResetInput();
    m_button.Open(this);
    m_clock = 0;
}

int MainMenu::DailyButton::ProcessMessage(InputMessage const& /*msg*/) {
    if (!m_button.GetButtonReleased())
        return 0;
    m_button.ResetInput();
    // Giving up the focus also makes Simulate fade the mask out.
    SetInputFocus(nullptr);
    gShowDailyChallenge = false;
    // The button may be hanging on the top bar at this point; it goes back under the main menu
    // before anything else opens.
    if (UI::pTop && GetParent() == UI::pTop && UI::pMainMenu) {
        UI::pTop->RemoveChild(this);
        UI::pMainMenu->AddChild(this, kDefaultFlags);
        SetParent(UI::pMainMenu);
    }
    // Checked ahead of the lock, so an offline player with a locked button gets the offline
    // notice.
    if (!QELPlatform::IsNetworkAvailable()) {
        if (UI::pTop)
            m_offlinePopup.Open(UI::pTop);
        return 1;
    }
    if (m_locked) {
        if (UI::pTop)
            m_lockedPopup.Open(UI::pTop);
        return 0;
    }
    Close();
    UI::OpenMenu(UI::pMainMenu, UI::pCalendar);
    return 0;
}

void MainMenu::DailyButton::Simulate(float dt) {
    m_clock += dt;
    const bool focused = GetInputFocus() == this;
    const float opacity = m_mask.GetOpacity() + (focused ? kMaskRise * dt : -dt / kMaskFall);
    m_mask.SetOpacity(std::clamp(opacity, 0.0f, 1.0f));
    if (m_pulse) {
        // A breath every two seconds: three waves that die out, wider one way while narrower the other.
        float t = std::max(0.0f, m_clock - 0.25f);
        // Wraps the time into 0 to 2 s. The wave fills the first 0.85 s and the button rests for
        // the remainder: a clock of 2.6 gives t = 0.35, u of about 0.41 and w of about 0.034, so
        // some 3% narrower and taller.
        t -= 2 * std::trunc(t / 2);
        const float u = std::clamp(t / 0.85f, 0.0f, 1.0f);
        const float w = (1 - u) * (1 - u) * 0.1f * std::sin(u * 18.849556f);
        QEL::Transform breath;
        breath.SetRow(0, {1 - w, 0, 0});
        breath.SetRow(1, {0, 1 + w, 0});
        // The transform is built from scratch, so the button's place is copied over or it would
        // jump away.
        breath.SetTranslation(m_button.GetTransform().GetTranslation());
        m_button.SetTransform(breath);
    }
    // The flag serves as the frame number: 0 when open, 1 when locked, the same whether pressed or
    // not.
    m_button.SetFrame(m_locked);
    m_button.SetDownFrame(m_locked);
}

void MainMenu::DailyButton::Render(Renderer& renderer) {
    m_mask.Render(renderer);
}
