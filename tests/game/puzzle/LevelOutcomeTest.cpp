/*
 * Checks the decisions taken when a level is complete: whether it pays, whether an advert is due
 * and which level comes next. Finish first stores the play count and the player's progress, then
 * asks DecideLevelOutcome, which reads both. AdvanceLevel works on the same saved progress, so its
 * result depends on the last Finish or ChangeUser before it.
 */
#include "game/puzzle/LevelOutcome.h"

#include "PlayerFixture.h"

#include <gtest/gtest.h>

namespace {

// Three packs of two levels.
constexpr wchar_t kLevels[] = L"cat\ncat\n\ncat\ncat\n\ncat\ncat\n";

class LevelOutcomeTest : public PlayerFixture {
protected:
    // The record and progress as the puzzle screen leaves them when level c is complete for the `plays`th time.
    LevelOutcome Finish(GameData& data, int c, int plays, int highest) {
        // The record is edited as a local copy and reaches the game only through SavePuzzle, which
        // therefore comes before the outcome is decided.
        PuzzleData p = data.GetPuzzle(c);
        p.plays = plays;
        GetPuzzleState().SavePuzzle(c, p);
        ChangeUser([&](UserData& u) {
            u.currentLevel = int16_t(c);
            u.highestLevel = int16_t(highest);
        });
        return DecideLevelOutcome(data, User());
    }
};

} // namespace

TEST_F(LevelOutcomeTest, OnlyAPacksFirstCompletionPays) {
    GameData& data = LoadLevels(kLevels);
    // Level 2 opens the second pack (levels 2 and 3), so even its first play completes nothing and
    // pays nothing.
    const LevelOutcome plain = Finish(data, 2, 1, 3);
    EXPECT_TRUE(plain.firstPlay);
    EXPECT_FALSE(plain.lastOfPack);
    EXPECT_FALSE(plain.rewardPlay);
    EXPECT_EQ(plain.reward, 0);
    EXPECT_EQ(plain.nextPack, -1);

    const LevelOutcome chapter = Finish(data, 1, 1, 2);
    EXPECT_TRUE(chapter.packCompleted);
    EXPECT_TRUE(chapter.rewardPlay);
    EXPECT_TRUE(chapter.morePacks);
    EXPECT_EQ(chapter.nextPack, 1);
    EXPECT_GE(chapter.reward, 50);
    EXPECT_EQ(chapter.sizeClass, RewardSizeClass(chapter.reward));

    // The same pack-ending level with a play count of 2: the position alone must not pay again.
    const LevelOutcome replay = Finish(data, 1, 2, 4);
    EXPECT_FALSE(replay.firstPlay);
    EXPECT_FALSE(replay.packCompleted);
    EXPECT_FALSE(replay.rewardPlay);
    EXPECT_EQ(replay.reward, 0);
}

TEST_F(LevelOutcomeTest, AdvertsFollowReplaysAndEveryOtherLevelAfterTheFirstPack) {
    GameData& data = LoadLevels(kLevels);
    struct Case {
        int level, plays;
        char const* placement;
    };
    // On a first play levels 0, 1, 2 and 4 bring no advert while 3 and 5 do. Level 0 at its third
    // play gets the replay placement although it lies in the first pack.
    for (Case c : {Case{0, 1, ""}, Case{1, 1, ""}, Case{2, 1, ""}, Case{3, 1, "interstitial-game"},
                   Case{0, 3, "interstitial-replay"}, Case{4, 1, ""}, Case{5, 1, "interstitial-game"}}) {
        const LevelOutcome o = Finish(data, c.level, c.plays, c.level + 1);
        EXPECT_STREQ(o.placement, c.placement) << c.level << " " << c.plays;
        EXPECT_EQ(o.interstitialDue, *c.placement != 0) << c.level;
    }
}

TEST_F(LevelOutcomeTest, TheLastLevelLeadsToTheLevelMenuAndNothingLiesBeyondIt) {
    GameData& data = LoadLevels(kLevels);
    const LevelOutcome last = Finish(data, 5, 1, 6);
    EXPECT_TRUE(last.lastOfGame);
    EXPECT_TRUE(last.packCompleted);
    EXPECT_FALSE(last.morePacks);
    const LevelNext next = AdvanceLevel(data);
    EXPECT_TRUE(next.toLevelMenu);
    // With two levels a pack, level 5 is pack 2, index 1. The menu opens there and currentLevel is
    // not moved on.
    EXPECT_EQ(next.menuAt.pack, 2);
    EXPECT_EQ(next.menuAt.index, 1);
    EXPECT_EQ(User().currentLevel, 5);

    // Past the end of the game: no puzzle is read and nothing is paid.
    ChangeUser([](UserData& u) {
        u.currentLevel = 6;
        u.highestLevel = 7;
    });
    const LevelOutcome beyond = DecideLevelOutcome(data, User());
    EXPECT_EQ(beyond.puzzle.words.Count(), 0);
    EXPECT_FALSE(beyond.firstPlay);
    EXPECT_EQ(beyond.reward, 0);
    EXPECT_TRUE(AdvanceLevel(data).toLevelMenu);

    // Back inside the game, the same call moves the player from level 2 to 3 without the menu.
    ChangeUser([](UserData& u) { u.currentLevel = 2; });
    EXPECT_FALSE(AdvanceLevel(data).toLevelMenu);
    EXPECT_EQ(User().currentLevel, 3);
}

TEST(LevelOutcome, RewardsShowRightAlignedOnThreeReels) {
    struct Case {
        int reward, digits[3], sizeClass, coins;
    };
    // The rewards lie on both sides of the first size limit: 49 is still class 0, 50 is class 1. A
    // short number is padded with zeros on the left, so 7 shows as 0, 0, 7.
    for (Case c : {Case{7, {0, 0, 7}, 0, 5}, Case{49, {0, 4, 9}, 0, 5}, Case{50, {0, 5, 0}, 1, 8},
                   Case{299, {2, 9, 9}, 1, 8}, Case{350, {3, 5, 0}, 2, 12}, Case{980, {9, 8, 0}, 2, 12}}) {
        int d[3];
        RewardDigits(c.reward, d);
        EXPECT_EQ(d[0], c.digits[0]) << c.reward;
        EXPECT_EQ(d[1], c.digits[1]) << c.reward;
        EXPECT_EQ(d[2], c.digits[2]) << c.reward;
        EXPECT_EQ(RewardSizeClass(c.reward), c.sizeClass) << c.reward;
        EXPECT_EQ(RewardCoinCount(c.reward), c.coins) << c.reward;
    }
}
