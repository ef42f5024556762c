/*
 * Shows the card that introduces a round and the dialog that pays for a won one. The intro is
 * built by Initialize, fades in after Open and, once Exit is called, fades out and closes itself.
 * The dialog reads the record's round count and gRoundReward as it opens, so both must be set
 * before that. Its Simulate then runs fade-in, the wait for the button, payment, an advert on some
 * rounds, and last either a fade-out or the calendar. Each step restarts one shared clock, and a
 * negative start serves as a delay.
 */
#include "shell/challenge/RoundParts.h"

#include "core/math/Scalar.h"
#include "core/services/Ads.h"
#include "core/system/FrameTime.h"
#include "game/data/ChallengeRules.h"
#include "game/data/GameStrings.h"
#include "game/save/PlayerRecord.h"
#include "game/theme/GameBG.h"
#include "game/theme/Screens.h"
#include "game/topbar/AdUI.h"
#include "game/topbar/TopUI.h"
#include "render/device/Graphics.h"
#include "render/device/VertexBuffer.h"
#include "render/model/ImageMakers.h"
#include "render/ui/Fonts.h"
#include "render/ui/Palette.h"
#include "render/ui/UIPlace.h"
#include "render/ui/ViewArea.h"
#include "shell/challenge/Calendar.h"
#include "shell/kit/CoinFlight.h"
#include "shell/kit/ScreenParts.h"

#include <algorithm>
#include <cmath>

// Coins owed for the won round. The dialog prints the amount when it opens, and Collect pays it
// and sets it back to 0.
int gRoundReward = 0;

namespace {

constexpr float kIntroFade = 4; // per second: a quarter second in or out
constexpr unsigned kRewardColour = 0xfffff43f;
constexpr float kCoinScale = 0.65f;
constexpr float kButtonRise = 128;
constexpr float kBreathPeriod = 2;
constexpr int kRewardPieces = 5;
constexpr char kInterstitial[] = "interstitial-challenge";

} // namespace

// ---- the round introduction ----

void RoundIntro::Initialize(CString<wchar_t> const& title, Vec3 const& pos, int minimum, int maximum) {
    // One row for each word length, with as many cards as the word has letters: lengths 4 to 6
    // give rows of 4, 5 and 6 cards. A maximum below the minimum still gives one row.
    const int rows = std::max(1, maximum - minimum + 1);
    const Vec2 card = FrameSize("board_card");
    Layout& panel = GetLayout();
    panel = Layout(QEL::Transform(), Anchor::Centre,
                   {170 + static_cast<float>(maximum) * (card.x - 8), static_cast<float>(rows) * (card.y + 6)});
    // Starts invisible, since the fade in Simulate sets the opacity only after Open.
    panel.transform.SetTranslation(pos);
    panel.opacity = 0;
    m_cards.RemoveAll();
    m_texts.RemoveAll();
    m_cards.EnsureCapacity(rows * maximum);
    m_texts.EnsureCapacity(rows);
    float widest = 0;
    for (int t = 0; t < rows; ++t) {
        const int length = minimum + t;
        for (int i = 0; i < length; ++i) {
            UIBit<Sprite>& c = m_cards.Push();
            InitSprite(c, "board_card", Shader::Texture, Anchor::TopLeft);
            Place(c, Anchor::TopLeft, panel, Anchor::TopLeft,
                  {(card.x - 8) * static_cast<float>(i), (card.y + 6) * static_cast<float>(t)});
        }
        CString<wchar_t> points;
        points.Format(L"x %d", ChallengeRules::Points(length));
        UIBit<TextBox>& text = m_texts.Push();
        InitText(text, Fonts::Medium, TextFormat::Right | TextFormat::Middle, points, Palette::White, {},
                 Anchor::Right);
        const float rowCentre = (card.y + 6) * static_cast<float>(t) + card.y / 2;
        Place(text, Anchor::Right, panel, Anchor::TopRight, {0, rowCentre});
        widest = std::max(widest, TextExtent(text).x);
    }
    // Line the texts up on the left edge of the widest.
    for (UIBit<TextBox>& text : m_texts) {
        // With the widest text at 60, one of 45 moves 15 to the left.
        const float shift = widest - TextExtent(text).x;
        text.GetLayout().offset = {-shift, 0, 0};
    }
    InitText(m_title, Fonts::Medium, TextFormat::Centre | TextFormat::Bottom, title, Palette::White, {600, 60},
             Anchor::Bottom);
    Place(m_title, Anchor::Bottom, panel, Anchor::Top, {0, -8});
    m_state = kClosed;
}

