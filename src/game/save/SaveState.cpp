/*
 * Keeps the player's state in memory and turns it into a stream of blocks and back. Serialize
 * writes a start block, then the record, statistics, timers, reserved list and days, each under a
 * header with id, version, element size and count. Deserialize picks the blocks by id, takes one
 * over only when it is whole, and falls back to Initialize when the stream lacks the mark.
 * ClampIndices is a separate step, as its limits come from the content, which the reader does not
 * know.
 */
#include "game/save/SaveState.h"

#include "core/system/QELPlatform.h"
#include "game/save/BlockIO.h"

#include <cstring>

SaveState gSaveState;
SaveState gUserStore;

SaveState& GetState() {
    return gSaveState;
}

namespace SessionStats {
uint32_t runTime = 0;
uint32_t adCount = 0;
uint32_t mainPuzzles = 0;
uint32_t bonusPuzzles = 0;
uint32_t suspendCount = 0;

void Reset() {
    runTime = adCount = mainPuzzles = bonusPuzzles = suspendCount = 0;
}
} // namespace SessionStats

namespace {

// These ids are stored in the saves, so an existing one must keep its number: renumbered, an old
// save's block would be read as another kind.
enum BlockId : uint32_t { kStart = 0, kRecord = 1, kStats = 2, kTimers = 3, kShopHistory = 4, kDays = 5 };
// The record's block version; older saves are told apart by theirs.
constexpr uint32_t kRecordVersion = 10;
// Goes into the record's header only. WriteRecord puts out 77 bytes, so this is not the record's
// length in the stream.
constexpr uint32_t kRecordMemorySize = 112;
constexpr uint32_t kStatCount = 12;
constexpr int kMaxRounds = 5;
constexpr int16_t kMaxPotSize = 25;

// The order and widths here are the stream format, and ReadRecord must mirror them field by field.
// Signed values travel as unsigned ones of the same width: an adPacing of -1 is written as 255 and
// cast back to -1.
void WriteRecord(BlockWriter& out, UserData const& u) {
    out.U32(u.lastSaveTime);
    out.U32(u.installTime);
    out.U32(u.lastSeenTime);
    out.U32(u.runTime);
    out.U32(u.launchCount);
    out.U16(static_cast<uint16_t>(u.updateMarker));
    out.U16(u.ratePrompt);
    out.U32(u.rateTime);
    out.U8(static_cast<uint8_t>(u.adPacing));
    out.U32(u.nextAdTime);
    out.U32(u.nextFreeHintTime);
    out.U32(static_cast<uint32_t>(u.theme));
    out.U32(u.launchValue);
    out.U32(u.seed);
    out.U32(u.nextMidnight);
    out.U32(u.flagsA);
    out.U32(static_cast<uint32_t>(u.coins));
    out.U16(static_cast<uint16_t>(u.highestLevel));
    out.U16(static_cast<uint16_t>(u.challengeRounds));
    out.U16(static_cast<uint16_t>(u.potCount));
    out.U16(static_cast<uint16_t>(u.potSize));
    out.U16(static_cast<uint16_t>(u.potLevel));
    out.U32(u.flagsB);
    out.U8(u.soundOn);
    out.U8(u.musicOn);
}

void ReadRecord(BlockReader& in, UserData& u) {
    u.lastSaveTime = in.U32();
    u.installTime = in.U32();
    u.lastSeenTime = in.U32();
    u.runTime = in.U32();
    u.launchCount = in.U32();
    u.updateMarker = static_cast<int16_t>(in.U16());
    u.ratePrompt = in.U16();
    u.rateTime = in.U32();
    u.adPacing = static_cast<int8_t>(in.U8());
    u.nextAdTime = in.U32();
    u.nextFreeHintTime = in.U32();
    u.theme = static_cast<int32_t>(in.U32());
    u.launchValue = in.U32();
    u.seed = in.U32();
    u.nextMidnight = in.U32();
    u.flagsA = in.U32();
    u.coins = static_cast<int32_t>(in.U32());
    u.highestLevel = static_cast<int16_t>(in.U16());
    u.challengeRounds = static_cast<int16_t>(in.U16());
    u.potCount = static_cast<int16_t>(in.U16());
    u.potSize = static_cast<int16_t>(in.U16());
    u.potLevel = static_cast<int16_t>(in.U16());
    u.flagsB = in.U32();
    u.soundOn = in.U8();
    u.musicOn = in.U8();
}

// The table's order is the order in the stream, so entries must not be swapped. The pointer leads
// into `s` itself, which lets one table serve both reading and writing; `i` must be below
// kStatCount.
int32_t* StatField(StatData& s, uint32_t i) {
    int32_t* fields[kStatCount] = {
        &s.consecutiveDays, &s.bestConsecutiveDays, &s.totalHints, &s.totalShuffles, &s.totalAskFriends,
        &s.keptA,           &s.rateMenuVisits,      &s.keptB,      &s.keptC,         &s.reserved,
        &s.adsShown,        &s.rewardedVideos};
    return fields[i];
}

// Callers name T, as in Clamp<int16_t>(x, 0, kMaxRounds): the limits are int constants, and
// deduction from mixed types would not compile.
template <typename T>
T Clamp(T v, T low, T high) {
    return v < low ? low : (v > high ? high : v);
}

} // namespace

