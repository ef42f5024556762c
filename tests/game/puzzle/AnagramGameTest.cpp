#include "game/puzzle/AnagramGame.h"

#include "game/anim/AnimHelpers.h"
#include "game/data/GameData.h"
#include "game/data/GameStrings.h"
#include "game/save/PlayerRecord.h"
#include "game/save/PuzzleState.h"
#include "game/save/SaveState.h"
#include "platform/assets/Files.h"
#include "platform/java/ScriptedAnswers.h"
#include "render/ui/ViewArea.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

constexpr float kStep = 1.0f / 120;

// Three levels of one small wheel, played from the second (the first level of the game hides the buttons),
// by a player who has seen every lesson.
class AnagramGameTest : public testing::Test {
protected:
    void SetUp() override {
        Engine::Files::Get().SetWritablePath(m_dir.Path().string() + "/");
        gSaveState.Initialize();
        gPuzzleState.Initialize();
        gMinPos = {-288, -512, 0};
        gMaxPos = {288, 512, 0};
        ContentTexts texts;
        texts.wordlist = L"team\ntea\nmat\nmeat\nmate\ntame\neat\nate\nam\nat\nma\n";
        texts.levels = L"eat,at\nteam,tea,mat\nteam,tea,mat\n";
        texts.strings = L"SwipeLetters|Swipe\nExtraWordLength|Length\nAlreadyFound|Found\n";
        GameData::GetInstance()->ReadContent(XMLParser(CString<wchar_t>(L"<Settings/>")), texts);
        if (FirstLevel())
            return;
        UserData user = GetState().GetUserData();
        user.flagsB |= kEveryTutorialDone;
        user.currentLevel = user.highestLevel = 1;
        GetState().SetUserData(user);
        game.Open(&root);
        Steps(1);
    }
    virtual bool FirstLevel() const { return false; }
    void TearDown() override {
        game.Close();
        GameData::Destroy();
        GameStrings::Destroy();
    }
    void Steps(int n) {
        for (int i = 0; i < n; ++i) {
            root.SimulateAll(kStep);
            root.FrameAll();
        }
    }
    // The finger slides over the letters of `word` on the wheel and lifts.
    void Swipe(wchar_t const* word) {
        LetterGrid& grid = game.GetGrid();
        QEL::Array<bool> used;
        used.Push(false, grid.GetOrbCount());
        CString<wchar_t> w(word);
        for (int i = 0; i < w.Length(); ++i) {
            int slot = 0;
            while (slot < grid.GetOrbCount() && (used[slot] || grid.GetOrb(slot).letter != w[i]))
                ++slot;
            ASSERT_LT(slot, grid.GetOrbCount()) << "no free letter for " << static_cast<char>(w[i]);
            used[slot] = true;
            grid.Track(i == 0 ? InputMessage::TouchPressed : InputMessage::TouchMoved, grid.GetSlotPos(slot), true);
            Steps(2);
        }
        grid.Track(InputMessage::TouchReleased, grid.GetSlotPos(0), false);
        Steps(2);
    }
    int Find(wchar_t const* text, WordType type) const {
        PuzzleData const& p = game.GetPuzzle();
        for (int i = 0; i < p.words.Count(); ++i)
            if (p.words[i].text == text && p.words[i].type == type)
                return i;
        return -1;
    }
    UserData const& User() const { return GetState().GetUserData(); }

    TempDir m_dir;
    UIElement root;
    AnagramGame game;
};

TEST_F(AnagramGameTest, AcceptsBoardWordsAndRecordsThem) {
    ASSERT_EQ(game.GetGameState(), AnagramGame::Playing);
    Swipe(L"tea");
    const int tea = Find(L"tea", WordType::Board);
    ASSERT_GE(tea, 0);
    EXPECT_EQ(game.GetPuzzle().words[tea].state, kFoundThisPlay);
    EXPECT_EQ(GetPuzzleState().GetWordMastery(L"tea"), 1);
    EXPECT_GT(GetPuzzleState().GetLevel(1).words.Count(), 0); // the progress is saved
    EXPECT_EQ(game.GetStreak(), 1);

    Swipe(L"tea"); // again: the cards shake, the notice tells so, nothing is counted twice
    EXPECT_TRUE(game.GetNotice().IsOpen());
    EXPECT_EQ(GetPuzzleState().GetWordMastery(L"tea"), 1);
}

