// A fast player: each word swiped a tenth of a second after the last was lifted, letter to letter in straight
// strokes, while the letters of the word before still spring back from it. Every word the same stroke spells at
// rest must count as quickly.
#include "game/data/GameData.h"
#include "game/puzzle/AnagramGame.h"
#include "game/theme/Screens.h"
#include "support/GameSteps.h"
#include "support/Player.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

constexpr double kQuick = 0.1; // seconds from one word's lift to the next word's press
constexpr double kRest = 1;    // long enough for every letter to have come to rest
constexpr float kStroke = 25;  // view pixels a frame: a brisk finger
constexpr int kFirstLevel = 345;
constexpr int kLevels = 6;

std::string Narrow(CString<wchar_t> const& text) {
    std::string out;
    for (int i = 0; i < text.Length(); ++i)
        out += static_cast<char>(text[i]);
    return out;
}

// Straight from letter to letter, as a quick finger goes, rather than round by the middle of the wheel.
std::vector<Vec3> Stroke(LetterGrid& grid, CString<wchar_t> const& word) {
    std::vector<bool> used(static_cast<size_t>(grid.GetOrbCount()), false);
    std::vector<Vec3> path;
    for (int i = 0; i < word.Length(); ++i)
        for (int slot = 0; slot < grid.GetOrbCount(); ++slot)
            if (!used[slot] && grid.GetOrb(slot).letter == LetterCode(word[i])) {
                used[slot] = true;
                path.push_back(grid.GetSlotPos(slot));
                break;
            }
    return path;
}

TEST(QuickSwipes, WordsSwipedATenthOfASecondApartCountAsAtRest) {
    TestHost::Settings settings;
    settings.width = 432; // the wheel at the size a desktop window gives it
    settings.height = 768;
    Player player(settings);
    ASSERT_TRUE(GameSteps::ReachMainMenu(player));
    const int count = GameData::GetInstance()->GetPuzzleCount();
    const int first = std::max(0, std::min(kFirstLevel, count - kLevels));
    ASSERT_TRUE(GameSteps::ArriveAt(player, first));
    auto& game = *static_cast<AnagramGame*>(UI::pGame);
    PuzzleData const& puzzle = game.GetPuzzle();
    int quick = 0;
    std::vector<std::string> lost; // refused when quick, taken at rest
    for (int level = first; level < std::min(count, first + kLevels); ++level) {
        SCOPED_TRACE(level + 1);
        ASSERT_TRUE(player.WaitUntil([&] { return game.GetGameState() == AnagramGame::Playing; }, 8));
        player.Wait(kRest);
        std::vector<int> words;
        for (int i = 0; i < puzzle.words.Count(); ++i)
            if (puzzle.words[i].type == WordType::Board)
                words.push_back(i);
        // The longest first, as the level lists them: neighbours share the most letters.
        std::stable_sort(words.begin(), words.end(),
                         [&](int a, int b) { return puzzle.words[a].text.Length() > puzzle.words[b].text.Length(); });
        std::vector<int> refused;
        for (int i : words) {
            player.Swipe(Stroke(game.GetGrid(), puzzle.words[i].text), kStroke);
            player.Wait(kQuick);
            ++quick;
            if (puzzle.words[i].state == kNotFound)
                refused.push_back(i);
        }
        // A stroke that crosses a third letter spells another word at rest too: that is the path, not the pace.
        for (int i : refused) {
            if (game.GetGameState() != AnagramGame::Playing)
                break;
            player.Wait(kRest);
            player.Swipe(Stroke(game.GetGrid(), puzzle.words[i].text), kStroke);
            player.Wait(kRest);
            if (puzzle.words[i].state != kNotFound)
                lost.push_back(std::to_string(level + 1) + ":" + Narrow(puzzle.words[i].text));
        }
        ASSERT_TRUE(GameSteps::SolveBySwiping(player, game));
        ASSERT_TRUE(GameSteps::LeaveLevelComplete(player, game));
    }
    EXPECT_GT(quick, kLevels * 3);
    EXPECT_TRUE(lost.empty()) << "refused when swiped quickly: " << ::testing::PrintToString(lost);
}

} // namespace
