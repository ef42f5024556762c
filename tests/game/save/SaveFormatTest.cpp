/*
 * Pins the byte layout of the save streams and how damaged ones are read. The helpers build
 * streams from hex text and run a state through Serialize or Deserialize in memory; the tests
 * splice a shared start block and default player record together with block headers. A state is
 * compared with such bytes or read back from them, with both the ReadResult and the values left in
 * the state checked. A sound stream opens with block 0, and later blocks may be absent. The last
 * test covers EncryptData on its own.
 */
#include "core/io/MemoryStream.h"
#include "game/save/PuzzleState.h"
#include "game/save/SaveFiles.h"
#include "game/save/SaveState.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Bytes from hex text; spaces and line breaks are only for the reader.
std::string Hex(std::string const& text) {
    std::string bytes;
    std::string digits;
    for (char c : text)
        if (std::isxdigit(static_cast<unsigned char>(c)))
            digits += c;
    // Digits pair up across spaces, so "fe" gives the byte 254; a single digit left at the end is
    // dropped.
    for (size_t i = 0; i + 1 < digits.size(); i += 2)
        bytes += static_cast<char>(std::stoi(digits.substr(i, 2), nullptr, 16));
    return bytes;
}

std::string Zeros(size_t n) {
    return std::string(n, '\0');
}

template <typename State>
std::string Write(State const& state) {
    MemoryStream out(FileName(), 0, 0, IIOStream::kReadWrite);
    state.Serialize(out);
    // The length has to be passed along: the stream starts with four zero bytes, so a plain C
    // string would come out empty.
    return std::string(reinterpret_cast<char const*>(out.GetData()), static_cast<size_t>(out.GetSize()));
}

template <typename State>
ReadResult Read(State& state, std::string const& bytes, bool* record = nullptr) {
    MemoryStream in(bytes.data(), static_cast<int>(bytes.size()));
    // Only SaveState is handed record; for another state type the caller's flag stays untouched.
    // The choice falls at compile time, so such a type needs no Deserialize with two arguments.
    if constexpr (std::is_same_v<State, SaveState>)
        return state.Deserialize(in, record);
    else
        return state.Deserialize(in);
}

// The start block takes 48 bytes: a 32-byte header for block 0, then a 16-byte payload that opens
// with the mark 1. Numbers are little-endian throughout.
const std::string kStart = Hex("00000000 00010000 10000000 01000000") + Zeros(16) + Hex("01000000") + Zeros(12);

// A header is 32 bytes: block number, version, a size and a count of four bytes each, then 16
// reserved bytes. The size is not always the payload length: the player record says 0x70, which is
// 112, but takes 77 bytes.
std::string Header(std::string const& fields) {
    return Hex(fields) + Zeros(16);
}

// The player record of a new player, field by field from the format table.
const std::string kDefaultRecord = Zeros(4 * 5) + Zeros(2 + 2) + Zeros(4) + Zeros(1) + Zeros(4 * 7) + Hex("bc020000") +
                                   Zeros(2 * 3) + Hex("0500") + Zeros(2) + Zeros(4) + Hex("01 01");

TEST(SaveFormat, ANewPlayerWritesTheDocumentedBytes) {
    const std::string expected =
        kStart + Header("01000000 0a000000 70000000 01000000") + kDefaultRecord +
        Header("02000000 00010000 30000000 01000000") + Zeros(48) + Header("03000000 00010000 08000000 08000000") +
        Zeros(64) + Header("04000000 00010000 10000000 00000000") + Header("05000000 00010000 08000000 00000000");
    // 48 for the start block, 32 + 77 for the record, 32 + 48 for the statistics, 32 + 64 for
    // eight timers, and two bare headers of 32 make 397. Checking this first tells a slip in the
    // expected text from a change in the writer.
    ASSERT_EQ(expected.size(), 397u);
    EXPECT_EQ(Write(SaveState()), expected);
}

