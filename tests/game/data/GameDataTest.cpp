/*
 * Checks how the content texts become shop items, words, levels, strings and rewards, and how the
 * queries answer at their edges. Tests build a ContentTexts, mostly through Words, and hand it to
 * Load, which reads it with the settings into the GameData singleton. The reference Load returns
 * is then queried. TearDown destroys both singletons, so a test never sees another's content.
 */
#include "game/data/GameData.h"

#include "core/system/RNG.h"
#include "game/data/GameStrings.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The reward list has an empty entry and stray spaces on purpose; it must read as 25, 30, 40. The
// bundle has no desc or value, so its description comes out empty.
constexpr wchar_t const* kSettings =
    L"<Settings><ShopItems><CoinPack id=\"a\" desc=\"Few\" value=\"250\"/>"
    L"<Bundle id=\"b\"/></ShopItems>"
    L"<ExtraWords><RewardPerFill> 25,,30 , 40 </RewardPerFill></ExtraWords></Settings>";

std::vector<std::wstring> Texts(QEL::Array<CString<wchar_t>> const& words) {
    std::vector<std::wstring> out;
    for (auto const& w : words)
        out.emplace_back(w.Str());
    return out;
}

class GameDataTest : public ::testing::Test {
protected:
    void TearDown() override {
        GameData::Destroy();
        GameStrings::Destroy();
    }
    // Loading twice in one test reads into the same object, which is how replacement is tested.
    // The reference is good until TearDown.
    GameData& Load(ContentTexts const& texts, wchar_t const* settings = kSettings) {
        GameData& data = *GameData::GetInstance();
        data.ReadContent(XMLParser(CString<wchar_t>(settings)), texts);
        return data;
    }
    static ContentTexts Words(wchar_t const* wordlist, wchar_t const* levels) {
        ContentTexts t;
        t.wordlist = wordlist;
        t.levels = levels;
        return t;
    }
};

TEST_F(GameDataTest, ReadsSettingsWordsAndStrings) {
    // Mixes both line endings, a blank line, outer spaces and a capital. Four words count, since
    // the blank line does not, and Cat is found as cat.
    ContentTexts texts = Words(L"Cat\r\n\r\n  dog \nx\nco-op\n", L"");
    // The doubled backslash puts a backslash and an n into the text, and the reader turns the pair
    // into a line feed. Spaces around a key and value are cut, and a third field is ignored.
    texts.strings = L"Two|first\\nsecond\n a | b | c \nLonely\nEmpty|\n";
    GameData& data = Load(texts);
    ASSERT_EQ(data.GetShopItemCount(), 2);
    EXPECT_TRUE(data.GetShopItem(0).desc == L"Few");
    EXPECT_EQ(data.GetShopItem(0).type, ShopItemData::kCoinPack);
    EXPECT_EQ(data.GetShopItem(0).value, 250);
    EXPECT_EQ(data.GetShopItem(1).type, ShopItemData::kOtherItem);
    EXPECT_TRUE(data.GetShopItem(1).desc == L"");
    // The index is clamped to the list: -3 gives the first reward and 99 the last. Index 1 gives
    // 30 because the empty entry takes no place.
    EXPECT_EQ(data.GetExtraReward(-3), 25);
    EXPECT_EQ(data.GetExtraReward(1), 30);
    EXPECT_EQ(data.GetExtraReward(99), 40);
    // The list keeps every line; the dictionary only what it can hold.
    EXPECT_EQ(data.GetWordCount(), 4);
    EXPECT_TRUE(data.FindWord(L"cat", false, nullptr));
    EXPECT_TRUE(data.FindWord(L"dog", false, nullptr));
    EXPECT_FALSE(data.FindWord(L"x", false, nullptr));
    EXPECT_FALSE(data.FindWord(L"co-op", false, nullptr));
    GameStrings& s = *GameStrings::GetInstance();
    EXPECT_TRUE(s.Get(L"Two") == L"first\nsecond");
    EXPECT_TRUE(s.Get(L"a") == L"b");
    EXPECT_EQ(s.Get(L"Lonely").Length(), 0);
    EXPECT_EQ(s.Get(L"Empty").Length(), 0);
}

TEST_F(GameDataTest, ReadingAgainReplacesWhatWasRead) {
    Load(Words(L"cat\n", L"cat\n"));
    GameData& data = Load(Words(L"dog\n", L"dog\n"));
    EXPECT_EQ(data.GetShopItemCount(), 2);
    // One word, not two: the second reading must clear the lists instead of adding to them.
    EXPECT_EQ(data.GetWordCount(), 1);
    EXPECT_EQ(data.GetPuzzleCount(), 1);
    EXPECT_TRUE(data.FindWord(L"dog", false, nullptr));
    EXPECT_FALSE(data.FindWord(L"cat", false, nullptr));
}

