/*
 * Checks the player state and the puzzle progress in memory: the tests set values, run an
 * operation and read the result back. The player tests cover the defaults, the growing list of
 * days, run time against a settable clock and the clamping of indices. The progress tests rest on
 * one rule: a single level holds a play in progress, and saving real progress in another level
 * turns the older play into words found before.
 */
#include "core/system/QELPlatform.h"
#include "game/save/PuzzleState.h"
#include "game/save/SaveState.h"
#include "platform/engine/Clock.h"

#include <gtest/gtest.h>

namespace {

PuzzleData Level(std::initializer_list<std::pair<wchar_t const*, WordType>> words) {
    PuzzleData p;
    for (auto const& [text, type] : words)
        p.words.Push(PuzzleWord(text, type));
    return p;
}

TEST(PlayerState, ANewPlayerStartsWithCoinsAndSound) {
    const SaveState state;
    EXPECT_EQ(state.GetUserData().coins, 700);
    EXPECT_EQ(state.GetUserData().potSize, 5);
    EXPECT_EQ(state.GetUserData().soundOn, 1);
    EXPECT_EQ(state.GetUserData().musicOn, 1);
    EXPECT_EQ(state.GetTimerCount(), 8);
    EXPECT_EQ(state.GetDayCount(), 0);
}

TEST(PlayerState, DaysOutsideTheListReadAsNone) {
    SaveState state;
    EXPECT_EQ(state.GetDay(-1).puzzle, -1);
    EXPECT_EQ(state.GetDay(5).rounds, 0);
    // Setting day 3 in an empty list makes it 4 long and fills days 0 to 2 with entries that read
    // as none; the negative day is dropped.
    state.SetDay(3, DailyData{100, 2, 5});
    state.SetDay(-2, DailyData{100, 2, 5});
    ASSERT_EQ(state.GetDayCount(), 4);
    EXPECT_EQ(state.GetDay(0).time, 0u);
    EXPECT_EQ(state.GetDay(0).puzzle, -1);
    EXPECT_EQ(state.GetDay(3).rounds, 5);
    state.SetDay(1, DailyData{100, 2, 0});
    EXPECT_EQ(state.CalcCrownCount(), 1);
}

TEST(PlayerState, RunTimeCountsOnlyForward) {
    SessionStats::Reset();
    UserData user;
    user.lastSeenTime = 1000;
    // A clock behind lastSeenTime, 900 against 1000, adds nothing and leaves the mark at 1000.
    // Moving the mark back would count those 100 seconds twice once the clock is right again. From
    // 1000, the later 1060 adds 60.
    Engine::SetEpochSeconds(900);
    user.UpdateRunTime();
    EXPECT_EQ(user.runTime, 0u);
    EXPECT_EQ(user.lastSeenTime, 1000u);
    Engine::SetEpochSeconds(1060);
    user.UpdateRunTime();
    EXPECT_EQ(user.runTime, 60u);
    EXPECT_EQ(SessionStats::runTime, 60u);
    EXPECT_EQ(user.lastSeenTime, 1060u);
    // The set time is global and would otherwise carry over into later tests.
    Engine::UseRealClock();
}

TEST(PlayerState, IndicesAreBroughtIntoRange) {
    SaveState state;
    UserData user;
    user.highestLevel = 900;
    user.challengeRounds = -3;
    user.theme = 17;
    user.potSize = 0;
    user.potLevel = 1;
    user.currentLevel = 700;
    state.SetUserData(user);
    state.SetDay(0, DailyData{1, 0, 40});
    // With 502 levels the last index is 501, so 900 becomes 502 but 700 becomes 501. The pot size
    // of 0 becomes 10 here, where potLevel is 1, and the day's 40 rounds are cut to the second
    // argument, 5.
    state.ClampIndices(502, 5);
    // Past the last level is every level done; the level played is still one of them.
    EXPECT_EQ(state.GetUserData().highestLevel, 502);
    EXPECT_EQ(state.GetUserData().currentLevel, 501);
    EXPECT_EQ(state.GetUserData().challengeRounds, 0);
    EXPECT_EQ(state.GetUserData().theme, 0);
    EXPECT_EQ(state.GetUserData().potSize, 10);
    EXPECT_EQ(state.GetDay(0).rounds, 5);
}

TEST(PuzzleProgress, OnlyOneLevelKeepsAPlayInProgress) {
    PuzzleState state;
    PuzzleData two = Level({{L"cat", WordType::Board}, {L"act", WordType::Board}});
    two.words[0].state = kFoundThisPlay;
    two.words[1].revealed = 1;
    two.freeHints = 2;
    state.SavePuzzle(2, two);
    EXPECT_EQ(state.GetPuzzleCount(), 3);

    // Only an extra word found and nothing hinted: no play in progress, level 2 is left alone.
    PuzzleData five = Level({{L"dog", WordType::Board}, {L"go", WordType::WrongLength}});
    five.words[1].state = kFoundThisPlay;
    state.SavePuzzle(5, five);
    EXPECT_EQ(state.GetLevel(2).words[0].state, kFoundThisPlay);
    EXPECT_EQ(state.GetLevel(2).freeHints, 2);

    PuzzleData seven = Level({{L"sun", WordType::Board}});
    seven.words[0].state = kFoundThisPlay;
    // A found board word makes level 7 the play in progress, so level 2 loses its revealed letters
    // and free hints. Level 5 has "go" as its first stored word, because "dog" was neither found
    // nor hinted and is not kept.
    state.SavePuzzle(7, seven);
    EXPECT_EQ(state.GetLevel(2).words[0].state, kFoundBefore);
    EXPECT_EQ(state.GetLevel(2).words[1].revealed, 0);
    EXPECT_EQ(state.GetLevel(2).freeHints, 0);
    EXPECT_EQ(state.GetLevel(5).words[0].state, kFoundBefore);
    EXPECT_EQ(state.GetLevel(7).words[0].state, kFoundThisPlay);
}

TEST(PuzzleProgress, LoadingSetsEveryWordAndLeavesUnknownLevelsAlone) {
    PuzzleState state;
    PuzzleData saved = Level({{L"cat", WordType::Board}});
    saved.words[0].state = kFoundBefore;
    saved.plays = 2;
    state.SavePuzzle(0, saved);

    PuzzleData play = Level({{L"cat", WordType::Board}, {L"act", WordType::Board}, {L"cat", WordType::Extra}});
    play.words[1].state = kFoundThisPlay;
    play.words[2].revealed = 2;
    // Loading also resets words the save does not list: "act" goes back to not found, and the
    // letters revealed in the extra "cat" are cleared.
    state.LoadPuzzle(0, play);
    EXPECT_EQ(play.plays, 2);
    EXPECT_EQ(play.words[0].state, kFoundBefore);
    EXPECT_EQ(play.words[1].state, kNotFound);
    EXPECT_EQ(play.words[2].revealed, 0);

    PuzzleData untouched = Level({{L"cat", WordType::Board}});
    untouched.words[0].state = kFoundThisPlay;
    state.LoadPuzzle(4, untouched);
    EXPECT_EQ(untouched.words[0].state, kFoundThisPlay);
}

TEST(PuzzleProgress, ChallengeSlotsReplaceTheirWords) {
    PuzzleState state;
    PuzzleData round = Level({{L"stone", WordType::Board}, {L"tones", WordType::Board}});
    round.plays = 3100;
    round.words[0].state = kFoundThisPlay;
    state.SaveChallenge(1, round);
    // The second save to slot 1 has a different word found. A slot that merged its saves would
    // hold both "stone" and "tones"; a single loaded word shows that it was replaced.
    round.words[0].state = kNotFound;
    round.words[1].state = kFoundThisPlay;
    state.SaveChallenge(1, round);
    PuzzleData loaded = Level({{L"other", WordType::Board}});
    state.LoadChallenge(1, loaded);
    EXPECT_EQ(loaded.plays, 3100);
    ASSERT_EQ(loaded.words.Count(), 1);
    EXPECT_TRUE(loaded.words[0].text == L"tones");
    state.LoadChallenge(5, loaded);
    EXPECT_EQ(loaded.words.Count(), 1);
}

TEST(PuzzleProgress, MasteryCountsFirstFindingsOncePerWord) {
    PuzzleState state;
    state.AddWordMastery(L"stone");
    state.AddWordMastery(L"stone");
    state.AddWordMastery(L"tone");
    EXPECT_EQ(state.GetMasteryCount(), 2);
    EXPECT_EQ(state.GetWordMastery(L"stone"), 2);
    EXPECT_EQ(state.GetWordMastery(L"ton"), 0);
    // A word the index refuses is listed each time it is found.
    state.AddWordMastery(L"x");
    state.AddWordMastery(L"x");
    // Two indexed words plus two entries for the refused one make 4.
    EXPECT_EQ(state.GetMasteryCount(), 4);
}

} // namespace
