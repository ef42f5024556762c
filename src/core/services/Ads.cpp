/*
 * Forwards advert requests to Java methods found by name and signature, and mirrors the outcome in
 * a table of records. A record's state changes after a request only if the Java method was found,
 * and UpdateState later replaces it with what Java reports. Showing a rewarded advert also leaves
 * an entry in a second table, which ClaimReward polls and removes once Java reports a result.
 */
#include "core/services/Ads.h"

#include "platform/java/Callbacks.h"
#include "platform/java/JavaCall.h"

#include <cstdio>

namespace tovAds {

QEL::Array<Advert> ads;
QEL::Array<AdReward> rewards;

namespace {

using Java::Value;

ClickHandler g_onClick = nullptr;

constexpr char const* kTypeAndName = "(ILjava/lang/String;)V";

// This performs the call and does not merely look the method up; false means that the method was
// not found.
bool Exists(char const* method, char const* signature, std::initializer_list<Value> args) {
    return Java::Call(method, signature, args).found;
}

} // namespace

void Initialize(int /*mediation*/) {}

Advert* FindAd(char const* name) {
    for (Advert& a : ads)
        if (a.name == name)
            return &a;
    return nullptr;
}

// Does not look for an existing record, so callers try FindAd first to keep names unique. The push
// may move the array, which makes earlier Advert pointers stale.
Advert* AddAd(int type, char const* name) {
    Advert a;
    a.type = type;
    a.name = name;
    ads.Push(std::move(a));
    return &ads[ads.Count() - 1];
}

void FetchAd(int type, char const* name) {
    Advert* a = FindAd(name);
    if (!a)
        a = AddAd(type, name);
    // The record's own type is sent, so `type` counts only on first use. A name first fetched as
    // Interstitial is still sent as 2 when fetched later as Rewarded.
    if (Exists("FetchAd", kTypeAndName, {Value::Int(a->type), Value::Text(name)}))
        a->state = Fetching;
}

void ShowAd(char const* name) {
    Advert* a = FindAd(name);
    if (!a || !Exists("ShowAd", kTypeAndName, {Value::Int(a->type), Value::Text(name)}))
        return;
    a->state = Showing;
    if (a->type != Rewarded)
        return;
    // An entry still waiting under this name is reset and reused, so a name has at most one
    // pending reward.
    for (AdReward& r : rewards)
        if (r.name == name) {
            r.extra = "";
            r.text = L"";
            r.amount = 0;
            return;
        }
    AdReward reward;
    reward.name = name;
    rewards.Push(std::move(reward));
}

void ShowBanner(char const* name, bool flag) {
    Advert* a = FindAd(name);
    if (!a)
        a = AddAd(Banner, name);
    if (Exists("ShowBanner", "(Ljava/lang/String;Z)V", {Value::Text(name), Value::Bool(flag)}))
        a->state = Showing;
}

void HideBanner(char const* name) {
    Advert* a = FindAd(name);
    if (a && a->type == Banner && Exists("HideBanner", "()V", {}))
        a->state = Hidden;
}

int GetAdState(int type, char const* name) {
    return Java::Call("GetAdState", "(ILjava/lang/String;)I", {Value::Int(type), Value::Text(name)}).number;
}

void UpdateState(Advert& advert) {
    const int s = GetAdState(advert.type, advert.name.Str());
    // Any other answer becomes None. Hidden is set only on this side, so it does not outlast a
    // refresh.
    advert.state = (s == Fetching || s == Ready || s == Showing) ? s : None;
}

bool IsAdReady(char const* name) {
    Advert* a = FindAd(name);
    if (!a)
        return false;
    UpdateState(*a);
    return a->state == Ready;
}

// Banners are refreshed but do not count as showing. The walk stops at the first match, so records
// after it keep their older state.
bool IsAdShowing() {
    for (Advert& a : ads) {
        UpdateState(a);
        if (a.type != Banner && a.state == Showing)
            return true;
    }
    return false;
}

Advert const* RefreshAd(char const* name) {
    Advert* a = FindAd(name);
    if (!a)
        return nullptr;
    UpdateState(*a);
    if (a->type == Banner)
        GetBannerDimensions(*a);
    return a;
}

Advert GetAd(char const* name) {
    Advert const* a = RefreshAd(name);
    return a ? *a : Advert{};
}

void GetBannerDimensions(Advert& advert) {
    const std::string text = Java::Call("GetBannerDimensions", "()Ljava/lang/String;").text;
    int x = 0, y = 0, w = 0, h = 0;
    // The place changes only when all four numbers are read. "0 10 320 50" sets x, y, width and
    // height, while "0 10 320" leaves the record as it was.
    if (!text.empty() && std::sscanf(text.c_str(), "%d %d %d %d", &x, &y, &w, &h) == 4) {
        advert.x = x;
        advert.y = y;
        advert.width = w;
        advert.height = h;
    }
}

int GetRewardResult(char const* name) {
    return Java::Call("GetRewardResult", "(Ljava/lang/String;)I", {Value::Text(name)}).number;
}

// Hands out one reward per call, the earliest in the table that has a result, so several finished
// adverts need repeated calls until it returns 0. The entry is copied out before it is removed.
int ClaimReward(AdReward& reward) {
    for (int i = 0; i < rewards.Count(); ++i) {
        if (GetRewardResult(rewards[i].name.Str()) >= 1) {
            reward = rewards[i];
            rewards.Remove(i);
            return 1;
        }
    }
    return 0;
}

bool IsBannerShowing() {
    return Java::Call("IsBannerShowing", "()Z").flag;
}

void ShowMediationDialog() {
    Java::Call("ShowMediationDialog", "()V");
}

void SetClickHandler(ClickHandler handler) {
    g_onClick = handler;
}

void AdClicked(int type) {
    if (g_onClick)
        g_onClick(type);
}

void InstallCallback() {
    // The first number (the advert's slot on the Java side) means nothing here.
    Java::SetAdHandler([](int /*slot*/, int type) { AdClicked(type); });
}

} // namespace tovAds
