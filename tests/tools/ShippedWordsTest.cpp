// The words the game ships, held to the word rules against the lists they are made from: the SCOWL lists the
// generator reads (Debian's scowl package) and the hand-kept lists beside the generator. The shipped files are read
// as the game reads them; the generator must also write them again byte for byte from the same lists.
#include "Challenges.h"
#include "Levels.h"
#include "Lexicon.h"
#include "game/data/ChallengeRules.h"
#include "game/data/GameData.h"
#include "game/data/GameStrings.h"
#include "support/ShippedText.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <string>

namespace {

constexpr char kScowlDir[] = "/usr/share/dict/scowl";
// Each round's common words must be worth this much of its target.
constexpr double kHeadroom = 1.5;

std::string Narrow(CString<wchar_t> const& word) {
    return std::string(Narrowed(word).Str());
}

std::string ShippedBytes(char const* name) {
    return SourceBytes(std::string("content/text/") + name);
}

class ShippedWords : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        s_lexicon = new puzzlegen::Lexicon;
        std::string error;
        const std::string lists = std::string(QUILLORY_SOURCE_DIR) + "/tools/puzzlegen/words";
        ASSERT_TRUE(s_lexicon->Load(kScowlDir, lists, error)) << error;
        GameData::GetInstance()->ReadContent(XMLParser(ShippedText("xml_settings.xml")), ShippedTexts());
    }
    static void TearDownTestSuite() {
        GameData::Destroy();
        GameStrings::Destroy();
        delete s_lexicon;
        s_lexicon = nullptr;
    }
    static puzzlegen::Lexicon const& Lexicon() { return *s_lexicon; }
    static GameData& Data() { return *GameData::GetInstance(); }
    // A word every English spells so, common enough for a board or a challenge's worth.
    static bool Shared(std::string const& word) { return Lexicon().Size(word) <= puzzlegen::kBoardSize; }

    static puzzlegen::Lexicon* s_lexicon;
};

puzzlegen::Lexicon* ShippedWords::s_lexicon = nullptr;

TEST_F(ShippedWords, TheGeneratorWritesTheShippedFilesAgain) {
    std::string error;
    const std::vector<puzzlegen::Level> levels = puzzlegen::MakeLevels(Lexicon(), puzzlegen::kLevelSeed);
    EXPECT_EQ(puzzlegen::WordListText(Lexicon()), ShippedBytes("wordlist.txt"));
    EXPECT_EQ(puzzlegen::LevelsText(levels), ShippedBytes("levels.txt"));
    EXPECT_EQ(puzzlegen::CoinPlanText(levels), ShippedBytes("levelstars.txt"));
    EXPECT_EQ(puzzlegen::ChallengesText(Lexicon(), puzzlegen::kChallengeSeed, error), ShippedBytes("challenges.txt"));
    EXPECT_EQ(puzzlegen::BlockedText(Lexicon()), SourceBytes("tools/puzzlegen/words/badwords.txt"));
}

TEST_F(ShippedWords, BoardWordsAndWheelsAreSpeltAlikeAndStandAsWordsOfTheirOwn) {
    int faults = 0;
    for (int i = 0; i < Data().GetPuzzleCount(); ++i) {
        for (PuzzleWord const& w : Data().GetPuzzle(i).words) {
            if (w.type != WordType::Board)
                continue;
            // Board fitness also holds the hand-kept list of unfit words, among them the singulars that
            // dictionaries know only in the plural ("eave", "tong").
            const std::string word = Narrow(w.text);
            const bool sound = Shared(word) && Lexicon().BoardFit(word, puzzlegen::kBoardSize);
            EXPECT_TRUE(sound) << "level " << i + 1 << ": " << word << (faults++ < 20 ? "" : " (and more)");
        }
    }
    // Both spellings of a dialect pair stay accepted where the letters spell them.
    for (wchar_t const* word : {L"grey", L"gray", L"centre", L"center", L"axe", L"ax", L"spoilt", L"spoiled"})
        EXPECT_TRUE(Data().FindWord(word, false, nullptr)) << std::wstring(word);
}

TEST_F(ShippedWords, NoBlockedWordIsAcceptedAnywhere) {
    ASSERT_FALSE(Lexicon().Blocked().empty());
    for (std::string const& word : Lexicon().Blocked())
        EXPECT_FALSE(Data().FindWord(WideText(word).Str(), false, nullptr)) << word;
    // Board and challenge words must be words of the list, so none of them can be blocked either.
    for (int i = 0; i < Data().GetPuzzleCount(); ++i)
        for (PuzzleWord const& w : Data().GetPuzzle(i).words)
            EXPECT_TRUE(Data().FindWord(w.text.Str(), false, nullptr)) << i + 1;
    for (int day = 0; day < Data().GetChallengeCount(); ++day)
        for (CString<wchar_t> const& w : Data().GetChallengeWords(day))
            EXPECT_TRUE(Data().FindWord(w.Str(), false, nullptr)) << day + 1;
}