UserData::UserData() {
    // Most fields have no initialiser, so everything is zeroed first and the defaults set after.
    // This holds only while the members are plain data; one with a constructor of its own would be
    // wiped.
    std::memset(static_cast<void*>(this), 0, sizeof(*this));
    coins = kStartCoins;
    potSize = kStartPotSize;
    soundOn = 1;
    musicOn = 1;
}

// lastSeenTime must hold a real time beforehand, because a new record has 0 there and the
// difference would be the whole epoch. The early return keeps the unsigned subtraction from
// wrapping and leaves lastSeenTime alone: last seen at 1000, a clock at 940 adds nothing, and one
// at 1010 later adds 10.
void UserData::UpdateRunTime() {
    const auto now = static_cast<uint32_t>(QELPlatform::GetEpochTime());
    if (now <= lastSeenTime)
        return;
    runTime += now - lastSeenTime;
    SessionStats::runTime += now - lastSeenTime;
    lastSeenTime = now;
}

SaveState::SaveState() {
    Initialize();
}

void SaveState::Initialize() {
    m_timers.RemoveAll();
    // SetTimer, AddTime and GetTime index without a check, so the list must never be left with
    // fewer than kTimerCount entries.
    m_timers.Push(0.0, kTimerCount);
    m_user = UserData();
    m_stats = StatData();
    m_shopHistory.RemoveAll();
    m_days.RemoveAll();
}

DailyData SaveState::GetDay(int day) const {
    return day >= 0 && day < m_days.Count() ? m_days[day] : DailyData{};
}

void SaveState::SetDay(int day, DailyData const& record) {
    if (day < 0)
        return;
    // With 2 days stored, setting day 4 pushes defaults for 2, 3 and 4, then replaces the last.
    // The gaps keep puzzle -1 and 0 rounds, so they earn no crown.
    while (m_days.Count() <= day)
        m_days.Push(DailyData{});
    m_days[day] = record;
}

int SaveState::CalcCrownCount() const {
    int n = 0;
    for (DailyData const& d : m_days)
        n += d.rounds > 0 ? 1 : 0;
    return n;
}

void SaveState::Serialize(IIOStream& stream) const {
    BlockWriter out(stream);
    out.Start();
    out.Header({kRecord, kRecordVersion, kRecordMemorySize, 1});
    WriteRecord(out, m_user);
    out.Header({kStats, SaveFormat::kBlockVersion, kStatCount * 4, 1});
    // StatField hands out writable pointers, which a const method cannot take from m_stats, hence
    // the copy.
    StatData stats = m_stats;
    for (uint32_t i = 0; i < kStatCount; ++i)
        out.U32(static_cast<uint32_t>(*StatField(stats, i)));
    out.Header({kTimers, SaveFormat::kBlockVersion, 8, static_cast<uint32_t>(m_timers.Count())});
    for (double t : m_timers)
        out.F64(t);
    out.Header({kShopHistory, SaveFormat::kBlockVersion, 16, static_cast<uint32_t>(m_shopHistory.Count())});
    for (ShopHistory const& h : m_shopHistory)
        for (int32_t w : h.words)
            out.U32(static_cast<uint32_t>(w));
    out.Header({kDays, SaveFormat::kBlockVersion, 8, static_cast<uint32_t>(m_days.Count())});
    for (DailyData const& d : m_days) {
        out.U32(d.time);
        out.U16(static_cast<uint16_t>(d.puzzle));
        out.U16(static_cast<uint16_t>(d.rounds));
    }
}

