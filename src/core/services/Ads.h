// Adverts by name: the Java side fetches and shows them, this side keeps each one's last known state.
//
//     tovAds::FetchAd(tovAds::Interstitial, "level_end");
//     if (tovAds::IsAdReady("level_end")) tovAds::ShowAd("level_end");
//     tovAds::AdReward reward;
//     if (tovAds::ClaimReward(reward)) ...   // a rewarded advert was watched to the end
//
// The table holds one record per name in order of first use and never forgets one. Thread: main thread, except
// `AdClicked`, which the Java side's advert callback reaches. Failure: a missing Java method leaves the record as
// it was (see each call) and answers 0 or false.
#pragma once

#include "core/containers/Array.h"
#include "core/text/CString.h"

namespace tovAds {

enum AdType : int { Banner = 0, CrossPromotion = 1, Interstitial = 2, Rewarded = 4 };
enum AdState : int { None = 0, Fetching = 1, Ready = 2, Showing = 3, Hidden = 4 };

struct Advert {
    int type = Interstitial;
    int state = None;
    CString<char> name;
    int x = 0, y = 0, width = 0, height = 0; // the banner's place in pixels
};

struct AdReward {
    CString<char> name;
    CString<char> extra;
    CString<wchar_t> text;
    int amount = 0;
};

extern QEL::Array<Advert> ads;
extern QEL::Array<AdReward> rewards;

void Initialize(int /*mediation*/);
Advert* FindAd(char const* name);
Advert* AddAd(int type, char const* name);
void FetchAd(int type, char const* name);
void ShowAd(char const* name);
void ShowBanner(char const* name, bool flag);
void HideBanner(char const* name);
int GetAdState(int type, char const* name);
void UpdateState(Advert& advert);
bool IsAdReady(char const* name);
bool IsAdShowing();
/// A copy of the advert's record, its state (and a banner's place) asked of the Java side first; a name not in the
/// table gives a default record.
Advert GetAd(char const* name);
/// The same update, handing back the record in the table itself (null for a name not in it), for a caller that
/// looks often and must not copy; the pointer is good until the next advert is added.
Advert const* RefreshAd(char const* name);
void GetBannerDimensions(Advert& advert);
int GetRewardResult(char const* name);
int ClaimReward(AdReward& reward);
bool IsBannerShowing();
void ShowMediationDialog();

/// What the game does when an advert of `type` was clicked; set by the ads overlay. Nothing by default.
using ClickHandler = void (*)(int type);
void SetClickHandler(ClickHandler handler);
void AdClicked(int type);

/// Routes the Java side's advert callback here; done once at start-up.
void InstallCallback();

} // namespace tovAds
