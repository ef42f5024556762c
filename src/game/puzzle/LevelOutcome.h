// What finishing a level means for the player: whether it was the first completion, whether it finished its pack,
// what it pays and how the level-complete screen shows that, and where the game goes next.
//
//     LevelOutcome o = SettleLevelOutcome(data);  // once the puzzle screen has counted the play: a prize
//                                                 // is paid there and then (o.paid)
//     if (o.rewardPlay) ...                       // spin the reels up to o.reward
//     if (!o.paid) PayLevelReward(o.reward);      // the collect button
//     LevelNext next = AdvanceLevel(data);        // the next puzzle, or the level menu after the last one
//
// A current level past the last puzzle (the end of the game) reads no puzzle and pays nothing.
//
// Thread: main thread only. Failure: none; the rules are total.
#pragma once

#include "game/data/GameData.h"
#include "game/data/PuzzleData.h"
#include "game/save/SaveState.h"

struct LevelOutcome {
    int level = 0;              ///< the level just finished
    PuzzleData puzzle;          ///< a copy of it with its saved progress; empty past the last puzzle
    bool firstPlay = false;     ///< its first completion
    bool lastOfPack = false;    ///< the last level of its pack (or of the game)
    bool packCompleted = false; ///< this completion finished the pack
    bool rewardPlay = false;    ///< the first completion of a pack's last level: the reels show its reward
    bool morePacks = false;     ///< a pack was finished and another follows
    bool lastOfGame = false;    ///< no level follows
    int nextPack = -1;          ///< the next level's pack when this one ended its pack
    int reward = 0;             ///< coins paid, on the first completion of a pack only
    int sizeClass = 0;          ///< how grandly the reward is shown: 0, 1 or 2
    bool interstitialDue = false;
    char const* placement = ""; ///< the interstitial's placement when one is due
    bool paid = false;          ///< the reward is in the record already
};

/// Decides from the record after the puzzle screen has counted the completion (highestLevel raised, plays
/// counted). Draws the pack reward from gRngPrize on a pack's first completion.
LevelOutcome DecideLevelOutcome(GameData const& data, UserData const& user);

/// The same, and a reward play's reward paid into the record at once (`paid`), so that the prize the screen is
/// about to show is kept through a close or a kill before the player collects it.
LevelOutcome SettleLevelOutcome(GameData const& data);

/// 0 below 50 coins, 1 below 300, else 2.
int RewardSizeClass(int reward);
/// The coins that fly to the counter for a reward of each class.
int RewardCoinCount(int reward);
/// The digits the three reels stop at: the reward right-aligned, 0 where it has no digit.
void RewardDigits(int reward, int digits[3]);

/// Adds the reward to the record and saves; nothing for 0.
void PayLevelReward(int reward);

inline constexpr int kReviewReward = 100;

struct LevelNext {
    bool toLevelMenu = false;     ///< the game's last level was played
    GameData::PackLevel menuAt{}; ///< where the level menu opens then
};

/// After the level-complete screen: the current level moves on and is saved, or, after the last level, the
/// player is sent to the level menu at the last puzzle.
LevelNext AdvanceLevel(GameData const& data);