TEST_F(GameDataTest, WithoutASettingsRootNothingIsRead) {
    // The empty settings text has no root element, so even the words and levels passed beside it
    // are left unread, and rewards fall back to 0.
    GameData& data = Load(Words(L"cat\n", L"cat\n"), L"");
    EXPECT_EQ(data.GetWordCount(), 0);
    EXPECT_EQ(data.GetPuzzleCount(), 0);
    EXPECT_EQ(data.GetExtraReward(0), 0);
    EXPECT_EQ(data.GetLevelReward(0), 0);
}

TEST_F(GameDataTest, EmptyLinesStartPacksAndTheLastLineNeedsNoLineFeed) {
    // Blank lines at the top open no pack, and two in a row open just one. That leaves one level
    // in pack 0 and two in pack 1, with the final go read up to the end of the text.
    GameData& data = Load(Words(L"dog\ngod\ngood\ngo\n", L"\n\ndog,god\n\n\ngood, DOG\ngo"));
    ASSERT_EQ(data.GetPuzzleCount(), 3);
    struct Expected {
        int pack, index;
        std::vector<std::wstring> board;
    };
    const Expected expected[] = {{0, 0, {L"dog", L"god"}}, {1, 0, {L"good", L"dog"}}, {1, 1, {L"go"}}};
    for (int i = 0; i < 3; ++i) {
        PuzzleData const& p = data.GetPuzzle(i);
        EXPECT_EQ(p.pack, expected[i].pack) << i;
        EXPECT_EQ(p.index, expected[i].index) << i;
        for (size_t k = 0; k < expected[i].board.size(); ++k) {
            EXPECT_EQ(std::wstring(p.words[static_cast<int>(k)].text.Str()), expected[i].board[k]) << i;
            EXPECT_EQ(p.words[static_cast<int>(k)].type, WordType::Board);
        }
        // The letters are those of the level's first word in some order, so both sides are sorted
        // before they are compared.
        std::wstring sorted(p.letters.Str());
        std::wstring first(p.words[0].text.Str());
        std::sort(sorted.begin(), sorted.end());
        std::sort(first.begin(), first.end());
        EXPECT_EQ(sorted, first) << i;
    }
    // The last level of a pack carries the reward: level 0 is alone in its pack, and level 2
    // closes the second.
    EXPECT_TRUE(data.IsRewardLevel(0));
    EXPECT_FALSE(data.IsRewardLevel(1));
    EXPECT_TRUE(data.IsRewardLevel(2));
    // Level 3 lies just past the end and is placed at the start of a further pack, while a
    // negative level falls back to pack 0.
    EXPECT_EQ(data.GetPackLevel(3).pack, 2);
    EXPECT_EQ(data.GetPackLevel(3).index, 0);
    EXPECT_EQ(data.GetPackLevel(-5).pack, 0);
    EXPECT_EQ(data.GetPackLevel(2).index, 1);
}

TEST_F(GameDataTest, ListsWordsDepthFirstOnceEachAndSortsExtras) {
    GameData& data = Load(Words(L"cat\nact\nat\nta\ndog\n", L"cat\n"));
    QEL::Array<CString<wchar_t>> words;
    data.FindAllWords(L"tac", words, -1, 0);
    EXPECT_EQ(Texts(words), (std::vector<std::wstring>{L"ta", L"at", L"act", L"cat"}));
    // A length of -1 takes all lengths, and 3 only words of three letters. The array still holds
    // the four words from before, so the call must empty it first.
    data.FindAllWords(L"tac", words, 3, 0);
    EXPECT_EQ(Texts(words), (std::vector<std::wstring>{L"act", L"cat"}));
    // Either d can start dog, yet the word may be listed only once.
    data.FindAllWords(L"ddog", words, -1, 0);
    EXPECT_EQ(Texts(words), (std::vector<std::wstring>{L"dog"}));

    PuzzleData const& level = data.GetPuzzle(0);
    ASSERT_EQ(level.words.Count(), 4);
    // Word 0 is the board's cat. The dictionary adds the rest: act has the length of a board word
    // and is an extra, while at and ta are too short.
    for (int i = 1; i < 4; ++i) {
        const bool three = level.words[i].text.Length() == 3;
        EXPECT_EQ(level.words[i].type, three ? WordType::Extra : WordType::WrongLength) << i;
        EXPECT_FALSE(level.words[i].text == L"cat");
    }
}