// The lists are emptied here, but the record and statistics keep their former values unless their
// blocks come whole. A caller that wants nothing left over must reset the state first.
ReadResult SaveState::Deserialize(IIOStream& stream, bool* recordRead) {
    m_timers.RemoveAll();
    m_timers.Push(0.0, kTimerCount);
    m_shopHistory.RemoveAll();
    m_days.RemoveAll();
    if (recordRead)
        *recordRead = false;
    BlockReader in(stream);
    DataBlock block;
    while (in.NextContent(block)) {
        if (block.id == kRecord) {
            UserData user;
            ReadRecord(in, user);
            // The record was read into a local, so one cut short is dropped here without touching
            // m_user.
            if (in.Damaged())
                break;
            // An older save gets the number of versions it is behind in place of its stored
            // marker: version 8 gives 2. A record of the current version keeps what was stored.
            if (block.version < kRecordVersion)
                user.updateMarker = static_cast<int16_t>(kRecordVersion - block.version);
            m_user = user;
            if (recordRead)
                *recordRead = true;
        } else if (block.id == kStats) {
            StatData stats;
            for (uint32_t i = 0; i < kStatCount; ++i)
                *StatField(stats, i) = static_cast<int32_t>(in.U32());
            if (in.Damaged())
                break;
            m_stats = stats;
        } else if (block.id == kTimers) {
            // The count comes from the stream, so it is checked before the list grows by it.
            if (!in.Fits(block.count, 8))
                break;
            // Starts from the 8 zero timers, so the list can grow but not shrink: a save with 5
            // timers fills the first 5 and leaves 3 at zero.
            QEL::Array<double> timers(m_timers);
            while (timers.Count() < static_cast<int>(block.count))
                timers.Push(0.0);
            for (uint32_t i = 0; i < block.count; ++i)
                timers[static_cast<int>(i)] = in.F64();
            m_timers = timers;
        } else if (block.id == kShopHistory) {
            if (!in.Fits(block.count, 16))
                break;
            while (m_shopHistory.Count() < static_cast<int>(block.count))
                m_shopHistory.Push(ShopHistory{});
            for (uint32_t i = 0; i < block.count; ++i)
                for (int32_t& w : m_shopHistory[static_cast<int>(i)].words)
                    w = static_cast<int32_t>(in.U32());
        } else if (block.id == kDays) {
            if (!in.Fits(block.count, 8))
                break;
            while (m_days.Count() < static_cast<int>(block.count))
                m_days.Push(DailyData{});
            for (uint32_t i = 0; i < block.count; ++i) {
                DailyData& d = m_days[static_cast<int>(i)];
                d.time = in.U32();
                d.puzzle = static_cast<int16_t>(in.U16());
                d.rounds = static_cast<int16_t>(in.U16());
            }
        } else {
            // An unknown id ends the reading. Blocks taken so far stay, and later ones are not
            // looked at.
            break;
        }
    }
    // Without the mark nothing that was read can count, so the whole state goes back to a new
    // player's and the record is reported as not read.
    if (in.Unmarked()) {
        Initialize();
        if (recordRead)
            *recordRead = false;
    }
    return in.Damaged() || in.Unmarked() ? ReadResult::Damaged : ReadResult::Sound;
}

// A count of zero or less means the content is not known: levels are then limited only by
// INT16_MAX, and the theme is left alone.
void SaveState::ClampIndices(int levelCount, int themeCount) {
    UserData& u = m_user;
    // Finishing the last level moves the highest level on to the count itself: every level is done.
    const auto count = static_cast<int16_t>(levelCount > 0 && levelCount < INT16_MAX ? levelCount : INT16_MAX);
    const auto lastLevel = static_cast<int16_t>(count - 1);
    u.highestLevel = Clamp<int16_t>(u.highestLevel, 0, count);
    // Relies on highestLevel being clamped just before. With 100 levels, a highest level of 100
    // allows a current one up to 99; a highest of 40 allows up to 40.
    u.currentLevel = Clamp<int16_t>(u.currentLevel, 0, u.highestLevel < lastLevel ? u.highestLevel : lastLevel);
    u.challengeRounds = Clamp<int16_t>(u.challengeRounds, 0, kMaxRounds);
    u.potLevel = u.potLevel < 0 ? 0 : u.potLevel;
    u.potCount = u.potCount < 0 ? 0 : u.potCount;
    // Needs potLevel at zero or above, or the size could come out as 0 or less. Only a size
    // outside 1 to 25 is replaced: level 0 gives 5, level 2 gives 15, level 4 and up give 25.
    if (u.potSize < 1 || u.potSize > kMaxPotSize)
        u.potSize = static_cast<int16_t>(5 * (u.potLevel + 1) < kMaxPotSize ? 5 * (u.potLevel + 1) : kMaxPotSize);
    if (themeCount > 0 && (u.theme < 0 || u.theme >= themeCount))
        u.theme = 0;
    for (DailyData& d : m_days)
        d.rounds = Clamp<int16_t>(d.rounds, 0, kMaxRounds);
}
