// The content the game ships with, read as the game reads it, held to the rules that make the game fair.
#include "game/data/GameData.h"
#include "game/data/GameStrings.h"
#include "support/ShippedText.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>

namespace {

// Gives words made of the same letters one common key: "tac" and "cat" both become "act". The sets
// and maps below use it to see anagrams as repeats.
std::wstring Sorted(CString<wchar_t> const& word) {
    std::wstring s(word.Str());
    std::sort(s.begin(), s.end());
    return s;
}

// The content is read once and shared by every test of the suite, so a test may only read it; a
// change would show in the tests that run after it.
class ShippedContent : public ::testing::Test {
protected:
    // Runs once before the first test of the suite. It is static, so the content lives in the
    // game's singletons and not in members of the fixture.
    static void SetUpTestSuite() {
        GameData::GetInstance()->ReadContent(XMLParser(ShippedText("xml_settings.xml")), ShippedTexts());
    }
    // Both singletons go, because reading the content fills the strings as well as the game data;
    // otherwise the shipped texts would stay for other suites in the same process.
    static void TearDownTestSuite() {
        GameData::Destroy();
        GameStrings::Destroy();
    }
    static GameData& Data() { return *GameData::GetInstance(); }
};

TEST_F(ShippedContent, SettingsSellSixPacksAndPotRewardsRise) {
    // An ASSERT, since the loop below reads items 0 to 5 and must not run on a shorter shop.
    ASSERT_EQ(Data().GetShopItemCount(), 6);
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(Data().GetShopItem(i).type, 0);
        // The first item is compared with 0 and each later one with the item before it, so the
        // values must be positive and strictly rising; two packs of equal value fail.
        EXPECT_GT(Data().GetShopItem(i).value, i > 0 ? Data().GetShopItem(i - 1).value : 0);
    }
    // Starts at 1 because each reward is compared with the one below it; this covers levels 0 to
    // 7.
    for (int level = 1; level < 8; ++level)
        EXPECT_GT(Data().GetExtraReward(level), Data().GetExtraReward(level - 1));
}

TEST_F(ShippedContent, LevelsClimbInAboutFortyChapters) {
    GameData& data = Data();
    ASSERT_GE(data.GetPuzzleCount(), 500);
    // Packs count from 0, so a last puzzle in pack 39 means forty chapters.
    EXPECT_EQ(data.GetPuzzle(data.GetPuzzleCount() - 1).pack, 39);
    std::map<int, int> packSizes;
    for (int i = 0; i < data.GetPuzzleCount(); ++i) {
        PuzzleData const& p = data.GetPuzzle(i);
        // A pack met for the first time starts at 0 in the map, so this counts the levels of each
        // pack. A pack without levels reads as 0 below and fails its minimum.
        ++packSizes[p.pack];
        EXPECT_LE(p.letters.Length(), 7) << i + 1;
        // No saved play is loaded here, so the remaining board words are all board words of the
        // level: at most 16 may have to fit. The number printed on failure counts levels from 1.
        EXPECT_LE(data.GetPuzzle(i).GetRemaining(WordType::Board, true), 16) << i + 1;
    }
    EXPECT_GE(packSizes[0], 5);
    EXPECT_GE(packSizes[3], 3);
    // Only the two ends of the climb are held: three letters on the first wheel and at least six
    // on the last. The levels between them are bound only by the limit of seven.
    EXPECT_EQ(data.GetPuzzle(0).letters.Length(), 3);
    EXPECT_GE(data.GetPuzzle(data.GetPuzzleCount() - 1).letters.Length(), 6);
}

TEST_F(ShippedContent, TheFirstLessonsGetTheWordsTheyNeed) {
    PuzzleData const& first = Data().GetPuzzle(0);
    // One three-letter word, one two-letter word, and nothing else to find.
    ASSERT_EQ(first.words.Count(), 2);
    // The order matters as well as the lengths: the longer word has to come first in the list and
    // the two-letter board word second.
    EXPECT_EQ(first.words[0].text.Length(), 3);
    EXPECT_EQ(first.words[1].text.Length(), 2);
    EXPECT_EQ(first.words[1].type, WordType::Board);
    PuzzleData const& fifth = Data().GetPuzzle(4);
    // Guards the read of words[1] below; the fifth level has index 4.
    ASSERT_GE(fifth.words.Count(), 2);
    EXPECT_GE(fifth.words[1].text.Length(), 3);
    // The coins belong to this one word of the level, so a change to the level's words or their
    // order can move them away from the second place.
    EXPECT_EQ(fifth.words[1].coins, 3);
}