TEST_F(AnagramGameTest, MissesBreakTheStreakAndWrongLengthsSaySo) {
    Swipe(L"tea");
    Swipe(L"tme"); // not a word; three letters is a board length: no message
    EXPECT_EQ(game.GetStreak(), -1);
    EXPECT_FALSE(game.GetMessage().IsOpen());
    Swipe(L"am"); // a dictionary word, but no board word has two letters
    EXPECT_TRUE(game.GetMessage().IsOpen());
    EXPECT_EQ(game.GetStreak(), -1);
}

TEST_F(AnagramGameTest, ExtraWordsFillThePot) {
    const int before = User().potCount;
    Swipe(L"meat");
    EXPECT_EQ(User().potCount, before + 1);
    EXPECT_GE(Find(L"meat", WordType::Extra), 0);
    Swipe(L"meat"); // found before: the pot stays
    EXPECT_EQ(User().potCount, before + 1);
    EXPECT_TRUE(game.GetNotice().IsOpen());
}

TEST_F(AnagramGameTest, TwoSingleLettersInARowAskForASwipe) {
    Swipe(L"t");
    EXPECT_FALSE(game.GetMessage().IsOpen());
    Swipe(L"m");
    EXPECT_TRUE(game.GetMessage().IsOpen());
}

TEST_F(AnagramGameTest, AHintCostsCoinsAndItsLastLetterFindsTheWord) {
    UserData user = User();
    user.coins = 100;
    GetState().SetUserData(user);
    game.AddHint(false);
    EXPECT_EQ(User().coins, 0);
    const int tea = Find(L"tea", WordType::Board);
    EXPECT_EQ(game.GetPuzzle().words[tea].revealed, 1); // the shortest word takes the first hint
    // Then the words take turns by how little of them shows: mat, team, tea, mat, team, tea.
    for (int i = 0; i < 5; ++i)
        game.AddHint(true);
    EXPECT_EQ(game.GetPuzzle().words[tea].revealed, 2);
    game.AddHint(true);
    EXPECT_EQ(game.GetPuzzle().words[tea].state, kFoundThisPlay); // its last letter found the word
    EXPECT_EQ(game.GetPuzzle().freeHints, 6);
    EXPECT_EQ(User().coins, 0);
}

TEST_F(AnagramGameTest, AHintWithoutTheCoinsOffersTheShopInstead) {
    UserData user = User();
    user.coins = 99;
    GetState().SetUserData(user);
    GameButton& hint = game.GetHintButton();
    hint.GetLayout().size = {100, 100}; // no art here: give the button a size to press
    hint.Track(InputMessage::TouchPressed, hint.GetCentre(), true);
    hint.Track(InputMessage::TouchReleased, hint.GetCentre(), false);
    InputMessage release;
    release.type = InputMessage::TouchReleased;
    EXPECT_EQ(game.ProcessMessage(release), 1);
    EXPECT_EQ(User().coins, 99);
    for (PuzzleWord const& w : game.GetPuzzle().words)
        EXPECT_EQ(w.revealed, 0);
    Steps(1);
    EXPECT_EQ(game.GetTutorialShown(), kShopTutorialDone); // every time, seen before or not
}

