/*
 * Runs the screen that follows a finished level as a state machine stepped by Simulate: the veil
 * darkens, reward reels spin if the outcome has them, the content slides in, an advert may play,
 * and the veil clears before the level advances. Settle may fix the outcome ahead of Open;
 * otherwise Open decides it. Buttons and taps never change the state themselves: they close pieces
 * or send the victory piece away, and the steps move on once those are gone. Coins already paid
 * are held back from the top bar until they are collected or the screen closes.
 */
#include "game/puzzle/LevelComplete.h"

#include "core/BuildSettings.h"
#include "core/scene/SceneGlobals.h"
#include "core/services/Ads.h"
#include "core/sound/Sound.h"
#include "core/sound/SoundIds.h"
#include "core/system/FrameTime.h"
#include "game/analytics/GameEvents.h"
#include "game/data/GameStrings.h"
#include "game/dialogs/LevelMenuLink.h"
#include "game/save/PlayerRecord.h"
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

#include <algorithm>
#include <cmath>

namespace {

constexpr Vec2 kContentSize{200, 64};
constexpr float kContentRise = 180;
constexpr Vec3 kVictoryPlace{0, -128, 0};
constexpr float kVeilShade = 0.9f;
constexpr float kFadeInTime = 0.2f;
constexpr float kFadeOutTime = 0.15f;
constexpr float kReelsDelay = 1;
constexpr float kTapDelay = 0.75f;
constexpr float kSoundDelay = 0.1f;
constexpr float kContentFade = 0.15f;
// Content opacity a tap must exceed. With kContentFade at 0.15 that comes once the timer passes
// 0.135, while buttons need 0.95, reached at 0.1425.
constexpr float kTapReady = 0.9f;
constexpr float kPressReady = 0.95f;
constexpr float kExitAfterCollect = 0.5f;
constexpr int kReviewCoins = 6;
constexpr float kReviewDelay = 0.25f;
constexpr int kLevelEvent = Property::Session | Property::SessionLevels | Property::Progress |
                            Property::SessionRunTime | Property::Ads | Property::Coins | Property::Level;
// Unlike kLevelEvent, the events for the extra offers leave out Progress.
constexpr int kOfferEvent = Property::Session | Property::SessionLevels | Property::SessionRunTime | Property::Ads |
                            Property::Coins | Property::Level;

float Clamp01(float x) {
    return std::clamp(x, 0.0f, 1.0f);
}

// The layout takes its size from the button itself, so Initialize has to come first. ResetInput
// drops any press left from an earlier showing.
void PictureButton(UIBit<Button>& b, char const* image, ButtonType type) {
    b.Initialize(VB::pGameVB, GetAnimResource(image), Vec3{}, type);
    b.layout = Layout(QEL::Transform(), Anchor::Centre, b.Bit().GetLayout().size);
    b.ResetInput();
}

Vec3 CentreOf(UIElement& element) {
    return element.GetLayout().GetTransform().GetTranslation();
}

// Accepts a null element and a missing top bar, answering false, so a wait on the advert ends at
// once when there is no advert UI.
bool IsUnderTopBar(UIElement* element) {
    return UI::pTop && element && UI::pTop->HasElement(element);
}

} // namespace

UIBit<Button>& LevelComplete::GetButton(Buttons which) {
    switch (which) {
    case Continue: return m_continue;
    case Collect: return m_collect;
    case Video: return m_video;
    case Share: return m_share;
    case Review: return m_review;
    }
    // Reached only by a value outside the enum.
    return m_collect;
}

// The outcome must be known before LogOpening and Build, which both read it. The closing
// Simulate(0) and Frame bring the pieces up to date without moving the timer on.
void LevelComplete::Open(UIElement* parent) {
    RemoveChildren();
    RemoveAllRenderObjects();
    if (parent) {
        parent->AddChild(this, kDefaultFlags);
        SetInputFocus(this);
    }
    // An outcome from Settle is used for one opening only. The flag is cleared below, so a later
    // Open without a Settle decides afresh.
    if (!m_settled)
        m_outcome = DecideLevelOutcome(*GameData::GetInstance(), ::GetState().GetUserData());
    m_settled = false;
    m_videoTapped = false;
    m_shareTapped = false;
    LogOpening();
    Build();
    m_state = FadeIn;
    m_timer = 0;
    m_total = 0;
    Simulate(0);
    Frame();
}

