/*
 * Exercises the challenge's scoring rules, its wheel geometry and the round logic with no screen
 * involved. The fixture reads a small word list and two challenge lines into the GameData
 * singleton before each test and destroys it afterwards, so content never leaks between tests.
 * Start takes a line index, a round index within that line, a seed for the letter order and a
 * saved puzzle, and returns false when the content can't supply the round. The tests then feed
 * words to Judge, or read back which parts of the saved puzzle were kept.
 */
#include "shell/challenge/ChallengeRound.h"

#include "game/data/ChallengeRules.h"
#include "game/data/GameData.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace {

class ChallengeRoundTest : public ::testing::Test {
protected:
    void SetUp() override {
        ContentTexts texts;
        // The list includes the two-letter word an, so a real word that is too short can be told
        // apart from plen, which is no word.
        texts.wordlist = L"lane\nlean\nplane\npanel\npale\npeal\nleap\nplan\nape\npea\nnap\npan\nale\nlap\npal\nan\n";
        texts.challenges = L"1 plane moths anger blade tiger\n2 stone\n";
        data().ReadContent(XMLParser(CString<wchar_t>(L"<Settings/>")), texts);
    }
    void TearDown() override { GameData::Destroy(); }
    static GameData& data() { return *GameData::GetInstance(); }
    // The letters come in an order that depends on the seed, so tests compare them sorted.
    static std::wstring Sorted(CString<wchar_t> const& s) {
        std::wstring w(s.Str());
        std::sort(w.begin(), w.end());
        return w;
    }
};

TEST(ChallengeRules, PointsRiseByLetterAndTargetsByRound) {
    struct Case {
        // From three letters on, the points are 25 * (length - 2), so 8 letters give 150. Two
        // letters are the exception with 10, and shorter words give nothing.
        int length, points;
    } const cases[] = {{0, 0}, {1, 0}, {2, 10}, {3, 25}, {4, 50}, {8, 150}, {9, 175}, {10, 200}, {12, 250}};
    for (Case const& c : cases)
        EXPECT_EQ(ChallengeRules::Points(c.length), c.points) << c.length;
    EXPECT_EQ(ChallengeRules::Target(0), 95);
    EXPECT_EQ(ChallengeRules::Target(4), 400);
    EXPECT_EQ(ChallengeRules::MinimumLength(5), 3);
    EXPECT_EQ(ChallengeRules::MinimumLength(6), 4);
    EXPECT_EQ(ChallengeRules::MinimumLength(7), 4);
}

TEST(ChallengeWheel, SizeFollowsTheLetters) {
    const ChallengeWheel five = ChallengeWheel::For(5);
    const ChallengeWheel six = ChallengeWheel::For(6);
    EXPECT_EQ(five.radius, 160);
    EXPECT_EQ(six.radius, 180);
    EXPECT_GT(five.drop, 0);
    EXPECT_EQ(six.drop, 0);
    // A chord narrower than the letters pulls the ring in by half of it.
    EXPECT_FLOAT_EQ(six.InnerRadius(500), six.spacing - six.chord / 4);
    EXPECT_FLOAT_EQ(six.InnerRadius(40), six.spacing - 24);
}

TEST_F(ChallengeRoundTest, JudgesAndScoresUpToTheTarget) {
    ChallengeRound round;
    ASSERT_TRUE(round.Start(data(), 0, 0, 7, PuzzleData()));
    EXPECT_EQ(Sorted(round.GetLetters()), L"aelnp");
    EXPECT_EQ(round.GetMinimum(), 3);
    EXPECT_EQ(round.GetTarget(), 95);
    EXPECT_TRUE(round.IsFresh());
    using V = ChallengeRound::Verdict;
    struct Step {
        wchar_t const* word;
        V verdict;
        int score;
    } const steps[] =
        {
            {L"p", V::Cancel, 0},      {L"plen", V::NotAWord, 0},      {L"an", V::TooShort, 0},
            {L"lean", V::NewWord, 50}, {L"lean", V::AlreadyFound, 50}, {L"ape", V::NewWord, 75},
            {L"pale", V::NewWord, 95}, // 125 is capped at the target
        };
    // The steps share one round, so their order matters: lean brings 50, its repeat nothing, ape
    // adds 25, and pale would add 50 more.
    for (Step const& s : steps) {
        EXPECT_EQ(round.Judge(s.word), s.verdict) << std::wstring(s.word);
        EXPECT_EQ(round.GetScore(), s.score) << std::wstring(s.word);
    }
    EXPECT_TRUE(round.IsWon());
    // Only lean, ape and pale are stored; rejected and repeated words leave no entry.
    EXPECT_EQ(round.GetPuzzle().words.Count(), 3);
    // plays holds the index of the day that was started, which is how a later Start tells whether
    // a save belongs to it.
    EXPECT_EQ(round.GetPuzzle().plays, 0);
}

