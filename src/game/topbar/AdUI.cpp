/*
 * Follows one advert from request to payout. ShowAd requests it and notes what it is for, and
 * Simulate polls the advert service, moving from Asked to Showing to Returned. Settle then books
 * the reward, the statistics and the pause before the next interstitial, reports and saves them,
 * requests a new advert and closes the element. LogAdClicked stands apart from this course and
 * reports a click by the advert's type.
 */
#include "game/topbar/AdUI.h"

#include "core/scene/SceneGlobals.h"
#include "core/services/Ads.h"
#include "core/sound/Sound.h"
#include "game/analytics/GameEvents.h"
#include "game/data/GameStrings.h"
#include "game/save/SaveFiles.h"
#include "game/save/SaveState.h"
#include "game/theme/Screens.h"
#include "game/topbar/TopUI.h"
#include "render/device/Graphics.h"
#include "render/device/VertexBuffer.h"
#include "render/text/FontMaker.h"
#include "render/ui/Fonts.h"
#include "render/ui/Palette.h"
#include "render/ui/ViewArea.h"

namespace {

// Both waits are in seconds and are compared with m_time, which restarts at each change of state:
// the first is for the advert to appear, the second for a late reward.
constexpr float kStartTimeout = 0.25f;
constexpr float kRewardWait = 2;
constexpr float kShortPause = 90;
constexpr float kLongPause = 180;
constexpr float kVeilOpacity = 0.65f;
constexpr int kWaitFormat = 36;
constexpr Vec2 kWaitBox{256, 32};
constexpr float kWaitScale = 0.75f;
constexpr int kRewardCoinCount = 3;

namespace EventFlags {
constexpr int ShowAd = Property::Session | Property::SessionLevels | Property::Progress | Property::SessionRunTime |
                       Property::Ads | Property::Reserved;
constexpr int AdClicked = Property::Session | Property::SessionLevels | Property::Progress | Property::SessionRunTime |
                          Property::Ads | Property::Reserved | Property::Coins;
} // namespace EventFlags

// GetLocationName uses the AdLoc value as the index, so the names must stay in the order of that
// enum, with GameSuspended last.
constexpr char const* kLocationNames[] = {
    "ShowAd_BootCrossPromo",     "ShowAd_MainLevelOver",       "ShowAd_BonusLevelOver",     "ShowAd_ChallengeRound",
    "ShowAd_MainLevelOverBoost", "ShowAd_BonusLevelOverBoost", "ShowAd_NewPackSkip",        "ShowAd_PotCoinBoost",
    "ShowAd_FreeHint_MainLevel", "ShowAd_FreeHint_BonusLevel", "ShowAd_FreeHint_Challenge", "ShowAd_GameSuspended",
};

// After an advert that paid extra, or one the player asked for, the next interstitial waits longer.
bool WaitsLong(AdUI::AdLoc loc) {
    switch (loc) {
    case AdUI::MainLevelOverBoost:
    case AdUI::BonusLevelOverBoost:
    case AdUI::PotCoinBoost:
    case AdUI::FreeHint_MainLevel:
    case AdUI::FreeHint_BonusLevel: return true;
    default: return false;
    }
}

// The attribution service's names for a paid click, and what it earned.
constexpr char kInterstitialToken[] = "q7k2mx";
constexpr char kBannerToken[] = "b4n9rz";

void LogAttribution(char const* token, char const* revenue) {
    Analytics::Event event(token);
    event.AddParam("revenue", revenue);
    event.AddParam("currency", "USD");
    Analytics::LogAttribution(event);
}

} // namespace

char const* AdUI::GetLocationName(AdLoc loc) {
    return loc >= 0 && loc <= GameSuspended ? kLocationNames[loc] : "";
}

void AdUI::ShowAd(char const* name, AdLoc loc, int reward, Vec3 const& from) {
    tovAds::ShowAd(name);
    m_name = name;
    m_loc = loc;
    // The type is needed after the advert has gone: it decides whether to wait for a reward, and
    // Settle requests the next advert with it.
    m_type = tovAds::GetAd(name).type;
    m_reward = reward;
    m_from = from;
    m_state = Asked;
    m_time = 0;
    m_rewardComplete = false;
    m_veilShown = false;
}

void AdUI::Open(UIElement* parent) {
    UIElement::Open(parent);
    m_renderFocus = GetRenderFocus();
    m_veil.SetVertexBuffer(VB::pMenuVB);
    m_veil.SetShader(Shader::Colour);
    m_veil.SetColor(0xff000000);
    m_veil.SetSize(ViewSize());
    m_veil.SetOrigin(Anchor::Centre);
    m_wait.Initialize(VB::pMenuVB, GetFontResource(Fonts::Small), kWaitFormat);
    m_wait.SetShader(Shader::Text);
    m_wait.SetColor(Palette::White);
    m_wait.SetSize(kWaitBox);
    m_wait.SetOrigin(Anchor::Centre);
    m_wait.SetScale({kWaitScale, kWaitScale});
    m_wait.SetText(GameStrings::GetInstance()->Get(L"PleaseWait"));
}

void AdUI::Close() {
    RestoreInputFocus(m_savedFocus);
    UIElement::Close();
}