void LevelComplete::Settle() {
    // A hold from an earlier Settle goes back first, since m_held remembers just one amount and
    // would be overwritten.
    ReleaseHeldCoins();
    m_outcome = SettleLevelOutcome(*GameData::GetInstance());
    m_settled = true;
    // Only a reward that is already paid is held. An unpaid one is paid in OnCollect, so there is
    // nothing to keep out of the count yet.
    if (m_outcome.paid && UI::pTop) {
        m_held = m_outcome.reward;
        UI::pTop->HoldCoins(m_held);
    }
}

// Can be called repeatedly, because m_held drops to zero. With a reward of 50, OnCollect releases
// 50 and the later Close finds nothing left to release.
void LevelComplete::ReleaseHeldCoins() {
    if (m_held != 0 && UI::pTop)
        UI::pTop->ReleaseCoins(m_held);
    m_held = 0;
}

void LevelComplete::LogOpening() {
    if (!m_outcome.packCompleted)
        return;
    Analytics::LogEvent(CreateEvent("PackComplete", kLevelEvent));
    const int highest = ::GetState().GetUserData().highestLevel;
    if (GameData::GetInstance()->GetPackLevel(highest).pack == 1)
        Analytics::LogAttribution(Analytics::Event(BuildSettings::kTokenFirstPack));
    if (!m_outcome.morePacks)
        Analytics::LogEvent(CreateEvent("AllPacksComplete", kLevelEvent));
}

// Rebuilds each piece for the current outcome but opens none of them; the steps do that later.
// Order matters: a piece is placed against another one's layout, so the content comes before the
// buttons and Collect before Review.
void LevelComplete::Build() {
    Layout& self = GetLayout();
    self = Layout(QEL::Transform(), Anchor::Centre, ViewSize());
    self.transform.SetTranslation(ViewCentre());
    m_veil.Init();
    m_veilOpacity = 0;
    m_content = Layout(QEL::Transform(), Anchor::Centre, kContentSize);
    Place(m_content, Anchor::Bottom, self, Anchor::Bottom, {0, -kContentRise});
    m_content.opacity = 0;
    m_contentAnim = ParamAnim(Vec3{0, 64, 0}, Vec3{}, 0, 1.5f);
    m_contentAnim.curve.InitDiffAccel(8, 0, 2, kSimulationStep);

    PictureButton(m_collect, "btn_prizecollect", Collect);
    Place(m_collect, Anchor::Bottom, m_content, Anchor::Bottom, {0, -12});
    PictureButton(m_continue, "btn-chapter-continue", Continue);
    Place(m_continue, Anchor::Bottom, m_content, Anchor::Bottom);
    PictureButton(m_video, "btn_watchvideo", Video);
    // A completed pack puts video and share side by side, 8 either side of the content's middle,
    // leaving a gap of 16. Otherwise the video button is centred alone.
    if (m_outcome.packCompleted)
        Place(m_video, Anchor::TopRight, m_content, Anchor::Top, {-8, 0});
    else
        Place(m_video, Anchor::Top, m_content, Anchor::Top);
    PictureButton(m_share, "btn-chapter-share", Share);
    Place(m_share, Anchor::TopLeft, m_content, Anchor::Top, {8, 0});
    PictureButton(m_review, "btn_reviewreward", Review);
    Place(m_review, Anchor::Top, m_collect, Anchor::Bottom, {0, 24});

    m_victory.Initialize(ViewCentre() + kVictoryPlace, m_outcome.packCompleted);
    GameStrings& strings = *GameStrings::GetInstance();
    m_tapContinue.Init(Fonts::Medium, strings.Get(L"TapContinue"), Palette::White);
    m_tapContinue.layout.origin = Anchor::Bottom;
    m_tapContinue.layout.opacity = 1; // the tap that left the last level hid it
    Place(m_tapContinue, Anchor::Bottom, m_content, Anchor::Top);

    m_stack.SetVertexBuffer(VB::pGameVB);
    m_stack.SetShader(Shader::Texture);
    m_stack.SetColor(Palette::White);
    m_stack.SetAnimation(GetAnimResource("coin_stacks"));
    m_stack.SetFrame(2);
    // The shape is read from the animation, so SetAnimation must have run.
    Shape(m_stack, Anchor::Centre, {float(m_stack.GetAnimation().width), float(m_stack.GetAnimation().height)});
    Place(m_stack, Anchor::Bottom, m_content, Anchor::Top, {0, -24});
    CString<wchar_t> amount;
    amount.Format(L"+%d", m_outcome.reward);
    m_rewardText.Init(Fonts::Medium, amount, Palette::White);
    m_rewardText.layout.origin = Anchor::Left;
    Place(m_rewardText, Anchor::Bottom, m_stack, Anchor::Bottom, {-6, 0});

    m_slots.RemoveAllRenderObjects();
    m_slots.Initialize(self.transform.GetTranslation() + m_content.GetPos(Anchor::Top) + Vec3{0, -80, 0},
                       m_outcome.reward, m_outcome.sizeClass);

    PopupBox box;
    box.InitBox({512, 180});
    box.SetText(strings.Get(L"NoVideoAvailable"));
    m_noVideo.Initialize(box, true, true);
}