TEST_F(ShippedWords, EveryChallengeRoundIsWorthHalfAgainItsTargetInSharedSpellings) {
    ASSERT_EQ(Data().GetChallengeCount(), puzzlegen::kChallengeDays);
    int shortRounds = 0;
    QEL::Array<CString<wchar_t>> found;
    for (int day = 0; day < Data().GetChallengeCount(); ++day) {
        QEL::Array<CString<wchar_t>> const& rounds = Data().GetChallengeWords(day);
        ASSERT_EQ(rounds.Count(), ChallengeRules::kRounds) << day + 1;
        for (int round = 0; round < rounds.Count(); ++round) {
            EXPECT_TRUE(Shared(Narrow(rounds[round]))) << "day " << day + 1 << ": " << Narrow(rounds[round]);
            // The words the challenge screen accepts, as it finds them, kept to the spellings every player shares.
            Data().FindAllWords(rounds[round], found, -1, 0);
            const int shortest = ChallengeRules::MinimumLength(rounds[round].Length());
            int worth = 0;
            for (CString<wchar_t> const& w : found)
                if (w.Length() >= shortest && Shared(Narrow(w)))
                    worth += ChallengeRules::Points(w.Length());
            if (worth < kHeadroom * ChallengeRules::Target(round) && shortRounds++ < 20)
                ADD_FAILURE() << "day " << day + 1 << " round " << round + 1 << " (" << Narrow(rounds[round])
                              << ") is worth " << worth << " of " << ChallengeRules::Target(round);
        }
    }
    EXPECT_EQ(shortRounds, 0);
}

TEST_F(ShippedWords, TheCoinPlanHasACrLfLineForEveryLevel) {
    const std::string plan = ShippedBytes("levelstars.txt");
    int lines = 0;
    for (size_t at = plan.find('\n'); at != std::string::npos; at = plan.find('\n', at + 1)) {
        EXPECT_TRUE(at > 0 && plan[at - 1] == '\r') << "line " << lines + 1;
        ++lines;
    }
    EXPECT_EQ(lines, Data().GetPuzzleCount());
    EXPECT_EQ(plan.back(), '\n');
}

// The generator's reading of the lists, on a few lists of its own.
class WordListsFixture : public ::testing::Test {
protected:
    void SetUp() override {
        for (int size : {10, 20, 35, 40, 50, 55, 60})
            for (char const* list :
                 {"english", "american", "british", "variant_1", "british_variant_1", "variant_2", "british_variant_2"})
                m_scowl.Write(std::string(list) + "-words." + std::to_string(size), "");
        m_lists.Write("two_letter.txt", "ax at\n");
        m_lists.Write("unfit_board.txt", "");
    }
    bool Load(puzzlegen::Lexicon& lexicon) {
        std::string error;
        const bool loaded = lexicon.Load(m_scowl.Path().string(), m_lists.Path().string(), error);
        EXPECT_TRUE(loaded) << error;
        return loaded;
    }

    TempDir m_scowl;
    TempDir m_lists;
};

TEST_F(WordListsFixture, OneDialectsSpellingsAreAcceptedButNeverCommon) {
    m_scowl.Write("english-words.10", "meter\ntree\nat\n");
    m_scowl.Write("american-words.10", "gray\naging\nax\n");
    m_scowl.Write("british-words.10", "grey\n");
    m_scowl.Write("american-words.20", "storey\n");
    m_scowl.Write("british-words.35", "storey\nageing\n");
    m_scowl.Write("variant_1-words.20", "donut\n");
    m_lists.Write("blocked.txt", "");
    puzzlegen::Lexicon lexicon;
    ASSERT_TRUE(Load(lexicon));
    const struct {
        char const* word;
        int size; // 0: rarer than any board takes
    } cases[] = {{"meter", 10}, {"tree", 10}, {"at", 10},    {"storey", 35}, {"gray", 0},
                 {"grey", 0},   {"aging", 0}, {"ageing", 0}, {"donut", 0},   {"ax", 0}};
    for (auto [word, size] : cases) {
        EXPECT_TRUE(lexicon.IsWord(word)) << word;
        if (size > 0)
            EXPECT_EQ(lexicon.Size(word), size) << word;
        else
            EXPECT_FALSE(lexicon.BoardFit(word, puzzlegen::kBoardSize)) << word;
    }
    EXPECT_TRUE(lexicon.Everyday("at"));
    EXPECT_FALSE(lexicon.Everyday("ax"));
}

TEST_F(WordListsFixture, BlockedStemsTakeEveryFormWithThemButNoPlainWord) {
    m_scowl.Write("english-words.20", "honky\nhonkies\ndago\ndagoes\ngyp\ngypped\ngypping\ngypsum\nslut\nsluttish\n"
                                      "spic\nspicy\nspiced\ntong\ntongs\n");
    m_lists.Write("blocked.txt", "honky\ndago\ngyp\nslut\n=spic\n");
    m_lists.Write("unfit_board.txt", "=tong\n");
    puzzlegen::Lexicon lexicon;
    ASSERT_TRUE(Load(lexicon));
    for (char const* word :
         {"honky", "honkies", "dago", "dagoes", "gyp", "gypped", "gypping", "slut", "sluttish", "spic"})
        EXPECT_FALSE(lexicon.IsWord(word)) << word;
    for (char const* word : {"gypsum", "spicy", "spiced", "tong", "tongs"})
        EXPECT_TRUE(lexicon.IsWord(word)) << word;
    EXPECT_FALSE(lexicon.BoardFit("tong", puzzlegen::kBoardSize));
    EXPECT_TRUE(lexicon.BoardFit("tongs", puzzlegen::kBoardSize));
}

} // namespace