TEST(SaveFormat, RecordFieldsStandInTableOrder) {
    SaveState state;
    // Nearly every field gets a value of its own, so two fields swapped in the writer would show
    // up in the bytes.
    UserData u;
    u.lastSaveTime = 0x11111111;
    u.installTime = 0x22222222;
    u.lastSeenTime = 0x33333333;
    u.runTime = 0x44444444;
    u.launchCount = 0x55555555;
    u.updateMarker = 0x0666;
    u.ratePrompt = 0x0777;
    u.rateTime = 0x88888888;
    // Stored in a single byte, so -2 becomes fe and must regain its sign when read.
    u.adPacing = -2;
    u.nextAdTime = 0x99999999;
    u.nextFreeHintTime = 0xAAAAAAAA;
    u.theme = 3;
    u.launchValue = 0xBBBBBBBB;
    u.seed = 0xCCCCCCCC;
    u.nextMidnight = 0xDDDDDDDD;
    u.flagsA = 0x2;
    u.coins = -5;
    // This and currentLevel are set to nonzero values although the payload below has no bytes for
    // them; reading back must give 0 for both.
    u.shopLocation = 9;
    u.highestLevel = 0x0123;
    u.challengeRounds = 4;
    u.currentLevel = 77;
    u.potCount = 6;
    u.potSize = 15;
    u.potLevel = 2;
    u.flagsB = 0x00420000;
    u.soundOn = 0;
    u.musicOn = 1;
    state.SetUserData(u);
    const std::string payload = Hex("11111111 22222222 33333333 44444444 55555555 6606 7707 88888888 fe"
                                    "99999999 aaaaaaaa 03000000 bbbbbbbb cccccccc dddddddd 02000000 fbffffff"
                                    "2301 0400 0600 0f00 0200 00004200 00 01");
    ASSERT_EQ(payload.size(), 77u);
    const std::string bytes = Write(state);
    // The record's payload starts at byte 80, after the 48-byte start block and its own 32-byte
    // header.
    EXPECT_EQ(bytes.substr(kStart.size() + 32, 77), payload);

    SaveState back;
    EXPECT_EQ(Read(back, bytes), ReadResult::Sound);
    EXPECT_EQ(back.GetUserData().coins, -5);
    EXPECT_EQ(back.GetUserData().highestLevel, 0x123);
    EXPECT_EQ(back.GetUserData().adPacing, -2);
    EXPECT_EQ(back.GetUserData().flagsB, 0x00420000u);
    // Neither where the shop was opened from nor the level being played is kept.
    EXPECT_EQ(back.GetUserData().shopLocation, 0);
    EXPECT_EQ(back.GetUserData().currentLevel, 0);
}

TEST(SaveFormat, ListsRoundTripWithTheirCounts) {
    SaveState state;
    state.SetTimer(kTimerPlay, 1.5);
    // Setting day 2 in an empty list makes it three days long; days 0 and 1 are filled in with
    // puzzle -1.
    state.SetDay(2, DailyData{0x01020304, 7, 5});
    StatData stats;
    stats.totalHints = 9;
    stats.rewardedVideos = 3;
    state.SetStatData(stats);
    const std::string bytes = Write(state);
    // Timer 2 is the third double: 1.5 is 0x3FF8000000000000.
    const size_t timers = kStart.size() + 32 + 77 + 32 + 48 + 32;
    // The timers start at byte 269, and the third one 16 bytes further on, at 285.
    EXPECT_EQ(bytes.substr(timers + 16, 8), Hex("00000000 0000f83f"));
    // Three days of 8 bytes make the last 24 bytes of the stream, with the header of block 5 just
    // before them.
    EXPECT_EQ(bytes.substr(bytes.size() - 32 - 24, 32), Header("05000000 00010000 08000000 03000000"));
    EXPECT_EQ(bytes.substr(bytes.size() - 8), Hex("04030201 0700 0500"));

    SaveState back;
    ASSERT_EQ(Read(back, bytes), ReadResult::Sound);
    EXPECT_EQ(back.GetTime(kTimerPlay), 1.5);
    EXPECT_EQ(back.GetStatData().totalHints, 9);
    EXPECT_EQ(back.GetStatData().rewardedVideos, 3);
    EXPECT_EQ(back.GetDayCount(), 3);
    EXPECT_EQ(back.GetDay(2).puzzle, 7);
    EXPECT_EQ(back.GetDay(0).puzzle, -1);
    EXPECT_EQ(back.CalcCrownCount(), 1);
}

TEST(SaveFormat, OlderRecordsMarkTheUpdate) {
    struct Case {
        char const* version;
        int marker;
    };
    // The marker comes out as 10 minus the record's version: version 9 gives 1, version 1 gives 9,
    // and the current version 10 gives 0. The record itself holds 0 there, so the value comes from
    // the header.
    for (Case c : {Case{"09000000", 1}, Case{"0a000000", 0}, Case{"01000000", 9}}) {
        SaveState state;
        // The stream stops right after the record. Ending between two blocks counts as sound.
        const std::string bytes =
            kStart + Header(std::string("01000000 ") + c.version + " 70000000 01000000") + kDefaultRecord;
        EXPECT_EQ(Read(state, bytes), ReadResult::Sound);
        EXPECT_EQ(state.GetUserData().updateMarker, c.marker) << c.version;
    }
}