TEST_F(ShippedContent, PlainWordsAreTakenAndSlursAreNot) {
    // Everyday words of every length and spelling, among them forms that share a start with a blocked word.
    for (wchar_t const* word : {L"at", L"ok", L"no", L"cat", L"spiced", L"spicing", L"colour", L"color", L"apps",
                                L"raccoon", L"scrunch", L"donut", L"yoghurt"})
        EXPECT_TRUE(Data().FindWord(word, false, nullptr)) << word;
    // A blocked word fails together with its plural, while "spiced" and "spicing" pass above, so
    // blocking everything with a given start would break this test. The two-letter entries guard
    // against letter pairs that are no words.
    for (wchar_t const* word : {L"cs", L"ks", L"fuck", L"spic", L"spics", L"nigger"})
        EXPECT_FALSE(Data().FindWord(word, false, nullptr)) << word;
}

TEST_F(ShippedContent, WheelsAndWordsDoNotRepeat) {
    GameData& data = Data();
    std::set<std::wstring> letterSets;
    std::map<std::wstring, int> lastSeen;
    for (int i = 0; i < data.GetPuzzleCount(); ++i) {
        PuzzleData const& p = data.GetPuzzle(i);
        // insert() reports false when the key is already there. The key is sorted, so a wheel with
        // the same letters in another order is a repeat too.
        EXPECT_TRUE(letterSets.insert(Sorted(p.letters)).second) << "level " << i + 1 << " repeats its letters";
        // The letters are looked up in their stored order: a level stored as "tac" passes, one
        // stored as "cat" would show a word before the player has done anything.
        EXPECT_FALSE(data.FindWord(p.letters.Str(), false, nullptr)) << "level " << i + 1 << " starts out spelled";
        for (PuzzleWord const& w : p.words) {
            if (w.type != WordType::Board)
                continue;
            EXPECT_TRUE(data.FindWord(w.text.Str(), false, nullptr)) << i + 1;
            // try_emplace leaves an existing entry alone and reports it as not fresh, so
            // it->second still holds the earlier level when the gap is measured.
            auto [it, fresh] = lastSeen.try_emplace(w.text.Str(), i);
            if (!fresh) {
                // A word seen at index 4 may come back at index 15 but not at 14, where the gap is
                // exactly 10. A board word listed twice in one level has a gap of 0 and fails as
                // well.
                EXPECT_GT(i - it->second, 10) << "level " << i + 1 << " brings back a word";
                // Moves on to the latest level, so the next gap is measured from there and not
                // from the word's first use.
                it->second = i;
            }
        }
    }
}

TEST_F(ShippedContent, EveryDayHasFiveFreshChallengeWords) {
    GameData& data = Data();
    // An exact count, so adding or removing days in the challenge text means changing this number
    // too.
    ASSERT_EQ(data.GetChallengeCount(), 8554);
    std::map<std::wstring, int> lastDay;
    for (int day = 0; day < data.GetChallengeCount(); ++day) {
        QEL::Array<CString<wchar_t>> const& words = data.GetChallengeWords(day);
        ASSERT_EQ(words.Count(), 5) << day;
        for (CString<wchar_t> const& w : words) {
            EXPECT_GE(w.Length(), 5);
            EXPECT_LE(w.Length(), 7);
            EXPECT_TRUE(data.FindWord(w.Str(), false, nullptr)) << day;
            // Sorted here, unlike the board words above: "least" and "steal" count as the same
            // challenge, because they would put the same letters before the player.
            auto [it, fresh] = lastDay.try_emplace(Sorted(w), day);
            if (!fresh) {
                // A set of letters used on day 10 may return on day 375 at the earliest. Two words
                // of one day that are anagrams of each other give a gap of 0 and fail.
                EXPECT_GE(day - it->second, 365) << "day " << day;
                it->second = day;
            }
        }
    }
}

