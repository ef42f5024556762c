/*
 * Builds the prize dialog from the saved record and runs it as a small state machine timed by
 * m_clock. Open lays out the tabs and opens one of two buttons; ProcessMessage turns a released
 * button into a payment or the start of closing; Simulate moves the states on and calls Close when
 * the closing time is over. m_opening carries the progress of opening and closing from Simulate to
 * Render, which makes scale and opacity of it. Open takes the input focus and Close gives it back,
 * so the two must stay paired.
 */
#include "shell/menus/DailyPrize.h"

#include "core/math/Parametric.h"
#include "core/math/Scalar.h"
#include "core/sound/Sound.h"
#include "core/sound/SoundIds.h"
#include "core/system/QELPlatform.h"
#include "core/text/StringUtil.h"
#include "game/analytics/GameEvents.h"
#include "game/data/GameStrings.h"
#include "game/save/PlayerRecord.h"
#include "render/device/Graphics.h"
#include "render/device/VertexBuffer.h"
#include "render/model/ImageMakers.h"
#include "render/ui/Fonts.h"
#include "render/ui/Palette.h"
#include "render/ui/UIPlace.h"
#include "render/ui/ViewArea.h"
#include "shell/kit/CoinFlight.h"
#include "shell/kit/ScreenParts.h"
#include "shell/menus/DailyPrizeRules.h"

#include <cmath>

namespace {

const Vec2 kDialogSize{530, 780};
constexpr unsigned kDescColour = 0xfffcffdb;
constexpr float kDescScale = 0.75f;
constexpr float kTodayScale = 1.1f;
// The buttons' pictures are drawn larger than their sheet size, to stand out under the five tabs.
constexpr float kButtonScale = 1.5f;
// Days still to come are drawn darker, and solid, so that the menu never shows through them.
constexpr unsigned kLaterShade = 0xff999999;
constexpr float kOpenSeconds = 0.3f;
constexpr float kCollectedSeconds = 0.5f;
constexpr float kCloseSeconds = 0.25f;
constexpr float kVeilShade = 0.9f;

namespace EventFlags {
constexpr int DailyPrize = Property::Session | Property::Progress | Property::Coins | Property::ConsecutiveDays;
constexpr int NotificationRequested = Property::Session | Property::Progress | Property::SinceInstall | Property::Ads |
                                      Property::Reserved | Property::Coins | Property::ConsecutiveDays;
} // namespace EventFlags

int NotifyId() {
    return QEL::wtoi(Strings("NotifyId").Str());
}

// The glow of today's tab: black to a dim gold and back, once a second.
unsigned TabGlow(float clock) {
    // c is 0 at clock 0, 1 at 0.5 and 0 again at 1; at its peak the colour is 0xff192d00.
    const float c = 0.5f - 0.5f * std::cos(2 * QEL::kPi * clock);
    const auto red = static_cast<unsigned>(25 * c);
    const auto green = static_cast<unsigned>(45 * c);
    return 0xff000000u | red << 16 | green << 8;
}

} // namespace

