// A new player's first hour, by touch alone on the shipped pack: every lesson of the game as its level or its
// moment comes, each coach popup answered the way it asks, the first chapter's prize, and a restart on the way.
// The coins are followed step by step against the rules, and the first-time analytics events against their order.
#include "core/services/Social.h"
#include "game/puzzle/AnagramGame.h"
#include "game/puzzle/TutorialPlan.h"
#include "game/save/PlayerRecord.h"
#include "game/save/SaveState.h"
#include "game/theme/Screens.h"
#include "game/topbar/ShopUI.h"
#include "game/topbar/TopUI.h"
#include "render/ui/UIPlace.h"
#include "shell/menus/DailyPrizeRules.h"
#include "shell/menus/MainMenu.h"
#include "support/GameSteps.h"
#include "support/Player.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

namespace {

constexpr int kHintPrice = 100;
constexpr int kCoinTile = 5;
constexpr double kPopupSeconds = 3;

AnagramGame& Game() {
    return *static_cast<AnagramGame*>(UI::pGame);
}

UserData const& User() {
    return GetState().GetUserData();
}

// The coin tiles still on the board.
int CoinTiles() {
    Board& board = Game().GetBoard();
    std::set<BoardCard const*> cards;
    for (int row = 0; row < board.GetWordCount(); ++row)
        for (int col = 0; col < board.GetWord(row).Length(); ++col)
            if (board.GetCard(row, col).coin)
                cards.insert(&board.GetCard(row, col));
    return static_cast<int>(cards.size());
}

bool LessonOpen(Player& player, TutorialKind kind) {
    return player.WaitUntil([&] { return Game().GetTutorial().IsOpen() && Game().GetTutorial().GetKind() == kind; },
                            kPopupSeconds);
}

// A popup takes no press until it has been up a while.
bool Dismissible(Player& player) {
    return player.WaitUntil([] { return Game().GetTutorial().GetDemo().CanDismiss(); }, kPopupSeconds);
}

bool LessonGone(Player& player) {
    return player.WaitUntil([] { return !Game().GetTutorial().IsOpen(); }, kPopupSeconds);
}

void OpenPuzzle(Player& player) {
    ASSERT_TRUE(GameSteps::ReachMainMenu(player));
    player.Tap(GameSteps::CentreOf(static_cast<MainMenu*>(UI::pMainMenu)->GetMenuButton(0).GetLayout()));
    ASSERT_TRUE(player.WaitUntil([] { return UI::pGame->IsOpen(); }, 2));
}

// Follows the coins through a journey: every change must be one the rules explain.
class Journey : public ::testing::Test {
protected:
    // Swipes the rest of the level, checking that each word pays exactly its coin tiles.
    void Solve() {
        int tiles = CoinTiles();
        bool prizeDue = (User().flagsA & kDailyPrizeDue) != 0;
        const bool solved = GameSteps::SolveBySwiping(m_player, Game(), [&](int) {
            const int now = Game().GetGameState() == AnagramGame::Playing ? CoinTiles() : 0;
            m_coins += kCoinTile * (tiles - now);
            tiles = now;
            // The daily prize opens over the puzzle once the player is far enough, and is collected.
            if (prizeDue && (User().flagsA & kDailyPrizeDue) == 0) {
                m_coins += gDailyPrizeValue[DailyPrizeDay(GetState().GetStatData().consecutiveDays)];
                prizeDue = false;
                ++m_dailyPrizes;
            }
            // A chapter's prize is paid the moment its last word is found, before its screen shows it.
            if (Game().GetGameState() == AnagramGame::Complete && Game().GetLevelComplete().GetOutcome().paid)
                m_coins += Game().GetLevelComplete().GetOutcome().reward;
            EXPECT_EQ(User().coins, m_coins);
        });
        ASSERT_TRUE(solved);
        m_coins = User().coins; // the completed board's tiles were counted word by word above
    }
    // Through the level-complete screen; a chapter's end shows its prize, already paid, and the collect button
    // throws it into the count.
    void Leave() {
        LevelComplete& complete = Game().GetLevelComplete();
        ASSERT_TRUE(m_player.WaitUntil([&] { return complete.IsOpen(); }, 6));
        const bool prize = complete.GetOutcome().rewardPlay;
        const int reward = complete.GetOutcome().reward;
        ASSERT_TRUE(GameSteps::LeaveLevelComplete(m_player, Game()));
        if (prize) {
            EXPECT_GT(reward, 0);
            EXPECT_TRUE(complete.GetOutcome().paid);
            ++m_prizes;
        }
        EXPECT_EQ(User().coins, m_coins);
    }
    void StartLevel(int level) {
        ASSERT_TRUE(m_player.WaitUntil([] { return Game().GetGameState() == AnagramGame::Playing; }, 8));
        ASSERT_EQ(User().currentLevel, level);
        EXPECT_EQ(User().coins, m_coins);
    }
    // A hint bought with coins: one more letter uncovered, its price paid and a coin tile it uncovers paid back.
    void BuyHint() {
        const int tiles = CoinTiles();
        m_player.Tap(Game().GetHintButton().GetCentre());
        m_coins += -kHintPrice + kCoinTile * (tiles - CoinTiles());
        EXPECT_EQ(User().coins, m_coins);
    }