TEST_F(AnagramGameTest, FindingEveryBoardWordCompletesAndMovesOn) {
    Swipe(L"tea");
    Swipe(L"mat");
    EXPECT_EQ(game.GetGameState(), AnagramGame::Playing);
    Swipe(L"t");
    Swipe(L"m");
    ASSERT_TRUE(game.GetMessage().IsOpen());
    Swipe(L"team");
    EXPECT_EQ(game.GetGameState(), AnagramGame::Complete);
    EXPECT_FALSE(game.GetMessage().IsOpen()); // the level-complete screen comes with nothing left over it
    EXPECT_EQ(User().highestLevel, 2);
    EXPECT_EQ(GetPuzzleState().GetLevel(1).plays, 1);
    LevelComplete& done = game.GetLevelComplete();
    for (int i = 0; i < 1200 && done.GetState() != LevelComplete::Content; ++i)
        Steps(1);
    Steps(120);
    InputMessage tap;
    tap.type = InputMessage::TouchPressed;
    done.ProcessMessage(tap); // a tap anywhere goes on
    for (int i = 0; i < 1200 && (User().currentLevel != 2 || game.GetGameState() != AnagramGame::Playing); ++i)
        Steps(1);
    EXPECT_EQ(User().currentLevel, 2);
    EXPECT_EQ(game.GetGameState(), AnagramGame::Playing);
}

TEST_F(AnagramGameTest, AShuffleTakesTheIdleHandAway) {
    for (int i = 0; i < 15 * 120 && !game.GetHand().IsOpen(); ++i)
        Steps(1);
    ASSERT_TRUE(game.GetHand().IsOpen()); // a beginner who stops is shown a word
    GameButton& shuffle = game.GetShuffleButton();
    shuffle.GetLayout().size = {100, 100}; // no art here: give the button a size to press
    shuffle.Track(InputMessage::TouchPressed, shuffle.GetCentre(), true);
    shuffle.Track(InputMessage::TouchReleased, shuffle.GetCentre(), false);
    InputMessage release;
    release.type = InputMessage::TouchReleased;
    EXPECT_EQ(game.ProcessMessage(release), 1);
    EXPECT_FALSE(game.GetHand().IsOpen()); // its slots no longer hold those letters
}

TEST_F(AnagramGameTest, AShakeRunsInThePuzzlesSteps) {
    ShakeScreen(3, 1, 0);
    Steps(12);
    const Vec3 shaking = GetShakeOffset();
    EXPECT_GT(std::abs(shaking.x) + std::abs(shaking.y), 0.0f);
    Steps(120);
    const Vec3 still = GetShakeOffset();
    EXPECT_EQ(still.x, 0.0f);
    EXPECT_EQ(still.y, 0.0f);
    gShakeTime = 10;
}

// A level starts with no hand shown yet; the free hints of a play left half-way come back with its progress, and a
// level never played has none of them.
TEST_F(AnagramGameTest, AStartForgetsTheHandAndKeepsTheSavedFreeHints) {
    game.AddHint(true);
    game.AddHint(true);
    ASSERT_EQ(game.GetPuzzle().freeHints, 2);
    gHandShown = true;
    game.Start();
    EXPECT_FALSE(gHandShown);
    EXPECT_EQ(game.GetPuzzle().freeHints, 2);
    UserData user = User();
    user.currentLevel = user.highestLevel = 2;
    GetState().SetUserData(user);
    game.Start();
    EXPECT_EQ(game.GetPuzzle().freeHints, 0);
}