TEST(SaveFormat, BlocksReadAloneOrResetOrStop) {
    SaveState state;
    UserData rich;
    rich.coins = 5000;
    state.SetUserData(rich);
    QEL::Array<unsigned char> bytes;
    // The statistics payload opens with consecutiveDays, here 0x2a, which is 42.
    const std::string statsOnly = kStart + Header("02000000 00010000 30000000 01000000") + Hex("2a000000") + Zeros(44);
    for (char c : statsOnly)
        bytes.Push(static_cast<unsigned char>(c));
    EXPECT_EQ(LoadGameState(bytes, state), ReadResult::Sound);
    // The stream has no player record, so the 5000 coins set before must give way to the starting
    // amount instead of lingering.
    EXPECT_EQ(state.GetUserData().coins, UserData::kStartCoins);
    EXPECT_EQ(state.GetStatData().consecutiveDays, 42);

    // A start block that does not carry the mark resets the state and ends the reading: it is no save of ours.
    const std::string reset = kStart.substr(0, 48 - 16) + Hex("02000000") + Zeros(12) +
                              Header("02000000 00010000 30000000 01000000") + Hex("2a000000") + Zeros(44);
    EXPECT_EQ(Read(state, reset), ReadResult::Damaged);
    EXPECT_EQ(state.GetStatData().consecutiveDays, 0);

    // An unknown block after sound ones ends the reading without harm.
    EXPECT_EQ(Read(state, statsOnly + Header("63000000 00010000 00000000 00000000")), ReadResult::Sound);
    EXPECT_EQ(state.GetStatData().consecutiveDays, 42);

    // Whatever stands in a header's reserved bytes is passed over.
    const std::string noisy =
        kStart + Hex("02000000 00010000 30000000 01000000") + std::string(16, '\x7f') + Hex("2b000000") + Zeros(44);
    EXPECT_EQ(Read(state, noisy), ReadResult::Sound);
    EXPECT_EQ(state.GetStatData().consecutiveDays, 43);
}

TEST(SaveFormat, DamagedStreamsKeepOnlyWholeBlocks) {
    const std::string stats = Header("02000000 00010000 30000000 01000000") + Hex("2a000000") + Zeros(44);
    // The first timer is 3.0. The 50 bytes used below hold the header and 18 bytes of payload, so
    // that timer is complete, yet nothing of the cut block may reach the state.
    const std::string timers = Header("03000000 00010000 08000000 08000000") + Hex("0000000000000840") + Zeros(56);
    struct Case {
        char const* what;
        std::string bytes;
        bool record;
        int days;
    };
    // In the last row the count 0x0fffffff times 8 bytes is 2147483640, which still fits a signed
    // 32-bit int, while only 8 bytes follow.
    const Case cases[] = {
        {"ends inside the timers",
         kStart + Header("01000000 0a000000 70000000 01000000") + kDefaultRecord + stats + timers.substr(0, 50), true,
         42},
        {"ends inside a header", kStart + stats + Hex("0300"), false, 42},
        {"ends inside the record", kStart + Header("01000000 0a000000 70000000 01000000") + kDefaultRecord.substr(0, 9),
         false, 0},
        {"does not begin with block 0", stats, false, 0},
        {"counts more days than it holds", kStart + stats + Header("05000000 00010000 08000000 ffffff0f") + Zeros(8),
         false, 42},
    };
    for (Case const& c : cases) {
        SaveState state;
        // Starts as true so that the rows expecting false prove that Read writes the flag.
        bool record = true;
        EXPECT_EQ(Read(state, c.bytes, &record), ReadResult::Damaged) << c.what;
        EXPECT_EQ(record, c.record) << c.what;
        EXPECT_EQ(state.GetStatData().consecutiveDays, c.days) << c.what;
        EXPECT_EQ(state.GetTime(kTimerTotal), 0.0) << c.what;
        EXPECT_EQ(state.GetDayCount(), 0) << c.what;
    }
}

TEST(SaveFormat, PuzzleProgressWritesTheDocumentedBytes) {
    PuzzleState state;
    PuzzleData level;
    level.plays = 3;
    level.freeHints = 1;
    level.words.Push(PuzzleWord(L"at", WordType::Board));
    level.words[0].state = kFoundThisPlay;
    level.words.Push(PuzzleWord(L"tea", WordType::Extra));
    level.words[1].revealed = 2;
    state.SavePuzzle(0, level);
    state.AddWordMastery(L"at");
    // A level entry holds plays in two bytes, free hints in one and the word count in four. Each
    // word then has one byte each for type, state, revealed letters and length, followed by four
    // bytes per letter. Block 3 lists mastered words as a four-byte count, a length byte and the
    // letters.
    const std::string expected = kStart + Header("01000000 00010000 10000000 01000000") +
                                 Hex("0300 01 02000000"
                                     "00 02 00 02 61000000 74000000"
                                     "01 00 02 03 74000000 65000000 61000000") +
                                 Header("02000000 00010000 10000000 00000000") +
                                 Header("03000000 00010000 18000000 01000000") + Hex("01000000 02 61000000 74000000");
    EXPECT_EQ(Write(state), expected);

    PuzzleState back;
    ASSERT_EQ(Read(back, expected), ReadResult::Sound);
    ASSERT_EQ(back.GetPuzzleCount(), 1);
    EXPECT_EQ(back.GetLevel(0).plays, 3);
    EXPECT_EQ(back.GetWordMastery(L"at"), 1);
    PuzzleData loaded;
    // "tea" was saved as the second word but stands first here, so its progress has to be found by
    // the word and not by its position.
    loaded.words.Push(PuzzleWord(L"tea", WordType::Extra));
    back.LoadPuzzle(0, loaded);
    EXPECT_EQ(loaded.words[0].revealed, 2);
}