void LevelComplete::Close() {
    // Closing before Collect was pressed must not leave the top bar holding coins back.
    ReleaseHeldCoins();
    m_state = Closed;
    // Focus is given up only if it is still ours: StepFadeIn normally drops it, but the screen can
    // close before that.
    if (GetInputFocus() == this)
        SetInputFocus(nullptr);
    UIElement::Close();
}

// A negative timer is a delay: StepFadeIn sets it to -1 before the reels, and they start once it
// climbs above zero. The tests run in state order, and resetting the timer to zero makes the next
// timed state wait for a later call. AdvertWait has no timer test, so without an advert it passes
// straight to ButtonsWait.
void LevelComplete::Simulate(float dt) {
    if (m_state <= Closed)
        return;
    m_total += dt;
    m_timer += dt;
    if (m_state == FadeIn)
        StepFadeIn();
    if (m_state == Reels && m_timer > 0)
        StepReels();
    if (m_state == Content && m_timer > 0)
        StepContent();
    if (m_state == AdvertWait && !IsUnderTopBar(UI::pAdUI)) {
        m_state = ButtonsWait;
        m_timer = 0;
    }
    // Collect must be gone as well as the victory piece, and the advert UI is checked again,
    // before the remaining offers close and the veil lifts.
    if (m_state == ButtonsWait && m_timer > 0 && !HasElement(&m_continue) && !HasElement(&m_collect) &&
        !IsUnderTopBar(UI::pAdUI)) {
        m_video.Close();
        m_share.Close();
        m_review.Close();
        m_state = FadeOut;
        m_timer = 0;
    }
    if (m_state == FadeOut && m_timer > 0)
        StepFadeOut();
}

void LevelComplete::StepFadeIn() {
    if (m_timer > 0)
        m_veilOpacity = kVeilShade * Clamp01(m_timer / kFadeInTime);
    // Waits until the veil is at full shade, then opens the victory piece and picks the branch:
    // reels for a reward, or the tap prompt without one.
    if (m_timer < kFadeInTime)
        return;
    if (GetInputFocus() == this)
        SetInputFocus(nullptr);
    m_victory.Open(this);
    if (m_outcome.rewardPlay) {
        m_state = Reels;
        m_timer = -kReelsDelay;
        Sound::QueueEvent(Sfx::ChapterComplete, Sound::kGlobalObject, kSoundDelay);
    } else {
        AddRenderFront(&m_tapContinue);
        m_state = Content;
        m_timer = -kTapDelay;
        Sound::QueueEvent(Sfx::LevelComplete, Sound::kGlobalObject, kSoundDelay);
    }
}

