// The game's analytics events, the two ways to the rating page, the support mail, and coarse bucket texts.
//
//     Analytics::Event e = CreateEvent("LevelComplete", Property::Session | Property::Level);
//     e.AddParam("Hints", hints);
//     Analytics::LogEvent(e);
//
// CreateEvent names the event and adds the game's standard properties chosen by flag bits, read from the player
// state at the moment of the call, in the fixed order of the bits below (not their numeric order).
//
// Thread: main thread only. Failure: a Java side that cannot open a page or compose a mail makes these fall back to
// the web page or a mailto link; nothing else is reported.
#pragma once

#include "core/services/Analytics.h"
#include "core/text/CString.h"

/// Standard properties of CreateEvent.
namespace Property {
enum : int {
    Session = 0x1,            ///< "Session": the launch count
    SessionLevels = 0x2,      ///< "SessionLevelCount": levels completed this session
    Progress = 0x4,           ///< "ProgressLevel": the highest level, from 1
    SinceInstall = 0x8,       ///< "TimeFromInstall": seconds
    TotalRunTime = 0x10,      ///< "TotalRunTime"
    SessionRunTime = 0x20,    ///< "SessionRunTime"
    Tutorial = 0x40,          ///< "Tutorial": how far the tutorials went
    Ads = 0x80,               ///< "TotalAdCount" and "SessionAdCount"
    Reserved = 0x100,         ///< no parameter; some events have always carried it
    Coins = 0x200,            ///< "TotalCoins"
    Theme = 0x400,            ///< "CurrentTheme": the theme's name
    Level = 0x800,            ///< "Level": the level being played, from 1
    Pack = 0x1000,            ///< "Pack": the chapter of the highest level, from 1
    ConsecutiveDays = 0x2000, ///< "ConsecutiveDays"
    TotalHints = 0x4000,      ///< "TotalHints"
};
} // namespace Property

Analytics::Event CreateEvent(char const* name, int flags);

/// Where CreateEvent finds a theme's name; the themes register theirs. Without one the name is empty.
using ThemeNameLookup = char const* (*)(int theme);
void SetThemeNameLookup(ThemeNameLookup lookup);

/// From the settings screen: logs the visit and opens the review page.
void RateMenu();
/// From the level-complete screen's rating offer (which pays the reward itself): opens the store page.
void RateReward();
/// Asks the Java side to compose a support mail whose subject carries the player's progress; falls back to a
/// mailto link.
void SendEmail(CString<char> const& address, CString<char> const& subject, CString<char> const& body);

/// "<low", ">high", or the bucket of `value` ("6-11": from 6 up to, not including, 11; "6" for a step of 1).
CString<char> GetRangeString(int value, int low, int high, int step, int growth);
CString<char> GetTimeRangeString(unsigned seconds);
CString<char> GetCoinRangeString(int coins);
CString<char> GetBooleanString(bool value);