TEST(SaveFormat, ProgressOfManyLevelsWritesEveryEntryInOrder) {
    // Far more bytes than the writer gathers before it hands them on, with entries that end at odd offsets.
    constexpr int kLevels = 700;
    PuzzleState state;
    std::string entries;
    for (int i = 0; i < kLevels; ++i) {
        PuzzleData level;
        level.plays = i;
        level.words.Push(PuzzleWord(i % 2 ? L"ab" : L"abc", WordType::Board));
        level.words[0].state = kFoundBefore;
        state.SavePuzzle(i, level);
        // The level number doubles as plays, low byte first: level 300 is 0x012c and gives 2c 01.
        // A misplaced entry therefore shows.
        entries += std::string{static_cast<char>(i & 0xFF), static_cast<char>(i >> 8)} + Hex("00 01000000 00 01 00");
        entries += i % 2 ? Hex("02 61000000 62000000") : Hex("03 61000000 62000000 63000000");
    }
    // The count bc020000 is 700. Entries take 23 bytes for "abc" and 19 for "ab", so 350 pairs of
    // 42 bytes make 14700 bytes of entries.
    const std::string expected = kStart + Header("01000000 00010000 10000000 bc020000") + entries +
                                 Header("02000000 00010000 10000000 00000000") +
                                 Header("03000000 00010000 18000000 00000000");
    EXPECT_EQ(Write(state), expected);
}

TEST(SaveFormat, PuzzleProgressReadsChallengesAndBringsValuesIntoRange) {
    // Challenges in block 2 use the same entry layout as levels. The first has one word with state
    // 9 and 7 revealed letters but a length of 1; the second has no words.
    const std::string bytes = kStart + Header("01000000 00010000 10000000 01000000") + Hex("0100 00 00000000") +
                              Header("02000000 00010000 10000000 02000000") +
                              Hex("0500 00 01000000 00 09 07 01 61000000") + Hex("0600 00 00000000");
    PuzzleState state;
    ASSERT_EQ(Read(state, bytes), ReadResult::Sound);
    EXPECT_EQ(state.GetPuzzleCount(), 1);
    ASSERT_EQ(state.GetChallengeCount(), 2);
    EXPECT_EQ(state.GetChallenge(1).plays, 6);
    // A state beyond "found this play" and more hint letters than the word has are brought into range.
    EXPECT_EQ(state.GetChallenge(0).words[0].state, 2);
    EXPECT_EQ(state.GetChallenge(0).words[0].revealed, 1);

    // A word count beyond the bytes left is damage, and the block is not taken.
    const std::string damaged = kStart + Header("01000000 00010000 10000000 01000000") + Hex("0100 00 ffffff7f");
    // The state still holds a level from the first read, so the count of 0 below also shows that a
    // failed read leaves no old progress behind.
    EXPECT_EQ(Read(state, damaged), ReadResult::Damaged);
    EXPECT_EQ(state.GetPuzzleCount(), 0);
}

TEST(SaveCipher, IsItsOwnInverseAndDependsOnTheKey) {
    const std::string key =
        "A test key for the player's save, any fixed text will do as long as it is the same everywhere.";
    QEL::Array<unsigned char> bytes;
    for (char c : std::string("Quillory"))
        bytes.Push(static_cast<unsigned char>(c));
    EncryptData(bytes, key);
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), Hex("9796a3feb79621d3"));
    // The same call with the same key restores the text, so there is no separate way to decrypt.
    EncryptData(bytes, key);
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "Quillory");
    // Without a key argument another key applies, so the bytes must differ from those above, and a
    // second pass must still undo the first.
    EncryptData(bytes);
    EXPECT_NE(std::string(bytes.begin(), bytes.end()), Hex("9796a3feb79621d3"));
    EncryptData(bytes);
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "Quillory");
}

} // namespace