void DailyPrize::Open(UIElement* parent) {
    const StatData& stats = GetState().GetStatData();
    const bool pending = (GetState().GetUserData().flagsA & kDailyPrizeDue) != 0;
    // A run of 7 days gives (7 - 1) % 5 = 1, the second tab; a run of 0 gives 5, which is no index
    // into the tabs.
    m_day = DailyPrizeDay(stats.consecutiveDays);
    UIElement::Open(parent);
    TakeInputFocus(m_savedFocus);
    RemoveChildren();

    Layout& dialog = GetLayout();
    dialog = Layout(QEL::Transform(), Anchor::Centre, kDialogSize);
    m_veil.Init(VB::pGameVB, Shader::Colour);
    InitSprite(m_header, "daily_header", Shader::Texture, Anchor::Centre, VB::pMenuVB);
    Place(m_header, Anchor::Centre, dialog, Anchor::Top);

    m_tabs.RemoveAll();
    m_tabs.EnsureCapacity(gDailyPrizeCount); // the tabs' pieces hang on the tabs, which must not move
    Layout& above = m_header.GetLayout();
    const float tabHeight = FrameSize("daily_tab").y;
    for (int o = 0; o < gDailyPrizeCount; ++o) {
        Tab& t = m_tabs.Push();
        const bool today = o == m_day;
        t.collected = DailyPrizeCollected(o, m_day, pending);
        const bool later = o > m_day;
        // Tabs up to today's start at black, the low end of the glow, in the shader that adds a
        // colour, so that Simulate can light today's tab. Later tabs are tinted darker instead and
        // keep that shade.
        InitSprite(t.tab, "daily_tab", later ? Shader::Tint : Shader::TextureAddColour, Anchor::Centre, VB::pMenuVB);
        t.tab.Bit().SetColor(later ? kLaterShade : 0xff000000);
        t.tab.Bit().SetFrame(today ? 1 : 0);
        // All tabs hang on the header, not on each other, so the larger scale of today's tab does
        // not push the ones below it.
        Place(t.tab, Anchor::Top, above, Anchor::Bottom, {0, 32 + static_cast<float>(o) * tabHeight});
        t.tab.GetLayout().scale = today ? Vec3{kTodayScale, kTodayScale, 1} : Vec3{1, 1, 1};

        CString<wchar_t> text;
        text.Format(L"Day %d", o + 1);
        const unsigned textColour = later ? kLaterShade : Palette::White;
        InitText(t.day, Fonts::Medium, TextFormat::Left | TextFormat::Middle, text, textColour, {}, Anchor::Left,
                 VB::pMenuVB);
        Place(t.day, Anchor::Left, t.tab, Anchor::Left, {24, 4});
        text.Format(L"%d", gDailyPrizeValue[o]);
        InitText(t.value, Fonts::Medium, TextFormat::Label, text, textColour, {}, Anchor::Centre, VB::pMenuVB);
        Place(t.value, Anchor::Centre, t.tab, Anchor::Right, {-56, 4});
        InitSprite(t.coin, "extraword_metercoin", Shader::Texture, Anchor::Right, VB::pMenuVB);
        t.coin.GetLayout().scale = {0.5f, 0.5f, 1};
        // Just left of the value, however wide the font sets it.
        Place(t.coin, Anchor::Right, t.value, Anchor::Left, {-4, -4});
        InitSprite(t.check, "daily_check", Shader::Texture, Anchor::Centre, VB::pMenuVB);
        Place(t.check, Anchor::Centre, t.tab, Anchor::Right, {-56, 0});
    }

    InitText(m_desc, Fonts::Medium, TextFormat::Centre | TextFormat::Top, Strings("DailyRewardDesc"), kDescColour, {},
             Anchor::Top, VB::pMenuVB);
    m_desc.GetLayout().scale = {kDescScale, kDescScale, 1};
    Place(m_desc, Anchor::Top, m_tabs[gDailyPrizeCount - 1].tab, Anchor::Bottom, {0, 80});

    m_collect.Initialize(VB::pMenuVB, GetAnimResource("btn_prizecollect"), {}, kCollect);
    m_collect.GetLayout().size = FrameSize("btn_prizecollect");
    m_collect.GetLayout().origin = Anchor::Top;
    m_collect.GetLayout().scale = {kButtonScale, kButtonScale, 1};
    Place(m_collect, Anchor::Top, m_desc, Anchor::Bottom, {0, 32});
    // Copied after the placing, so the close button takes over the same spot, size and scale; only
    // its picture is changed.
    m_close = m_collect;
    m_close.SetAnimation(0, GetAnimResource("btn_prizeclose"));
    m_collect.ResetInput();
    m_close.ResetInput();
    // Just one of the two is opened. ProcessMessage and GetButton go by IsOpen to tell which one
    // is in use.
    if (pending)
        m_collect.Open(this);
    else
        m_close.Open(this);

    m_state = kOpening;
    m_clock = m_runClock = m_opening = 0;
    Sound::PostEvent(Sfx::ShopOpen);
    Analytics::Event e = CreateEvent("DailyPrize", EventFlags::DailyPrize);
    e.AddParam("FromNotification", QELPlatform::NotificationReceived(true) ? 1 : 0);
    Analytics::LogEvent(e);
    // Calls off the reminder under the id that Close schedules it with, since the player is here
    // now.
    QELPlatform::CancelNotification(NotifyId());
}

void DailyPrize::Close() {
    RestoreInputFocus(m_savedFocus);
    UIElement::Close();
    // Without permission nothing is scheduled. The delay is counted from the moment of closing.
    if (QELPlatform::GetPushNotificationAllowed()) {
        const auto now = static_cast<std::time_t>(QELPlatform::GetEpochTime());
        QELPlatform::PushNotification(NotifyId(), Strings("GameName").Str(), Strings("NotifyMsg").Str(),
                                      static_cast<int>(DailyPrizeReminderDelay(now)));
    }
}

