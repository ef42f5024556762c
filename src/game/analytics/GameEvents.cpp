/*
 * Builds analytics events from the saved player state and session counters, handles the two ways
 * to the rating page, writes support mails and turns numbers into coarse range labels. Callers
 * choose an event's parameters with a mask of `Property` bits. Both rating paths run in the same
 * order: refresh the run time, log, open the page, then store and save that the player was sent
 * there.
 */
#include "game/analytics/GameEvents.h"

#include "core/BuildSettings.h"
#include "core/services/QELApp.h"
#include "core/services/Social.h"
#include "core/system/QELPlatform.h"
#include "game/data/GameData.h"
#include "game/data/GameStrings.h"
#include "game/save/SaveFiles.h"

namespace {

// The save version the support mail reports, and the reserved digit beside it.
constexpr int kSaveVersion = 10;
constexpr int kMailReserved = 0;
// ratePrompt once the player has gone to rate.
constexpr uint16_t kRatedPrompt = 10;
constexpr uint32_t kSecondsPerDay = 86400;
constexpr uint32_t kSecondsPerHour = 3600;
constexpr uint32_t kSecondsPerMinute = 60;
constexpr int kRateMenuProperties = Property::Session | Property::SinceInstall | Property::TotalRunTime |
                                    Property::Tutorial | Property::Ads | Property::Reserved | Property::Level;
constexpr int kRateRewardProperties = Property::Session | Property::SinceInstall | Property::TotalRunTime |
                                      Property::Tutorial | Property::Ads | Property::Reserved | Property::Coins |
                                      Property::Level;

// Null until `SetThemeNameLookup` is called; until then `CurrentTheme` is sent as an empty text.
ThemeNameLookup g_themeName = nullptr;

// The first set bit in table order wins, not the highest stage: with both `kAskTutorialDone` and
// `kExtraWordTutorialDone` set the result is 5. No bit set gives 0.
int TutorialStage(uint32_t flagsB) {
    struct Stage {
        uint32_t bit;
        int stage;
    };
    // The furthest tutorial decides, in this order.
    static constexpr Stage kStages[] = {{kAskTutorialDone, 5},     {kExtraWordTutorialDone, 6},
                                        {kShuffleTutorialDone, 4}, {kCoinTileTutorialDone, 3},
                                        {kHintTutorialDone, 2},    {kBasicTutorialDone, 1}};
    for (Stage s : kStages)
        if ((flagsB & s.bit) != 0)
            return s.stage;
    return 0;
}

// Percent-encodes everything but the characters a URL carries as they are.
CString<char> Encoded(CString<char> const& text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    CString<char> out;
    for (int i = 0; i < text.Length(); ++i) {
        // Unsigned, because a byte above 0x7F could otherwise be negative and index `kHex` out of
        // range. Byte 0xC3 becomes "%C3", and a space "%20".
        const auto c = static_cast<unsigned char>(text[i]);
        const bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
                           c == '.' || c == '_' || c == '~';
        if (plain) {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 0xF];
        }
    }
    return out;
}

// Works on a copy of the user data, so the changes count only once `SetUserData` puts it back, and
// that must come before the save. `kWentToRate` is only ever added here: passing false leaves an
// earlier flag standing.
void StoreRated(bool wentToRate) {
    UserData user = GetState().GetUserData();
    user.ratePrompt = kRatedPrompt;
    user.rateTime = 0;
    if (wentToRate)
        user.flagsB |= kWentToRate;
    GetState().SetUserData(user);
    SaveGameData();
}

// Stores the new run time in the state but doesn't save it; the rating paths save later, through
// `StoreRated`.
void UpdateRunTime() {
    UserData user = GetState().GetUserData();
    user.UpdateRunTime();
    GetState().SetUserData(user);
}

// Tries the store app's page first, then the same page on the web.
void OpenRatingPage(bool (*open)(char const* url)) {
    // `open` must return false on failure for the web page to be tried. The second result is
    // dropped, so callers store the visit whether or not a page opened.
    GameStrings* strings = GameStrings::GetInstance();
    if (!open(strings->GetA(L"AppRating_Google_Market").Str()))
        open(strings->GetA(L"AppRating_Google_Web").Str());
}

CString<char> WithUnit(CString<char> text, char const* unit) {
    text += unit;
    return text;
}

} // namespace

void SetThemeNameLookup(ThemeNameLookup lookup) {
    g_themeName = lookup;
}

// Reads the state as it is now, so refresh the run time first if `TotalRunTime` matters. Level and
// pack numbers are kept from zero and sent from one.
Analytics::Event CreateEvent(char const* name, int flags) {
    Analytics::Event event(name);
    UserData const& user = GetState().GetUserData();
    StatData const& stats = GetState().GetStatData();
    const auto now = static_cast<uint32_t>(QELPlatform::GetEpochTime());
    if (flags & Property::Session)
        event.AddParam("Session", static_cast<int>(user.launchCount));
    if (flags & Property::Progress)
        event.AddParam("ProgressLevel", user.highestLevel + 1);
    if (flags & Property::SessionLevels)
        event.AddParam("SessionLevelCount", static_cast<int>(SessionStats::mainPuzzles));
    // The subtraction is unsigned: with an install time later than the clock, as after the clock
    // was set back, it would wrap to a huge number, so 0 is sent.
    if (flags & Property::SinceInstall)
        event.AddParam("TimeFromInstall", user.installTime < now ? static_cast<int>(now - user.installTime) : 0);
    if (flags & Property::TotalRunTime)
        event.AddParam("TotalRunTime", static_cast<int>(user.runTime));
    if (flags & Property::SessionRunTime)
        event.AddParam("SessionRunTime", static_cast<int>(SessionStats::runTime));
    if (flags & Property::Tutorial)
        event.AddParam("Tutorial", TutorialStage(user.flagsB));
    if (flags & Property::Ads) {
        event.AddParam("TotalAdCount", stats.adsShown);
        event.AddParam("SessionAdCount", static_cast<int>(SessionStats::adCount));
    }
    if (flags & Property::Coins)
        event.AddParam("TotalCoins", user.coins);
    if (flags & Property::Theme)
        event.AddParam("CurrentTheme", g_themeName ? g_themeName(user.theme) : "");
    if (flags & Property::Level)
        event.AddParam("Level", user.currentLevel + 1);
    // Follows the highest level reached, while `Level` above follows the current one, so the two
    // can point to different places when an old level is replayed.
    if (flags & Property::Pack)
        event.AddParam("Pack", GameData::GetInstance()->GetPackLevel(user.highestLevel).pack + 1);
    if (flags & Property::ConsecutiveDays)
        event.AddParam("ConsecutiveDays", stats.consecutiveDays);
    if (flags & Property::TotalHints)
        event.AddParam("TotalHints", stats.totalHints);
    return event;
}