TEST_F(ShippedContent, EveryTextOfTheGameIsThere) {
    // Keys are matched exactly, capitals included, so each one must be spelled here just as the
    // strings text spells it.
    for (wchar_t const* key : {L"AllExtraFound",
                               L"AlreadyFound",
                               L"AppRating_Google_Market",
                               L"AppRating_Google_Web",
                               L"AskFriend_ShareMsg",
                               L"BuyNow",
                               L"ChallengeEnds",
                               L"ChaptersGameOverMsg",
                               L"ChaptersGameOverTitle",
                               L"CheckForUpdates",
                               L"ChooseTheme",
                               L"CoinShop",
                               L"Connecting",
                               L"DailyExpired",
                               L"DailyNotAvailable",
                               L"DailyNotReady",
                               L"DailyRewardDesc",
                               L"DailySolved",
                               L"EmailAddress",
                               L"ExtraAlreadyFound",
                               L"ExtraWordLength",
                               L"FBCoinObject",
                               L"Facebook_Native",
                               L"Faceboook_URL",
                               L"FriendAskCoins",
                               L"FriendInvite",
                               L"GameName",
                               L"GooglePlayRedirect",
                               L"HelpTitle",
                               L"InviteApp_URL",
                               L"InviteImage_URL",
                               L"Leaderboard",
                               L"LoggingIn",
                               L"MoreGames_Google_Market",
                               L"MoreGames_Google_Web",
                               L"NewChallenge",
                               L"NewChallenge2",
                               L"NextChallenge",
                               L"NoCoins",
                               L"NoDailyInternet",
                               L"NoExtraWords",
                               L"NoThanks",
                               L"NoVideoAvailable",
                               L"NotSignedIn",
                               L"NotifyId",
                               L"NotifyMsg",
                               L"OpenShop",
                               L"PauseMenuTitle",
                               L"PleaseWait",
                               L"PotFilled",
                               L"PotFilling",
                               L"PotProgress",
                               L"ProblemEmailBody",
                               L"ProblemEmailSubject",
                               L"RateTitle",
                               L"RequestNotify",
                               L"RequestTitle",
                               L"Reward",
                               L"Settings",
                               L"SettingsContact",
                               L"ShareLink_Google",
                               L"Share_URL",
                               L"SwipeLetters",
                               L"TapContinue",
                               L"TrophyDesc",
                               L"TrophyDesc2",
                               L"Tutorial0",
                               L"Tutorial1",
                               L"TutorialAsk",
                               L"TutorialExtra1",
                               L"TutorialExtra2",
                               L"TutorialFlavour0",
                               L"TutorialFlavour1",
                               L"TutorialHint",
                               L"TutorialShop1",
                               L"TutorialShop2",
                               L"TutorialShuffle",
                               L"TutorialStar",
                               L"Tweet",
                               L"UserDataError",
                               L"Yes"}) {
        // An unknown key answers with empty text, so this catches a missing key and one left
        // without text alike. EXPECT lets one run name every key that fails.
        EXPECT_FALSE(GameStrings::GetInstance()->Get(key).IsEmpty()) << std::wstring(key);
    }
    // Each highlighted phrase is a phrase of its tutorial's text.
    const std::pair<wchar_t const*, wchar_t const*> phrases[] = {{L"TutColor0", L"Tutorial0"},
                                                                 {L"TutColor1", L"Tutorial1"},
                                                                 {L"TutColor_Ask", L"TutorialAsk"},
                                                                 {L"TutColor_Extra1", L"TutorialExtra1"},
                                                                 {L"TutColor_Extra2", L"TutorialExtra2"},
                                                                 {L"TutColor_Hint", L"TutorialHint"},
                                                                 {L"TutColor_Shop1", L"TutorialShop1"},
                                                                 {L"TutColor_Shop2", L"TutorialShop2"},
                                                                 {L"TutColor_Shuffle", L"TutorialShuffle"},
                                                                 {L"TutColor_Star", L"TutorialStar"}};
    for (auto [phrase, text] : phrases) {
        CString<wchar_t> const& p = GameStrings::GetInstance()->Get(phrase);
        // Stops at a missing phrase, since searching for empty text would tell nothing about the
        // tutorial.
        ASSERT_FALSE(p.IsEmpty()) << std::wstring(phrase);
        // Position 0 is a hit, as a phrase may open its text; a negative answer means it was not
        // found. Both sides come from Get(), so they are compared with variables expanded, and
        // editing a tutorial's wording means checking its phrase too.
        EXPECT_GE(GameStrings::GetInstance()->Get(text).IndexOf(0, p.Str()), 0) << std::wstring(phrase);
    }
}

} // namespace