// The message itself is not looked at: the buttons keep their own released state, which is cleared
// here so that one tap acts once. Returns 1 when a tap was used.
int DailyPrize::ProcessMessage(InputMessage const& /*msg*/) {
    if (m_close.IsOpen() && m_close.GetButtonReleased()) {
        m_close.ResetInput();
        m_state = kClosing;
        m_clock = 0;
        return 1;
    }
    if (m_collect.IsOpen() && m_collect.GetButtonReleased()) {
        m_collect.ResetInput();
        Collect();
        return 1;
    }
    return 0;
}

// Pays today's prize and starts the short pause before closing. For m_day 3 that is 200 coins
// shown as 3 + 5 = 8 pieces; without a tab for today it adds 0 coins and still clears the due
// flag.
void DailyPrize::Collect() {
    int coins = 0;
    if (m_day < gDailyPrizeCount) {
        // Once closed, the button is passed over by ProcessMessage, so a second tap during the
        // pause pays nothing.
        m_collect.Close();
        Tab& t = m_tabs[m_day];
        t.collected = true;
        coins = gDailyPrizeValue[m_day];
        FlyCoins(WorldPoint(t.value.GetLayout(), Anchor::Centre), coins, m_day + kDailyPrizeFirstPieces);
    }
    // The coins and the due flag go into one change, so the record does not hold the payment with
    // the prize still due.
    ChangeUser([coins](UserData& user) {
        user.coins += coins;
        user.flagsA &= ~static_cast<uint32_t>(kDailyPrizeDue);
    });
    m_state = kCollected;
    m_clock = 0;
}

void DailyPrize::Simulate(float dt) {
    m_clock += dt;
    m_runClock += dt;
    if (m_state == kOpening) {
        m_opening = Clamp01(m_clock / kOpenSeconds);
        if (m_clock >= kOpenSeconds) {
            m_state = kOpen;
            // Asked only once the dialog has fully opened, and once per opening, because the state
            // has already moved on to kOpen.
            if (!QELPlatform::GetPushNotificationAllowed()) {
                QELPlatform::RequestPushNotification();
                Analytics::LogEvent(CreateEvent("NotificationRequested", EventFlags::NotificationRequested));
            }
        }
    } else if (m_state == kCollected && m_clock > kCollectedSeconds) {
        m_state = kClosing;
        m_clock = 0;
    } else if (m_state == kClosing) {
        const float t = Clamp01(m_clock / kCloseSeconds);
        // Closing starts slowly and speeds up: halfway, at 0.125 s, m_opening is 0.75, which
        // Render cubes to an opacity of about 0.42.
        m_opening = 1 - t * t;
        if (m_clock >= kCloseSeconds) {
            Close();
            // The dialog is closed now, so the animation below is skipped.
            return;
        }
    }
    if (m_day < gDailyPrizeCount) {
        // Swings between 1 and 1.1 once a second, so the button's scale runs from 1.5 to 1.65.
        // m_clock runs on from opening to open, which keeps the pulse and the glow from jumping
        // there.
        const float pulse = 1 + (0.5f - 0.5f * std::cos(2 * QEL::kPi * m_clock)) * 0.1f;
        m_collect.GetLayout().scale = {kButtonScale * pulse, kButtonScale * pulse, 1};
    }
    for (int o = 0; o < m_tabs.Count(); ++o) {
        Tab& t = m_tabs[o];
        // Later tabs are left out, or they would lose their darker shade. Today's tab drops back
        // to black as soon as it is collected.
        if (o <= m_day)
            t.tab.Bit().SetColor(o == m_day && !t.collected ? TabGlow(m_clock) : 0xff000000);
    }
}

void DailyPrize::Render(Renderer& renderer) {
    // kClosing is the highest state, so the first curve covers opening, open and collected. Its
    // control value of 1.5 can carry it past 1: the scale follows that, while the opacity is
    // clamped.
    const float a =
        m_state < kClosing ? Curve_bezierX(m_opening, {0, 1.5f}, {0.5f, 1}) : m_opening * m_opening * m_opening;
    Layout& dialog = GetLayout();
    const float scale = 0.5f + 0.5f * a;
    dialog.scale = {scale, scale, 1};
    dialog.opacity = Clamp01(a);
    m_veil.Render(renderer, kVeilShade * dialog.opacity);
    m_header.Render(renderer);
    for (Tab& t : m_tabs) {
        t.tab.Render(renderer);
        if (t.collected)
            t.check.Render(renderer);
        else
            t.coin.Render(renderer);
    }
    // The texts come in a second pass, because today's tab is drawn 1.1 times its size and reaches
    // over its neighbours.
    for (Tab& t : m_tabs) {
        t.day.Render(renderer);
        if (!t.collected)
            t.value.Render(renderer);
    }
    m_desc.Render(renderer);
}
