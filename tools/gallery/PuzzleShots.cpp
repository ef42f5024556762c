// The puzzle screen: a level in the middle of play in each of the five themes, the theme picker, the notices and
// the no-coins dialog.
#include "Gallery.h"
#include "game/data/GameData.h"
#include "game/puzzle/AnagramGame.h"
#include "game/save/PlayerRecord.h"
#include "game/theme/Screens.h"
#include "game/theme/Theme.h"
#include "game/theme/ThemeUI.h"
#include "game/topbar/TopUI.h"

#include <string>
#include <vector>

namespace {

constexpr int kMiddleLevel = 17;    // past the guiding hand, before the daily prize
constexpr float kFilmSwipeStep = 8; // a finger slow enough to follow in the film

AnagramGame& Game() {
    return *static_cast<AnagramGame*>(UI::pGame);
}

// The finger through the letters of a board word of the level, each on its own piece.
void SwipeWord(Player& player, int index, float stepPixels = Player::kSwipeStep) {
    LetterGrid& grid = Game().GetGrid();
    CString<wchar_t> const& word = Game().GetPuzzle().words[index].text;
    std::vector<bool> used(static_cast<size_t>(grid.GetOrbCount()), false);
    std::vector<Vec3> points;
    for (int i = 0; i < word.Length(); ++i)
        for (int s = 0; s < grid.GetOrbCount(); ++s)
            if (!used[static_cast<size_t>(s)] && grid.GetOrb(s).letter == LetterCode(word[i])) {
                used[static_cast<size_t>(s)] = true;
                points.push_back(grid.GetSlotPos(s));
                break;
            }
    player.Swipe(points, stepPixels);
}

// The level whose board holds the most words: the board reaches furthest over the theme's background there.
int LargestBoardLevel() {
    GameData const& data = *GameData::GetInstance();
    int best = 0;
    int most = 0;
    for (int level = 0; level < data.GetPuzzleCount(); ++level) {
        int words = 0;
        for (PuzzleWord const& w : data.GetPuzzle(level).words)
            words += w.type == WordType::Board ? 1 : 0;
        if (words > most) {
            most = words;
            best = level;
        }
    }
    return best;
}

// A player who has seen every lesson, at the start of a level of several words.
void AtLevel(Player& player, int theme, int level = kMiddleLevel) {
    Gallery::ToMainMenu(player);
    ChangeUser([theme, level](UserData& u) {
        u.flagsB |= kEveryTutorialDone;
        u.currentLevel = u.highestLevel = int16_t(level);
        u.theme = theme;
        u.flagsA &= ~uint32_t(kDailyPrizeDue); // the daily prize would open over the puzzle
    });
    Theme::LoadTheme(theme);
    Gallery::ToPuzzle(player);
    player.WaitUntil([] { return Game().GetGameState() == AnagramGame::Playing; }, 3);
    player.Wait(1);
}

// The same with one word found and one hint shown.
void InPlay(Player& player, int theme) {
    AtLevel(player, theme);
    SwipeWord(player, 0);
    player.Wait(0.4);
    player.Tap(Game().GetHintButton().GetCentre());
}

bool RegisterThemes() {
    for (int theme = 0; theme < Theme::kThemeCount; ++theme) {
        Gallery::Register(
            std::string("puzzle_theme_") + Theme::GetName(theme), [theme](Player& p) { InPlay(p, theme); }, 0.6);
        Gallery::Register(std::string("puzzle_largest_board_") + Theme::GetName(theme),
                          [theme](Player& p) { AtLevel(p, theme, LargestBoardLevel()); });
    }
    return true;
}
const bool kThemesRegistered = RegisterThemes();

} // namespace

// The road of a word, filmed: a finger over the wheel's letters, and the word flying into its row of the board.
GALLERY_SHOT(
    "puzzle_word_road",
    [](Player& p) {
        AtLevel(p, 0);
        Gallery::Film(p);
        p.Wait(0.2);
        SwipeWord(p, 1, kFilmSwipeStep);
    },
    1.2);
GALLERY_SHOT("puzzle_theme_picker", [](Player& p) {
    InPlay(p, 0);
    UI::pThemes->Open(UI::pTop);
});
GALLERY_SHOT(
    "puzzle_word_found_before",
    [](Player& p) {
        InPlay(p, 0);
        p.Wait(1);
        SwipeWord(p, 0);
    },
    0.3);
GALLERY_SHOT(
    "puzzle_swipe_letters",
    [](Player& p) {
        InPlay(p, 0);
        p.Wait(1);
        const Vec3 letter = Game().GetGrid().GetSlotPos(0);
        p.Tap(letter);
        p.Tap(letter);
    },
    0.5);
GALLERY_SHOT(
    "puzzle_extra_word",
    [](Player& p) {
        InPlay(p, 0);
        p.Wait(1);
        PuzzleData const& puzzle = Game().GetPuzzle();
        for (int i = 0; i < puzzle.words.Count(); ++i)
            if (puzzle.words[i].type == WordType::Extra) {
                SwipeWord(p, i);
                break;
            }
    },
    0.35);
GALLERY_SHOT("puzzle_no_coins", [](Player& p) {
    InPlay(p, 0);
    Game().GetNoCoinsPopup().Open(UI::pTop);
});