void RoundIntro::Open(UIElement* parent) {
    UIElement::Open(parent);
    m_state = kShown;
    m_clock = 0;
}

void RoundIntro::Close() {
    UIElement::Close();
    m_state = kClosed;
}

void RoundIntro::Exit() {
    // A second call while leaving must not restart the fade.
    if (m_state != kShown)
        return;
    m_state = kLeaving;
    m_clock = 0;
}

void RoundIntro::Simulate(float dt) {
    m_clock += dt;
    if (m_state == kShown) {
        GetLayout().opacity = Clamp01(kIntroFade * m_clock);
    } else if (m_state == kLeaving) {
        GetLayout().opacity = 1 - Clamp01(kIntroFade * m_clock);
        if (m_clock >= 1 / kIntroFade)
            Close();
    }
}

void RoundIntro::Render(Renderer& renderer) {
    for (UIBit<Sprite>& c : m_cards)
        c.Render(renderer);
    for (UIBit<TextBox>& t : m_texts) {
        // A right-aligned box moved left by its slack puts every text's left edge on the widest one's.
        t.Render(renderer);
    }
    m_title.Render(renderer);
}

// ---- the round-over dialog ----

void ChallengeOver::Open(UIElement* parent) {
    // The count already includes the round just won, so the record has to be updated before the
    // dialog opens. With r = 3, two pips start lit and the effect lights the third.
    const int r = GetState().GetUserData().challengeRounds;
    // The dialog is opened again for later rounds, so the children and render objects of the last
    // showing are cleared before new ones are added.
    RemoveChildren();
    RemoveAllRenderObjects();
    UIElement::Open(parent);
    Layout& dialog = GetLayout();
    dialog = Layout(QEL::Transform(), Anchor::Centre, ViewSize());
    dialog.transform.SetTranslation((gMinPos + gMaxPos) * 0.5f);
    dialog.opacity = 0;

    InitSprite(m_bg, "bg_calendar", Shader::Texture, Anchor::Centre);
    Place(m_bg, Anchor::Centre, dialog, Anchor::Centre);

    m_progress.Initialize();
    // Initialize sets the size on the box's own layout; the layout that places it here needs the
    // same size, or the reward line hung from its bottom would sit wrongly.
    m_progress.GetLayout().size = m_progress.Bit().GetLayout().size;
    m_progress.GetLayout().origin = Anchor::Centre;
    Place(m_progress, Anchor::Centre, dialog, Anchor::Centre);
    m_progress.Open(this);
    m_progress.SetDate(gStrCurrDate);
    m_progress.SetPipCount(r - 1);

    InitText(m_reward, Fonts::Medium, TextFormat::Centre | TextFormat::Bottom, Strings("Reward"), kRewardColour,
             {256, 40}, Anchor::Top);
    Place(m_reward, Anchor::Top, m_progress, Anchor::Bottom, {0, 80});
    InitSprite(m_coins, "coin_stacks", Shader::Texture, Anchor::TopRight);
    m_coins.Bit().SetFrame(2);
    m_coins.GetLayout().scale = {kCoinScale, kCoinScale, 1};
    Place(m_coins, Anchor::TopRight, m_reward, Anchor::Bottom, {0, -12});
    CString<wchar_t> amount;
    amount.Format(L"+%d", gRoundReward);
    InitText(m_amount, Fonts::Large, TextFormat::Left | TextFormat::Middle, amount, Palette::White, {256, 64},
             Anchor::Left);
    Place(m_amount, Anchor::Left, m_coins, Anchor::Right, {4, 0});

    m_cheer.InitWord(r, {0, gMinPos.y + 240, 0}, 0);
    m_cheer.Open(this);

    // The fifth round changes just the picture; both buttons carry the same kind and lead to
    // Collect.
    char const* image = r >= ChallengeRules::kRounds ? "btn_collect" : "btn_next";
    m_button.Initialize(VB::pGameVB, GetAnimResource(image), {}, kCollect);
    m_button.layout = Layout(QEL::Transform(), Anchor::Centre, FrameSize(image));
    Place(m_button, Anchor::Bottom, dialog, Anchor::Bottom, {0, -kButtonRise});
    m_button.layout.opacity = 0;
    m_button.ResetInput();
    m_button.Open(this);

    m_rise.InitDiffAccel(16, 0, 5, kSimulationStep);
    m_state = kFadeIn;
    m_clock = 0;
    m_rounds = r;
}