void RateMenu() {
    UpdateRunTime();
    Analytics::Event event = CreateEvent("RateMenu", kRateMenuProperties);
    event.AddParam("Count", GetState().GetStatData().rateMenuVisits);
    Analytics::LogEvent(event);
    Analytics::LogAttribution(Analytics::Event(BuildSettings::kTokenRateMenu));
    OpenRatingPage(Social::Review);
    StoreRated(false);
}

// Unlike `RateMenu`, this sends the coins, opens the page through `OpenURL` and sets
// `kWentToRate`.
void RateReward() {
    UpdateRunTime();
    Analytics::LogEvent(CreateEvent("RateReward", kRateRewardProperties));
    Analytics::LogAttribution(Analytics::Event(BuildSettings::kTokenRateReward));
    OpenRatingPage(QELApp::OpenURL);
    StoreRated(true);
}

void SendEmail(CString<char> const& address, CString<char> const& subject, CString<char> const& body) {
    const GameData::PackLevel at = GameData::GetInstance()->GetPackLevel(GetState().GetUserData().highestLevel);
    CString<char> line;
    // The version is printed in hexadecimal, so 10 shows as "a". Subject "Help" with pack 2 and
    // index 4, both from zero, gives "[Help] a-0-3-5-GP".
    line.Format("[%s] %x-%d-%d-%d-GP", subject.Str(), kSaveVersion, kMailReserved, at.pack + 1, at.index + 1);
    if (QELApp::MailTo(address.Str(), line.Str(), body.Str()))
        return;
    // Reached only when `MailTo` returns false. Subject and body are encoded because a "&" or a
    // space in them would break the URL's query.
    const CString<char> url =
        CString<char>("mailto:") + address + "?subject=" + Encoded(line) + "&body=" + Encoded(body);
    QELApp::OpenURL(url.Str());
}

// Labels the bucket that holds `value`; each bucket is `growth` wider than the one before. With
// low 1, high 10, step 3 and growth 0 the buckets are 1 to 3, 4 to 6 and 7 to 10. The label's
// second number is one past the bucket's end, so 5 gives "4-7".
CString<char> GetRangeString(int value, int low, int high, int step, int growth) {
    CString<char> text;
    if (value < low)
        return text.Format("<%d", low);
    if (value > high)
        return text.Format(">%d", high);
    // A step of at least 1 and a growth that is not negative make `b` advance each round, so the
    // loop ends.
    step = step < 1 ? 1 : step;
    growth = growth < 0 ? 0 : growth;
    for (int b = low;; step += growth) {
        int end = b + step - 1;
        // A remainder shorter than a full step joins this bucket. This also makes the last bucket
        // end exactly at `high`, so a value that passed the checks above always finds a bucket.
        if (high - end < step)
            end = high;
        if (value <= end)
            return step == 1 ? text.Format("%d", b) : text.Format("%d-%d", b, end + 1);
        b = end + 1;
    }
}

// Picks the largest unit that fits at least once and drops the rest: 5400 seconds give "1 h". Zero
// seconds fall below the range and give "<1 s"; more than 30 days give ">30 d".
CString<char> GetTimeRangeString(unsigned seconds) {
    if (seconds >= kSecondsPerDay)
        return WithUnit(GetRangeString(static_cast<int>(seconds / kSecondsPerDay), 1, 30, 1, 0), " d");
    if (seconds >= kSecondsPerHour)
        return WithUnit(GetRangeString(static_cast<int>(seconds / kSecondsPerHour), 1, 24, 1, 0), " h");
    if (seconds < kSecondsPerMinute)
        return WithUnit(GetRangeString(static_cast<int>(seconds), 1, 60, 1, 0), " s");
    return WithUnit(GetRangeString(static_cast<int>(seconds / kSecondsPerMinute), 1, 60, 1, 0), " m");
}

CString<char> GetCoinRangeString(int coins) {
    struct Bucket {
        int below;
        char const* text;
    };
    static constexpr Bucket kBuckets[] = {{1000, "< 1k"},         {5000, "1k - 5k"},      {10000, "5k - 10k"},
                                          {50000, "10k - 50k"},   {100000, "50k - 100k"}, {250000, "100k - 250k"},
                                          {500000, "250k - 500k"}};
    // Limits are exclusive and ascending, so the first match is the right one: 999 gives "< 1k"
    // and 1000 gives "1k - 5k". Exactly 500000 passes them all and gives "> 500k".
    for (Bucket b : kBuckets)
        if (coins < b.below)
            return b.text;
    return "> 500k";
}

CString<char> GetBooleanString(bool value) {
    return value ? "true" : "false";
}