void LevelComplete::StepReels() {
    if (!HasElement(&m_slots))
        m_slots.Open(this);
    // Nothing more happens until the reels stop. Testing for Collect keeps the buttons from being
    // opened twice.
    if (!HasElement(&m_slots) || HasElement(&m_collect) || !m_slots.IsDone())
        return;
    m_collect.ResetInput();
    m_collect.Open(this);
    UserData const& user = ::GetState().GetUserData();
    // The review offer needs a highest level beyond pack 1 and a player whose kWentToRate flag is
    // not yet set.
    if (GameData::GetInstance()->GetPackLevel(user.highestLevel).pack > 1 && (user.flagsB & kWentToRate) == 0) {
        m_review.ResetInput();
        m_review.Open(this);
    }
    m_state = Content;
    m_timer = 0;
}

void LevelComplete::StepContent() {
    m_content.offset = m_contentAnim.Interpolate<Vec3>(m_timer);
    m_content.opacity = Clamp01(m_timer / kContentFade);
    // The opposite of the content's slide, so the two cancel and the coin stack does not travel
    // with the content.
    m_stack.layout.offset = Vec3{} - m_content.offset;
    const float grow = Clamp01(m_timer / 0.8f);
    // Swells between 1 and 1.1 once per unit of m_total, which never restarts between states. The
    // swing eases in over the first 0.8: at timer 0.4 grow is 0.5, so the peak is 1.025.
    const float pulse = 1 + grow * grow * 0.1f * (0.5f - std::cos(2 * QEL::kPi * m_total) / 2);
    m_collect.layout.scale = {pulse, pulse, pulse};
    // The state holds here until OnCollect or OnTap has sent the victory piece off and it has
    // left.
    if (HasElement(&m_victory))
        return;
    if (m_outcome.interstitialDue) {
        if (tovAds::IsAdReady(m_outcome.placement) && UI::pAdUI) {
            UI::pAdUI->ShowAd(m_outcome.placement, AdUI::MainLevelOver, 0, {0, 0, 0});
            UI::pAdUI->Open(UI::pTop);
        } else {
            // With no advert to show, one is requested and the player moves on without waiting for
            // it.
            tovAds::FetchAd(tovAds::Interstitial, m_outcome.placement);
        }
    }
    m_state = AdvertWait;
    m_timer = 0;
}

// Shade falls from 0.9 to 0: at timer 0.05 a third of the fade is done and 0.6 remains. The level
// advances before Close, and the menu opens after it, from the result kept in `next`.
void LevelComplete::StepFadeOut() {
    m_veilOpacity = kVeilShade * (1 - Clamp01(m_timer / kFadeOutTime));
    if (m_timer < kFadeOutTime)
        return;
    const LevelNext next = AdvanceLevel(*GameData::GetInstance());
    Close();
    if (next.toLevelMenu)
        OpenLevelMenu(UI::pGame, next.menuAt.pack, next.menuAt.index);
}

int LevelComplete::ProcessMessage(InputMessage const& msg) {
    if (m_state <= Closed)
        return 0;
    // Presses made while the buttons are still fading in are discarded, so they cannot fire once
    // the buttons become visible.
    if (m_content.opacity < kPressReady) {
        m_collect.ResetInput();
        m_continue.ResetInput();
    }
    for (UIBit<Button>* b : {&m_video, &m_share, &m_review})
        if (b->layout.GetOpacity() < kPressReady)
            b->ResetInput();
    // One message triggers at most one action, and a button release wins over a tap. With a reward
    // to collect, tapping elsewhere does nothing: the player has to press Collect.
    if (m_collect.GetButtonReleased())
        OnCollect();
    else if (m_video.GetButtonReleased())
        OnVideo();
    else if (m_share.GetButtonReleased())
        OnShare();
    else if (m_review.GetButtonReleased())
        OnReview();
    else if (msg.type == InputMessage::TouchPressed && m_state == Content && m_content.opacity > kTapReady &&
             !m_outcome.rewardPlay)
        OnTap();
    // Every touch is reported as handled while the screen is up, even one that hit nothing.
    return msg.IsTouch() ? 1 : 0;
}