void ChallengeOver::Close() {
    UIElement::Close();
}

int ChallengeOver::ProcessMessage(InputMessage const& /*msg*/) {
    // Accepts the button in the waiting state alone. Collect leaves that state at once, so a round
    // cannot be paid twice.
    if (m_state != kWaiting || !m_button.IsOpen() || !m_button.GetButtonReleased())
        return 0;
    m_button.ResetInput();
    Collect();
    return 1;
}

void ChallengeOver::Collect() {
    m_button.Close();
    // Hides the amount and the coin picture too, because Render tests this opacity before drawing
    // them.
    m_reward.GetLayout().opacity = 0;
    // Copied first, because the global is cleared below while the flight and the record both need
    // the amount.
    const int reward = gRoundReward;
    FlyCoins(WorldPoint(m_reward.GetLayout(), Anchor::Bottom), reward, kRewardPieces);
    ChangeUser([reward](UserData& user) { user.coins += reward; });
    gRoundReward = 0;
    m_state = kPaid;
    // Holds the dialog for 0.85 s after payment before the next step.
    m_clock = -0.85f;
}

void ChallengeOver::Simulate(float dt) {
    m_clock += dt;
    switch (m_state) {
    case kFadeIn:
        GetLayout().opacity = Clamp01(4 * m_clock);
        // The fade is complete after 0.25 s and the dialog rests for as long again. The clock then
        // starts at -1: the pip lights 0.65 s into that second, and the button begins to appear
        // when it ends.
        if (m_clock >= 0.5f) {
            m_state = kWaiting;
            m_clock = -1;
            m_progress.AddPipEffect();
        }
        break;
    case kWaiting:
        if (m_clock > 0) {
            const float rise = 1 - m_rise.Interpolate(Clamp01(2 * m_clock));
            m_button.layout.offset = {0, rise * kButtonRise, 0};
            m_button.layout.opacity = Clamp01(m_clock / 0.2f);
            // From 0.25 s after the button appears, it wobbles at the start of every two-second
            // period. The sine's factor is 6 pi, so three swings die away within 0.85 s and the
            // button rests for the other 1.15 s. Before that t is 0, which gives w = 0 and the
            // plain scale.
            const float t = std::fmod(std::max(0.0f, m_clock - 0.25f), kBreathPeriod);
            const float u = Clamp01(t / 0.85f);
            const float w = (1 - u) * (1 - u) * 0.1f * std::sin(18.849556f * u);
            m_button.layout.scale = {1 - w, 1 + w, 1};
        }
        break;
    case kPaid:
        if (m_clock > 0) {
            // Rounds 1, 3 and 5 may show an advert; 2 and 4 go straight on. When none is ready,
            // one is requested for later and the player does not wait.
            if (m_rounds % 2 == 1) {
                if (tovAds::IsAdReady(kInterstitial) && UI::pAdUI && UI::pTop) {
                    UI::pAdUI->ShowAd(kInterstitial, AdUI::ChallengeRound, 0, {0, 0, 0});
                    UI::pAdUI->Open(UI::pTop);
                } else {
                    tovAds::FetchAd(tovAds::Interstitial, kInterstitial);
                }
            }
            // Entered with or without an advert; without one on screen, the next step finds
            // nothing to wait for and moves on.
            m_state = kAdvert;
            m_clock = 0;
        }
        break;
    case kAdvert:
        // The advert counts as finished once its element is no longer under the top UI.
        if (!UI::pAdUI || !UI::pTop || !UI::pTop->HasElement(UI::pAdUI)) {
            m_state = m_rounds >= ChallengeRules::kRounds ? kToCalendar : kFadeOut;
            m_clock = 0;
        }
        break;
    case kFadeOut:
        GetLayout().opacity = 1 - Clamp01(4 * m_clock);
        if (m_clock >= 0.25f)
            Close();
        break;
    case kToCalendar:
        if (m_clock > 0) {
            if (UI::pBG)
                UI::pBG->SetBG(GameBG::Calendar, 0);
            UI::OpenMenu(UI::pChallenge, UI::pCalendar);
            // Falls to the default case from here on, so the calendar is opened once.
            m_state = kDone;
        }
        break;
    default: break;
    }
}

void ChallengeOver::Render(Renderer& renderer) {
    m_bg.Render(renderer);
    m_reward.Render(renderer);
    if (m_reward.GetLayout().opacity > 0) {
        m_amount.Render(renderer);
        m_coins.Render(renderer);
    }
}
