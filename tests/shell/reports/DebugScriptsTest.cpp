/*
 * Runs the content checks in a temporary directory and compares the reports they leave there. The
 * reports go to the current directory, so the fixture moves the whole process into a TempDir and
 * back, and drops the loaded game data and strings after each test. One test takes the shipped
 * texts and expects the fault sections to be empty, one checks the coin plan, and one plants
 * faults and looks for each in its section.
 */
#include "shell/reports/DebugScripts.h"

#include "game/data/GameData.h"
#include "game/data/GameStrings.h"
#include "support/ShippedText.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

// The lines of one section of "puzzle_errors.txt".
std::string Section(std::string const& report, std::string const& title) {
    const std::string rule = "\r\n---------------------------------\r\n\r\n";
    // Title and rule are searched for together, so a title that merely turns up in some line is
    // not taken for a heading. "(missing)" tells an absent section from an empty one, which gives
    // "".
    const size_t start = report.find(title + rule);
    if (start == std::string::npos)
        return "(missing)";
    const size_t body = start + title.size() + rule.size();
    const size_t next = report.find("\r\n\r\n", body);
    // The section ends at the next blank line, or with the report when none follows.
    return report.substr(body, next == std::string::npos ? std::string::npos : next - body);
}

class DebugScriptsTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_previous = std::filesystem::current_path();
        std::filesystem::current_path(m_dir.Path());
    }
    void TearDown() override {
        // The process leaves the directory while m_dir still exists; the fixture's members are
        // destroyed only after TearDown.
        std::filesystem::current_path(m_previous);
        GameData::Destroy();
        GameStrings::Destroy();
    }
    void Load(ContentTexts const& texts) {
        GameData::GetInstance()->ReadContent(XMLParser(CString<wchar_t>(L"<Settings/>")), texts);
    }

    TempDir m_dir;
    std::filesystem::path m_previous;
};

TEST_F(DebugScriptsTest, TheShippedContentIsCleanAndCarriesThePlan) {
    const ContentTexts texts = ShippedTexts();
    GameData::GetInstance()->ReadContent(XMLParser(ShippedText("xml_settings.xml")), texts);
    m_dir.Write("badwords.txt", SourceBytes("tools/puzzlegen/words/badwords.txt"));
    RunDebugScripts(texts.challenges);

    EXPECT_EQ(m_dir.Read("level_stars.txt"), SourceBytes("content/text/levelstars.txt"));
    const std::string errors = m_dir.Read("puzzle_errors.txt");
    for (char const* title : {"DUPLICATE PUZZLE WORDS", "UNSCRAMBLED WORDS", "WORDS IN PUZZLE NOT IN DICTIONARY",
                              "MISSING VALID LETTERS", "BAD WORDS IN PUZZLES", "WORDS ALREADY USED (ANAGRAMS)"})
        EXPECT_EQ(Section(errors, title), "") << title;
    EXPECT_NE(Section(errors, "WORD PROXIMITY"), "(missing)");
    EXPECT_EQ(m_dir.Read("challenge_errors.txt"), "");
    EXPECT_EQ(m_dir.Read("wordlist_bad.txt"), "");
    // Searching backwards from position 0 can match only at the very start, so a result of 0 means
    // that the file begins with this heading and the line of level 1.
    EXPECT_EQ(m_dir.Read("puzzle_stats.txt").rfind("LEVEL\tWORD\tWNUM\tXNUM\tSTAR\tCHAPTER\tEXTRA\r\n1\t", 0), 0u);
    EXPECT_EQ(m_dir.Read("challenge_stats.txt").rfind("LEVEL\tWORD\t\tSCORE\tL_MIN\tL_MAX\tTOTAL\r\n1\t", 0), 0u);
}

TEST_F(DebugScriptsTest, TheCoinPlanHasALineForEveryLevelTheLastOneToo) {
    ContentTexts texts;
    texts.wordlist = L"cat\nact\ndog\ngod\n";
    // Three levels with an empty line before the third. The plan expected below has three lines,
    // so the empty line does not count as a level.
    texts.levels = L"cat,act\ndog,god\n\ngod,dog\n";
    Load(texts);
    RunDebugScripts(L"");
    // The last level is in no group of the plan, so it never has coins, but it still has its line.
    EXPECT_EQ(m_dir.Read("level_stars.txt"), "0\t0\r\n0\t0\r\n0\t0\r\n");
}

TEST_F(DebugScriptsTest, FaultsLandInTheirSections) {
    ContentTexts texts;
    texts.wordlist = L"cat\nact\nat\nta\ndog\ngod\nsun\nnus\nbad\n";
    // Level 2 brings back level 1's letters; level 3 names a word twice, one that is no word, and one it cannot
    // spell; a level whose letters stay as written would be listed as unscrambled.
    texts.levels = L"cat,act\nact,at\n\ndog,god,god,zzz,cat,bad\n";
    Load(texts);
    // The capital letter and the Windows line ending are deliberate input: the reports must still
    // find "bad" in the puzzle and in the word list.
    m_dir.Write("badwords.txt", "Bad\r\n");
    // The first challenge has five known words and must not be reported. The second holds a word
    // that is not in the list, and the third has three words where five are needed, hence "3/5".
    texts.challenges = L"1 cat act at ta dog\n2 cat act at ta qqq\n3 sun nus dog\n";
    RunDebugScripts(texts.challenges);
    const std::string errors = m_dir.Read("puzzle_errors.txt");
    EXPECT_EQ(Section(errors, "DUPLICATE PUZZLE WORDS"), "3\tgod");
    EXPECT_EQ(Section(errors, "WORDS IN PUZZLE NOT IN DICTIONARY"), "ZZZ");
    EXPECT_EQ(Section(errors, "MISSING VALID LETTERS"), "3\tzzz\r\n3\tcat\r\n3\tbad");
    EXPECT_EQ(Section(errors, "BAD WORDS IN PUZZLES"), "3\tMAIN\tbad");
    const std::string anagrams = Section(errors, "WORDS ALREADY USED (ANAGRAMS)");
    EXPECT_EQ(anagrams.rfind("1\t2\t(1)\t", 0), 0u) << anagrams;
    EXPECT_EQ(m_dir.Read("wordlist_bad.txt"), "bad\r\n");
    EXPECT_EQ(m_dir.Read("challenge_errors.txt"), "INVALID WORD\t2 qqq\r\nINVALID COUNT\t3 (3/5)\r\n");

    // Puzzles are indexed from 0 but reported from 1, so this change shows up as level 1. The
    // checks run again because the report was written before it.
    GameData::GetInstance()->GetPuzzle(0).letters = L"cat";
    RunDebugScripts(texts.challenges);
    EXPECT_EQ(Section(m_dir.Read("puzzle_errors.txt"), "UNSCRAMBLED WORDS"), "1\tcat");
}

} // namespace
