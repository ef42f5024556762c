// The player's state: the record of coins, progress, pot, flags, times and settings (UserData), the statistics,
// the play timers, a reserved list and one record per day of the daily challenge. It lives in gSaveState and is
// saved ciphered; gUserStore holds the copy last exchanged with the Java side.
//
//     UserData user = GetState().GetUserData();     // copy,
//     user.coins += 25;                             // change,
//     GetState().SetUserData(user);                 // store,
//     SaveGameData();                               // save (SaveFiles.h)
//
// Every screen changes the record that way, so a half-made change is never saved. Serialize and Deserialize use
// the block format of the save files (SaveFiles.h); Deserialize reads only blocks that are whole.
//
// Ownership: values throughout; copies are deep. Thread: main thread only; loading and saving take gLoadCS.
// Failure: out-of-range days read as the default record; a damaged stream is reported by Deserialize.
#pragma once

#include "core/containers/Array.h"
#include "game/save/BlockIO.h"

#include <cstddef>
#include <cstdint>

class IIOStream;

/// Bits of UserData::flagsA.
enum FlagsA : uint32_t {
    kDailyPrizeDue = 0x1,
    kSaveRepaired = 0x2,
};

/// Bits of UserData::flagsB: a set bit means done or seen.
enum FlagsB : uint32_t {
    kFirstSuspendLogged = 0x2,
    kFirstAskDone = 0x4,
    kFirstPlayDone = 0x10,
    kFirstShuffleDone = 0x40,
    kFirstHintDone = 0x80,
    kFirstRewardAdShown = 0x100,
    kShopOpenedOnce = 0x400,
    kWentToRate = 0x10000,
    kBasicTutorialDone = 0x20000,
    kHintTutorialDone = 0x40000,
    kCoinTileTutorialDone = 0x80000,
    kShuffleTutorialDone = 0x100000,
    kExtraWordTutorialDone = 0x200000,
    kAskTutorialDone = 0x400000,
    kShopTutorialDone = 0x800000,
    /// Every lesson seen: a player whom no lesson stops.
    kEveryTutorialDone = kBasicTutorialDone | kHintTutorialDone | kCoinTileTutorialDone | kShuffleTutorialDone |
                         kExtraWordTutorialDone | kAskTutorialDone | kShopTutorialDone,
    kInviteRewardPaid = 0x1000000,
    kThemesFromPauseUsed = 0x4000000,
};

struct UserData {
    static constexpr int kStartCoins = 700;
    static constexpr int16_t kStartPotSize = 5;

    uint32_t installTime;
    uint32_t lastSeenTime;
    uint32_t runTime;
    uint32_t launchCount;
    int16_t updateMarker;
    uint16_t ratePrompt;
    uint32_t rateTime;
    int8_t adPacing;
    uint32_t nextAdTime;
    uint32_t nextFreeHintTime;
    int32_t theme;
    uint32_t launchValue; ///< 0 at every launch; the main menu steps it
    uint32_t seed;
    uint32_t nextMidnight;
    uint32_t flagsA;
    int32_t coins;
    int32_t shopLocation; ///< not saved
    int16_t highestLevel;
    int16_t challengeRounds;
    int16_t currentLevel; ///< not saved
    int16_t potCount;
    int16_t potSize;
    int16_t potLevel;
    uint32_t flagsB;
    uint8_t soundOn;
    uint8_t musicOn;
    uint32_t lastSaveTime;

    UserData();
    /// Adds the seconds since lastSeenTime to the run times; a clock that went back or stood still adds nothing.
    void UpdateRunTime();
};

struct StatData {
    int32_t consecutiveDays = 0;
    int32_t bestConsecutiveDays = 0;
    int32_t totalHints = 0;
    int32_t totalShuffles = 0;
    int32_t totalAskFriends = 0;
    int32_t keptA = 0; ///< read and written as stored
    int32_t rateMenuVisits = 0;
    int32_t keptB = 0; ///< read and written as stored
    int32_t keptC = 0; ///< read and written as stored
    int32_t reserved = 0;
    int32_t adsShown = 0;
    int32_t rewardedVideos = 0;
};

/// Counters of the current session, reset when the game opens.
namespace SessionStats {
extern uint32_t runTime;
extern uint32_t adCount;
extern uint32_t mainPuzzles;
extern uint32_t bonusPuzzles;
extern uint32_t suspendCount;
void Reset();
} // namespace SessionStats

enum TimerType : int {
    kTimerTotal = 0,    ///< every simulation step of the main game object
    kTimerMainMenu = 1, ///< on the main menu
    kTimerPlay = 2,     ///< on the puzzle and challenge screens
    kTimerAdPacing = 3, ///< every step, like the total
};

/// Reserved records, kept as stored.
struct ShopHistory {
    int32_t words[4] = {-1, 0, 0, 0};
};

struct DailyData {
    uint32_t time = 0;   ///< epoch seconds of its last change; 0 = none
    int16_t puzzle = -1; ///< -1 = none
    int16_t rounds = 0;  ///< rounds done, 0..5
};

/// How a stream read back.
enum class ReadResult {
    Sound,   ///< every block whole
    Damaged, ///< it ended inside a block or did not begin with block 0, and the whole blocks before were used; or
             ///< its block 0 did not carry the mark, so it is no save of ours and the state was reset
};

class SaveState {
public:
    static constexpr int kTimerCount = 8;
    /// The most bytes the stream of a real player can take: six block headers, the start mark, the record (77 bytes),
    /// the statistics (48), the timers, up to 256 reserved records, and a day record for each day that a 32-bit
    /// clock of seconds can reach.
    static constexpr size_t kLargestStream = 6 * SaveFormat::kHeaderBytes + SaveFormat::kStartSize + 77 + 48 +
                                             kTimerCount * 8 + 256 * 16 + ((uint64_t{1} << 32) / 86400 + 1) * 8;

    SaveState();

    /// Back to a new player's state: default record, zero statistics, 8 zero timers, no lists.
    void Initialize();

    UserData const& GetUserData() const { return m_user; }
    void SetUserData(UserData const& user) { m_user = user; }
    StatData const& GetStatData() const { return m_stats; }
    void SetStatData(StatData const& stats) { m_stats = stats; }

    void SetTimer(TimerType timer, double seconds) { m_timers[timer] = seconds; }
    void AddTime(TimerType timer, double seconds) { m_timers[timer] += seconds; }
    double GetTime(TimerType timer) const { return m_timers[timer]; }
    int GetTimerCount() const { return m_timers.Count(); }

    /// The day's record, or the default one for a day outside the list.
    DailyData GetDay(int day) const;
    /// Stores the day's record, growing the list with default records; a negative day is ignored.
    void SetDay(int day, DailyData const& record);
    int GetDayCount() const { return m_days.Count(); }
    /// Days with at least one round done.
    int CalcCrownCount() const;
    QEL::Array<ShopHistory> const& GetShopHistory() const { return m_shopHistory; }

    void Serialize(IIOStream& stream) const;
    /// Reads blocks until the stream ends; `recordRead`, when given, tells whether the player record came whole.
    ReadResult Deserialize(IIOStream& stream, bool* recordRead = nullptr);

    /// Brings values that index something into range: the pot, theme, round and day records, the current level
    /// onto a level, and the highest level up to the level count (which means every level is done).
    void ClampIndices(int levelCount, int themeCount);

private:
    UserData m_user;
    StatData m_stats;
    QEL::Array<double> m_timers;
    QEL::Array<ShopHistory> m_shopHistory;
    QEL::Array<DailyData> m_days;
};

extern SaveState gSaveState;
extern SaveState gUserStore;
SaveState& GetState();