TEST_F(ChallengeRoundTest, TheOrderIsThePlayersOwnButStaysForTheDay) {
    ChallengeRound a, b, c;
    ASSERT_TRUE(a.Start(data(), 0, 0, 1, PuzzleData()));
    ASSERT_TRUE(b.Start(data(), 0, 0, 1, PuzzleData()));
    EXPECT_TRUE(a.GetLetters() == b.GetLetters());
    int differ = 0;
    for (uint32_t seed = 2; seed < 12; ++seed) {
        ASSERT_TRUE(c.Start(data(), 0, 0, seed, PuzzleData()));
        differ += c.GetLetters() == a.GetLetters() ? 0 : 1;
    }
    // Another seed may give the same order by chance, so only half of the ten seeds have to
    // differ.
    EXPECT_GE(differ, 5);
}

TEST_F(ChallengeRoundTest, ResumesItsOwnDayAndDiscardsWhatDoesNotBelong) {
    PuzzleData saved;
    saved.plays = 0;
    PuzzleWord found(L"plane", WordType::Board);
    found.state = kFoundThisPlay;
    saved.words.Push(found);
    found.text = L"stone"; // not from these letters
    saved.words.Push(found);
    PuzzleWord hinted(L"leap", WordType::Board);
    hinted.revealed = 200; // more than the word has
    saved.words.Push(hinted);
    ChallengeRound round;
    ASSERT_TRUE(round.Start(data(), 0, 0, 3, saved));
    ASSERT_EQ(round.GetPuzzle().words.Count(), 2);
    // The score is worked out again from the words: plane, found, has five letters and gives 75,
    // while leap is only hinted and gives nothing.
    EXPECT_EQ(round.GetScore(), 75);
    EXPECT_EQ(round.GetPuzzle().words[1].revealed, 4);
    // A hint for a word that already has an entry joins that entry and doesn't take back letters
    // already revealed.
    round.AddHint(PuzzleWord(L"leap", WordType::Board));
    EXPECT_EQ(round.GetPuzzle().words[1].revealed, 4);
    PuzzleWord first(L"pan", WordType::Board);
    first.revealed = 1;
    round.AddHint(first);
    EXPECT_EQ(round.GetPuzzle().words.Count(), 3);
    EXPECT_EQ(round.GetPuzzle().words[2].revealed, 1);

    saved.plays = 9; // a slot left from another day
    // Starting again on the used round also clears the words and score it had resumed.
    ASSERT_TRUE(round.Start(data(), 0, 0, 3, saved));
    EXPECT_TRUE(round.IsFresh());
    EXPECT_EQ(round.GetScore(), 0);
}

TEST_F(ChallengeRoundTest, RefusesDaysWithoutAWholeLine) {
    ChallengeRound round;
    EXPECT_FALSE(round.Start(data(), 1, 0, 0, PuzzleData())); // one word for five rounds
    EXPECT_FALSE(round.Start(data(), 2, 0, 0, PuzzleData())); // past the last line
    EXPECT_FALSE(round.Start(data(), 0, 5, 0, PuzzleData()));
    // The refusals above leave the object usable; 4 is the last round, whose word is tiger.
    ASSERT_TRUE(round.Start(data(), 0, 4, 0, PuzzleData()));
    EXPECT_EQ(Sorted(round.GetLetters()), L"egirt");
    EXPECT_EQ(round.GetTarget(), 400);
}

} // namespace