TEST_F(GameDataTest, CoinTilesAndChallengesComeByLine) {
    ContentTexts texts = Words(L"cat\nact\nstone\n", L"cat,act\ncat\n");
    // The first line gives word 1 of level 0 three coins. The 4 further down must not slide up to
    // level 1, and lines beyond the two levels must do no harm.
    texts.levelstars = L"1\t3\r\n\r\n0 0\r\n0\t4\r\n5\t2\r\n";
    // The leading number is dropped, the words are split at spaces or tabs and put in lower case.
    texts.challenges = L"1 Stone\tnotes \n\n2 tones\n";
    GameData& data = Load(texts);
    EXPECT_EQ(data.GetPuzzle(0).words[1].coins, 3);
    EXPECT_EQ(data.GetPuzzle(0).words[0].coins, 0);
    EXPECT_EQ(data.GetPuzzle(1).words[0].coins, 0);
    QEL::Array<CString<wchar_t>> words;
    data.GetChallenge(0, words);
    EXPECT_EQ(Texts(words), (std::vector<std::wstring>{L"stone", L"notes"}));
    // words still holds stone and notes, so an index without a challenge has to clear the array.
    data.GetChallenge(2, words);
    EXPECT_TRUE(words.IsEmpty());
}

TEST_F(GameDataTest, TheRewardTableFavoursSmallValues) {
    GameData& data = Load(Words(L"", L""));
    QEL::Array<int> const& table = data.GetRewardTable();
    // A value's share of the entries is its chance in an even draw over the table: 0 has 9327 of
    // 65509, about 14 percent. Each of the next three counts is about 0.855 of the one before.
    ASSERT_EQ(table.Count(), 65509);
    int counts[51] = {};
    for (int v : table)
        ++counts[v];
    EXPECT_EQ(counts[0], 9327);
    EXPECT_EQ(counts[1], 7975);
    EXPECT_EQ(counts[2], 6818);
    EXPECT_EQ(counts[3], 5830);
    EXPECT_EQ(counts[48], 1);
    EXPECT_EQ(counts[50], 1);
    EXPECT_EQ(table.Last(), 50);
}

TEST_F(GameDataTest, PackRewardsStayInTheirRanges) {
    std::wstring levels;
    // Every pack has two levels, so pack p ends at level 2p + 1; pack 14 ends at level 29.
    for (int pack = 0; pack < 40; ++pack)
        levels += L"cat\ncat\n\n";
    GameData& data = Load(Words(L"cat\n", levels.c_str()));
    ASSERT_EQ(data.GetPuzzleCount(), 80);
    gRngPrize.SetKey(7);
    const uint32_t before = gRngPrize.GetGenerationCount();
    // Level 0 does not end its pack, so it pays nothing and must not draw either; a draw would
    // shift the prizes that follow.
    EXPECT_EQ(data.GetLevelReward(0), 0);
    EXPECT_EQ(gRngPrize.GetGenerationCount(), before);
    struct Range {
        int pack, low, high;
    };
    for (Range r : {Range{0, 50, 100}, Range{1, 300, 600}, Range{2, 15, 65}, Range{14, 500, 980}, Range{27, 50, 350},
                    Range{39, 300, 980}}) {
        // The rewards are random, so 200 draws a pack test the bounds. The fixed key above makes a
        // failure repeatable.
        for (int draw = 0; draw < 200; ++draw) {
            const int reward = data.GetLevelReward(2 * r.pack + 1);
            ASSERT_GE(reward, r.low) << r.pack;
            ASSERT_LE(reward, r.high) << r.pack;
        }
    }
}

TEST_F(GameDataTest, PotSizesAndTheChallengeCalendar) {
    GameData& data = Load(Words(L"", L""));
    // The pot grows by 5 a level, from 5 at level 0 to 25 at level 4, and stays there.
    for (int level = 0; level < 7; ++level)
        EXPECT_EQ(data.GetExtraWordMax(level), level < 5 ? 5 * (level + 1) : 25);
    const uint32_t start = GameData::GetDailyEpochStart();
    EXPECT_EQ(GameData::GetDailyDayIndex(start), 0);
    // One second before the start belongs to day -1. Unsigned subtraction would wrap here, and
    // division that rounds toward zero would give day 0.
    EXPECT_EQ(GameData::GetDailyDayIndex(start - 1), -1);
    EXPECT_EQ(GameData::GetDailyDayIndex(start + 86399), 0);
    // A day is 86400 seconds, so offset 86399 is the last second of day 0 and this one opens day
    // 1.
    EXPECT_EQ(GameData::GetDailyDayIndex(start + 86400), 1);
}

} // namespace