    Player m_player;
    int m_coins = UserData::kStartCoins;
    int m_prizes = 0;
    int m_dailyPrizes = 0;
    std::vector<std::string> m_events; // of the game before the restart
};

TEST_F(Journey, ANewPlayerIsTaughtEveryLessonAndCollectsTheFirstChaptersPrize) {
    OpenPuzzle(m_player);
    const int hintLevel = GameSteps::LevelAt(0, 2);
    const int starLevel = GameSteps::LevelAt(0, 4);
    const int shuffleLevel = GameSteps::LevelAt(2, 0);
    const int askLevel = GameSteps::LevelAt(3, 2);
    const int firstPrize = GameSteps::LastOfPack(0);
    ASSERT_LT(starLevel, firstPrize);
    ASSERT_LT(firstPrize, shuffleLevel);
    bool extraTaught = false;
    int extraLevel = -1;
    bool shopTaught = false;
    bool restarted = false;

    for (int level = 0; level <= askLevel; ++level) {
        SCOPED_TRACE(level);
        StartLevel(level);
        if (level == 0) {
            // The swipe lesson: it opens by itself and closes once its words are found.
            ASSERT_TRUE(LessonOpen(m_player, TutorialKind::Input));
        } else if (level == hintLevel) {
            // The hint lesson points at the hint button; the first hint is free, and the lesson says so beside
            // the button's price.
            ASSERT_TRUE(LessonOpen(m_player, TutorialKind::Hint));
            EXPECT_GE(Game().GetTutorial().GetBox().GetTitle().GetText().IndexOf(0, L"free"), 0);
            EXPECT_TRUE(Game().GetHintButton().IsShownFree()); // and so does the bulb's tag
            ASSERT_TRUE(Dismissible(m_player));
            const int tiles = CoinTiles();
            m_player.Tap(Game().GetHintButton().GetCentre());
            m_coins += kCoinTile * (tiles - CoinTiles());
            EXPECT_EQ(User().coins, m_coins);
            EXPECT_TRUE(LessonGone(m_player));
            EXPECT_TRUE(m_player.WaitUntil([] { return !Game().GetHintButton().IsShownFree(); }, 1));
            int revealed = 0;
            for (PuzzleWord const& w : Game().GetPuzzle().words)
                revealed += w.revealed;
            EXPECT_EQ(revealed, 1);
        } else if (level == starLevel) {
            // The coin tiles are shown on the board; a press anywhere closes the popup.
            ASSERT_TRUE(LessonOpen(m_player, TutorialKind::Star));
            EXPECT_GT(CoinTiles(), 0);
            ASSERT_TRUE(Dismissible(m_player));
            m_player.Tap({0, 0, 0});
            EXPECT_TRUE(LessonGone(m_player));
        } else if (level == shuffleLevel) {
            ASSERT_TRUE(LessonOpen(m_player, TutorialKind::Shuffle));
            ASSERT_TRUE(Dismissible(m_player));
            const CString<wchar_t> before = Game().GetGrid().GetSeedWord();
            m_player.Tap(Game().GetShuffleButton().GetCentre());
            EXPECT_FALSE(Game().GetGrid().GetSeedWord() == before);
            EXPECT_TRUE(LessonGone(m_player));
        } else if (level == askLevel) {
            ASSERT_TRUE(LessonOpen(m_player, TutorialKind::Ask));
            ASSERT_TRUE(Dismissible(m_player));
            m_player.Tap(Game().GetAskButton().GetCentre());
            Social::Answer(Social::ShareRequest, Social::Code::Success);
            EXPECT_TRUE(LessonGone(m_player));
        }

        // The first extra word the player finds stops the game for its lesson.
        if (!extraTaught && level > 0) {
            PuzzleData const& puzzle = Game().GetPuzzle();
            for (PuzzleWord const& w : puzzle.words) {
                if (w.type != WordType::Extra || extraTaught)
                    continue;
                const int pot = User().potCount;
                ASSERT_TRUE(GameSteps::SpellOnWheel(m_player, Game(), w.text));
                ASSERT_TRUE(LessonOpen(m_player, TutorialKind::Extra));
                EXPECT_EQ(User().potCount, pot + 1);
                ASSERT_TRUE(Dismissible(m_player));
                m_player.Tap({0, 0, 0});
                EXPECT_TRUE(LessonGone(m_player));
                extraTaught = true;
                extraLevel = level;
            }
        }

        // Once the first chapter is over the player spends the coins on hints until the hint button asks for
        // more than there are: the shop lesson points at the coins, and the shop opens from there.
        if (!shopTaught && level == firstPrize + 1) {
            while (User().coins >= kHintPrice && Game().GetGameState() == AnagramGame::Playing) {
                BuyHint();
                m_player.Wait(0.3);
            }
            if (Game().GetGameState() == AnagramGame::Playing) {
                m_player.Tap(Game().GetHintButton().GetCentre());
                EXPECT_EQ(User().coins, m_coins);
                ASSERT_TRUE(LessonOpen(m_player, TutorialKind::Shop));
                ASSERT_TRUE(Dismissible(m_player));
                m_player.Tap(GameSteps::CentreOf(UI::pTop->CoinBox()));
                ASSERT_TRUE(m_player.WaitUntil([] { return UI::pShop->IsOpen(); }, 2));
                EXPECT_TRUE(LessonGone(m_player));
                m_player.Wait(1);
                m_player.Tap(GameSteps::CentreOf(UI::pShop->GetCloseButton().GetLayout()));
                ASSERT_TRUE(m_player.WaitUntil([] { return !UI::pShop->IsOpen(); }, 2));
                EXPECT_EQ(User().coins, m_coins);
                shopTaught = true;
            }
        }

        // In the middle of the level after the first prize the game is ended and started again: the level, its
        // found words, the coins and the lessons seen are all kept.
        if (!restarted && level == firstPrize + 1 && Game().GetGameState() == AnagramGame::Playing) {
            const UserData before = User();
            std::vector<int> states;
            for (PuzzleWord const& w : Game().GetPuzzle().words)
                states.push_back(w.state);
            m_events = GameSteps::Events(m_player); // the record of calls starts again with the game
            m_player.Restart();
            OpenPuzzle(m_player);
            StartLevel(level);
            EXPECT_EQ(User().highestLevel, before.highestLevel);
            EXPECT_EQ(User().flagsB & before.flagsB, before.flagsB);
            std::vector<int> after;
            for (PuzzleWord const& w : Game().GetPuzzle().words)
                after.push_back(w.state);
            EXPECT_EQ(after, states);
            restarted = true;
        }

        Solve();
        Leave();
    }

    EXPECT_TRUE(extraTaught);
    EXPECT_TRUE(shopTaught);
    EXPECT_TRUE(restarted);
    EXPECT_GE(m_prizes, 1);
    for (TutorialKind kind : {TutorialKind::Input, TutorialKind::Hint, TutorialKind::Star, TutorialKind::Shuffle,
                              TutorialKind::Ask, TutorialKind::Extra, TutorialKind::Shop})
        EXPECT_NE(User().flagsB & SeenBit(kind), 0u) << int(kind);

    std::vector<std::string> events = m_events;
    for (std::string const& e : GameSteps::Events(m_player))
        events.push_back(e);
    // The events sent once in a player's life, in the order this player met them.
    std::vector<std::string> firsts;
    for (std::string const& e : events)
        if (e.rfind("Tutorial", 0) == 0 || (e.size() > 5 && e.compare(e.size() - 5, 5, "First") == 0))
            firsts.push_back(e);
    // By level, and within a level its own lesson first, then the extra word's, then the shop's. Which level
    // first holds an extra word depends on the levels' words.
    struct Met {
        int level;
        int order;
        std::vector<std::string> events;
    };
    std::vector<Met> met = {{0, 0, {"SessionStart_First", "TitlePlayFirst", "TutorialBasic"}},
                            {hintLevel, 0, {"HintFirst", "TutorialHint"}},
                            {starLevel, 0, {"TutorialCoinTiles"}},
                            {shuffleLevel, 0, {"ShuffleFirst", "TutorialShuffle"}},
                            {askLevel, 0, {"AskFriendFirst", "TutorialAskFriend"}},
                            {extraLevel, 1, {"TutorialExtraWord"}},
                            {firstPrize + 1, 2, {"ShopOpened_First"}}};
    std::stable_sort(met.begin(), met.end(), [](Met const& a, Met const& b) {
        return a.level != b.level ? a.level < b.level : a.order < b.order;
    });
    std::vector<std::string> expected;
    for (Met const& m : met)
        expected.insert(expected.end(), m.events.begin(), m.events.end());
    EXPECT_EQ(firsts, expected);
    EXPECT_EQ(std::count(events.begin(), events.end(), "LevelReward"), m_prizes);
    EXPECT_EQ(std::count(events.begin(), events.end(), "DailyPrize"), m_dailyPrizes);
}

} // namespace