void AdUI::Simulate(float dt) {
    m_time += dt;
    if (tovAds::IsAdShowing()) {
        // Taken while the advert covers the game, from whatever holds it then.
        TakeInputFocus(m_savedFocus);
        // This branch runs on every step while the advert shows, and the test on the state keeps
        // the sound from being suspended more than once. The Resume below is its counterpart and
        // is tied to a change of state in the same way.
        if (m_state == Asked) {
            m_state = Showing;
            m_time = 0;
            Sound::Suspend();
        }
    } else if (m_state == Showing) {
        m_state = Returned;
        m_time = 0;
        Sound::Resume();
    }

    // The advert never appeared. Closing without Settle leaves the coins, the statistics and the
    // advert pause as they were.
    if (m_state == Asked && m_time > kStartTimeout) {
        Close();
        return;
    }
    // A step that has just seen the advert go carries on from here, so a reward that is ready is
    // paid in that same step.
    if (m_state != Returned)
        return;
    tovAds::AdReward reward;
    // Asked on each step after the return until the matter is settled. A type other than Rewarded
    // settles on the first one, while a rewarded video waits for its claim or for 2 seconds to
    // pass. The amount paid is the one given to ShowAd, and an unclaimed reward pays 0.
    const bool claimed = tovAds::ClaimReward(reward) != 0;
    if (claimed)
        m_rewardComplete = true;
    // A video's reward may come a moment after the video has gone.
    if (claimed || m_time > kRewardWait || m_type != tovAds::Rewarded)
        Settle(claimed ? m_reward : 0);
}

void AdUI::Settle(int coins) {
    const float pause = WaitsLong(m_loc) ? kLongPause : kShortPause;
    SaveState& state = ::GetState();
    // The player's record and the statistics are edited as local copies, and the changes count
    // once SetUserData and SetStatData below store them.
    UserData user = state.GetUserData();
    user.UpdateRunTime();
    StatData stats = state.GetStatData();
    stats.adsShown += 1;
    if (coins > 0) {
        stats.rewardedVideos += 1;
        user.coins += coins;
        // The coins are booked in the record above, so the payout does not depend on there being a
        // top bar to call.
        if (UI::pTop)
            UI::pTop->AddCoins(m_from, coins, kRewardCoinCount, 0);
    }
    user.adPacing = 0;
    // Counted on the pacing timer, with the fraction dropped: at 1000.7 a short pause gives 1090
    // and a long one 1180.
    user.nextAdTime = static_cast<uint32_t>(state.GetTime(kTimerAdPacing) + pause);
    SessionStats::adCount += 1;
    state.SetUserData(user);
    state.SetStatData(stats);

    // Created after both records are stored, so whatever it reads from the state already includes
    // this advert.
    Analytics::Event event = CreateEvent("ShowAd", EventFlags::ShowAd);
    Analytics::LogEvent(event);
    // The same event goes out a second time under the name of the place, so it can be counted in
    // total and by place.
    event.SetName(GetLocationName(m_loc));
    Analytics::LogEvent(event);
    // The test is on the reward offered and not on the coins paid, so a video left without its
    // reward can be the first one too. The extra event is named like "ShowAd_PotCoinBoostFirst",
    // and the flag keeps it from being sent again.
    if (m_reward > 0 && !(user.flagsB & kFirstRewardAdShown)) {
        CString<char> first(GetLocationName(m_loc));
        first += "First";
        event.SetName(first.Str());
        Analytics::LogEvent(event);
        user.flagsB |= kFirstRewardAdShown;
        // The record was stored before the flag was set, so it is stored again, and this has to
        // come before the save below.
        state.SetUserData(user);
    }
    SaveGameData();
    // Requests a new advert of the same type and name now, ahead of the next time it is wanted.
    tovAds::FetchAd(m_type, m_name.Str());
    Close();
}

void AdUI::Render(Renderer& renderer) {
    if (!m_veilShown || GetInputFocus() != this)
        return;
    const Vec3 centre = ViewCentre();
    m_veil.SetPos(centre);
    m_veil.SetOpacity(kVeilOpacity);
    m_veil.Render(renderer);
    m_wait.SetPos(centre);
    m_wait.SetOpacity(kVeilOpacity);
    m_wait.Render(renderer);
}

void LogAdClicked(int type) {
    Analytics::Event event = CreateEvent("AdClicked", EventFlags::AdClicked);
    // A type that is none of these three is still reported, without the AdType parameter.
    if (type == tovAds::Interstitial)
        event.AddParam("AdType", "Interstitial");
    else if (type == tovAds::Rewarded)
        event.AddParam("AdType", "Rewarded");
    else if (type == tovAds::Banner)
        event.AddParam("AdType", "Banner");
    Analytics::LogEvent(event);
    // A click on a rewarded video sends no attribution event. The revenue is passed as text, in
    // the currency that LogAttribution adds.
    if (type == tovAds::Interstitial)
        LogAttribution(kInterstitialToken, "0.01");
    else if (type == tovAds::Banner)
        LogAttribution(kBannerToken, "0.001");
    // The switch to the advertiser's page is no return from the background for the suspend advert.
    gCurrSuspendCount = static_cast<int32_t>(SessionStats::suspendCount + 1);
}