void LevelComplete::OnCollect() {
    m_collect.ResetInput();
    m_collect.Close();
    m_review.Close();
    RemoveRender(&m_stack);
    RemoveRender(&m_rewardText);
    // Leaves a delay of 0.5 before the victory piece goes, and its departure is what lets
    // StepContent continue.
    m_victory.Exit(kExitAfterCollect);
    m_slots.Close();
    // Settle may have paid already; paying again here would give the reward twice.
    if (!m_outcome.paid)
        PayLevelReward(m_outcome.reward);
    if (UI::pTop)
        UI::pTop->AddCoins(CentreOf(m_slots), m_outcome.reward, RewardCoinCount(m_outcome.reward), 0);
    ReleaseHeldCoins(); // they are in flight now, and the count takes them in as they land
    Analytics::LogEvent(CreateEvent("LevelReward", kLevelEvent));
}

void LevelComplete::OnVideo() {
    m_video.ResetInput();
    constexpr char kPlacement[] = "reward-freecoins";
    const bool ready = tovAds::IsAdReady(kPlacement);
    if (ready && UI::pAdUI) {
        UI::pAdUI->ShowAd(kPlacement, AdUI::MainLevelOverBoost, 10, CentreOf(m_video));
        UI::pAdUI->ShowLoading(true);
        UI::pAdUI->Open(UI::pTop);
        // Set only when an advert was really shown. OnTap combines it with IsRewardComplete, so a
        // video that was left early is not reported as watched.
        m_videoTapped = true;
    } else {
        m_noVideo.Open(UI::pTop);
    }
    Analytics::Event e = CreateEvent("ExtraRewardVideoTapped", kOfferEvent);
    e.AddParam("AdAvailable", ready ? 1 : 0);
    Analytics::LogEvent(e);
}

void LevelComplete::OnShare() {
    m_share.ResetInput();
    m_shareReward.SetButton(&m_share);
    m_shareReward.Open(UI::pTop);
    m_shareTapped = true;
    Analytics::LogEvent(CreateEvent("ExtraRewardShareTapped", kOfferEvent));
}

void LevelComplete::OnReview() {
    m_review.ResetInput();
    m_review.Close();
    gCurrSuspendCount = int32_t(SessionStats::suspendCount + 1);
    RateReward();
    // The balance grows even without a top bar; the call below concerns only the display.
    ChangeUser([](UserData& user) { user.coins += kReviewReward; });
    if (UI::pTop)
        UI::pTop->AddCoins(CentreOf(m_review), kReviewReward, kReviewCoins, kReviewDelay);
}

// The way on for levels without a reward. It closes the offers and dismisses the victory piece
// with no delay, and StepContent notices it has gone.
void LevelComplete::OnTap() {
    m_continue.ResetInput();
    m_continue.Close();
    m_video.Close();
    m_share.Close();
    m_review.Close();
    m_victory.Exit(0);
    m_tapContinue.layout.opacity = 0;
    Analytics::Event e = CreateEvent("NextButtonTapped", kLevelEvent);
    e.AddParam("ExtraVideo", m_videoTapped && UI::pAdUI && UI::pAdUI->IsRewardComplete() ? 1 : 0);
    e.AddParam("ExtraShare", m_shareTapped && gRewardShareSuccess ? 1 : 0);
    Analytics::LogEvent(e);
}

void LevelComplete::Render(Renderer& renderer) {
    if (m_state <= Closed)
        return;
    m_veil.Render(renderer, m_veilOpacity);
}
