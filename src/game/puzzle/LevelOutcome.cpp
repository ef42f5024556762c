/*
 * Works out what a finished level brings, pays its coins and moves the player on.
 * DecideLevelOutcome derives the flags from the level index, the pack table and the record,
 * SettleLevelOutcome adds the payment, and AdvanceLevel steps currentLevel. The rules compare
 * highestLevel with currentLevel + 1, so the decision must come before AdvanceLevel.
 */
#include "game/puzzle/LevelOutcome.h"

#include "core/text/CString.h"
#include "game/save/PlayerRecord.h"
#include "game/save/PuzzleState.h"

namespace {

constexpr int kSmallReward = 50;
constexpr int kMediumReward = 300;
constexpr int kReels = 3;

} // namespace

LevelOutcome DecideLevelOutcome(GameData const& data, UserData const& user) {
    LevelOutcome o;
    const int c = user.currentLevel;
    const int h = user.highestLevel;
    const int count = data.GetPuzzleCount();
    o.level = c;
    const bool inList = c >= 0 && c < count;
    if (inList) {
        o.puzzle = data.GetPuzzle(c);
        // The saved progress goes into the copy here; firstPlay below reads its plays, so this
        // must come first.
        GetPuzzleState().LoadPuzzle(c, o.puzzle);
    }
    o.firstPlay = o.puzzle.plays == 1;
    const int pack = data.GetPackLevel(c).pack;
    const int following = data.GetPackLevel(c + 1).pack;
    o.lastOfPack = pack < following;
    // With c = 9, h = 10 means the player has just reached this point; h = 15 means the pack was
    // passed before.
    o.packCompleted = o.firstPlay && o.lastOfPack && h == c + 1;
    o.rewardPlay = o.firstPlay && data.IsRewardLevel(c);
    o.morePacks = o.packCompleted && c < count - 1;
    o.lastOfGame = c + 1 == count;
    o.nextPack = o.lastOfPack ? following : -1;
    o.reward = inList && h == c + 1 ? data.GetLevelReward(c) : 0;
    o.sizeClass = RewardSizeClass(o.reward);
    // Replays always take an advert; first plays only on every other level, and never in the first pack.
    const GameData::PackLevel at = data.GetPackLevel(c);
    o.interstitialDue = !o.firstPlay || (at.pack != 0 && at.index % 2 == 1);
    if (o.interstitialDue)
        o.placement = o.firstPlay ? "interstitial-game" : "interstitial-replay";
    return o;
}

// Keep the returned outcome rather than deciding again: a second decision can draw a different
// reward from the one paid.
LevelOutcome SettleLevelOutcome(GameData const& data) {
    LevelOutcome o = DecideLevelOutcome(data, GetState().GetUserData());
    if (o.rewardPlay) {
        PayLevelReward(o.reward);
        o.paid = true;
    }
    return o;
}

int RewardSizeClass(int reward) {
    if (reward < kSmallReward)
        return 0;
    return reward < kMediumReward ? 1 : 2;
}

int RewardCoinCount(int reward) {
    static constexpr int kCoins[] = {5, 8, 12};
    return kCoins[RewardSizeClass(reward)];
}

void RewardDigits(int reward, int digits[3]) {
    CString<char> text;
    text.Format("%d", reward);
    const int len = text.Length();
    for (int j = 0; j < kReels; ++j) {
        // Reward 75 has len 2, so at runs -1, 0, 1 and the digits are 0, 7, 5. Above 999 only the
        // last three digits show.
        const int at = len + j - kReels;
        digits[j] = at < 0 ? 0 : text[at] - '0';
    }
}

void PayLevelReward(int reward) {
    if (reward == 0)
        return;
    ChangeUser([reward](UserData& user) { user.coins += reward; });
}

LevelNext AdvanceLevel(GameData const& data) {
    LevelNext next;
    const int count = data.GetPuzzleCount();
    // With 100 puzzles, level 99 gives 100 >= 100: the menu opens and currentLevel stays as it is.
    if (GetState().GetUserData().currentLevel + 1 >= count) {
        next.toLevelMenu = true;
        next.menuAt = data.GetPackLevel(count - 1);
        return next;
    }
    ChangeUser([](UserData& user) { user.currentLevel = int16_t(user.currentLevel + 1); });
    return next;
}