// The hint lesson's demonstration: the bulb dips as if tapped, and each repeat uncovers a letter of another word on
// the lesson's own copy of the puzzle, while the real puzzle keeps every letter hidden.
TEST_F(AnagramGameTest, TheHintLessonBumpsTheBulbAndShowsEachWordInTurn) {
    UserData user = User();
    user.flagsB &= ~uint32_t(kHintTutorialDone);
    user.currentLevel = user.highestLevel = 2;
    GetState().SetUserData(user);
    game.Start();
    Tutorial& lesson = game.GetTutorial();
    for (int i = 0; i < 240 && lesson.GetDemo().GetState() != TutorialDemo::HintDemo; ++i)
        Steps(1);
    ASSERT_EQ(lesson.GetDemo().GetState(), TutorialDemo::HintDemo);
    std::vector<int> lit; // the board row of the hinted card at each repeat
    float deepest = 0;
    for (int i = 0; i < 3 * 240 && lit.size() < 3; ++i) {
        Steps(1);
        deepest = std::max(deepest, game.GetHintButton().GetPressOffset().y);
        Board& board = game.GetBoard();
        for (int row = 0; row < board.GetWordCount(); ++row)
            for (int col = 0; col < board.GetWord(row).Length(); ++col)
                if (board.GetCard(row, col).hinted && (lit.empty() || lit.back() != row))
                    lit.push_back(row);
    }
    ASSERT_EQ(lit.size(), 3u);
    EXPECT_NE(lit[0], lit[1]);
    EXPECT_NE(lit[1], lit[2]);
    EXPECT_NE(lit[0], lit[2]); // three words, each in turn
    EXPECT_GT(deepest, 5.0f);
    EXPECT_EQ(game.GetHintButton().GetGlowTime(), 1.0f); // a bump, not a glow
    for (PuzzleWord const& w : game.GetPuzzle().words)
        EXPECT_EQ(w.revealed, 0);
}

TEST_F(AnagramGameTest, PastTheLastPuzzleThereIsNothingToPlay) {
    UserData user = User();
    user.currentLevel = user.highestLevel = 3; // three levels in all
    GetState().SetUserData(user);
    game.Start();
    Steps(10);
    EXPECT_EQ(game.GetGameState(), AnagramGame::Complete);
    EXPECT_FALSE(game.GetGrid().IsOpen());
}

// A new player on the first level of the game: the swipe lesson in its two steps.
class FirstLessonTest : public AnagramGameTest {
protected:
    bool FirstLevel() const override { return true; }
    void SetUp() override {
        Java::SetNativeBackend(&m_java);
        AnagramGameTest::SetUp();
    }
    void TearDown() override {
        AnagramGameTest::TearDown();
        Java::SetNativeBackend(nullptr);
    }
    // The parameters the named event was last logged with.
    std::string ParamsOf(char const* name) const {
        std::string params;
        for (auto const& call : m_java.CallsOf("Analytics_LogEvent"))
            if (call.args[0].text == name)
                params = call.args[1].text;
        return params;
    }
    Java::ScriptedAnswers m_java;
};

TEST_F(FirstLessonTest, TeachesTheSwipeInTwoSteps) {
    game.Open(&root);
    Steps(1);
    EXPECT_EQ(game.GetTutorialPending(), kBasicTutorialDone);
    EXPECT_EQ(root.GetInputFocus(), &game.GetTutorial());   // nothing is swiped before the popup
    EXPECT_FALSE(game.GetBoard().GetCard(0, 0).IsActive()); // "eat" stays hidden at first
    Steps(70);
    EXPECT_TRUE(game.GetTutorial().IsOpen());
    EXPECT_EQ(game.GetTutorialShown(), kBasicTutorialDone);
    Swipe(L"eat"); // only the two-letter word counts in the first step
    EXPECT_NE(game.GetPuzzle().words[Find(L"eat", WordType::Board)].state, kFoundThisPlay);
    Swipe(L"at");
    EXPECT_EQ(game.GetPuzzle().words[Find(L"at", WordType::Board)].state, kFoundThisPlay);
    Steps(90);
    EXPECT_TRUE(game.GetBoard().GetCard(0, 0).IsActive()); // the second step shows the other word
    EXPECT_EQ(game.GetGameState(), AnagramGame::Playing);
    Swipe(L"eat");
    Steps(2);
    EXPECT_TRUE(IsSeen(kBasicTutorialDone));
    Steps(120);
    EXPECT_EQ(game.GetTutorialShown(), 0u);
    EXPECT_EQ(game.GetGameState(), AnagramGame::Complete);
    // Whether the hand showed goes out as a number, like every flag of the analytics stream.
    const std::string params = ParamsOf("TutorialBasic");
    EXPECT_NE(params.find("HandShown\t0\t"), std::string::npos) << params;
}

} // namespace
