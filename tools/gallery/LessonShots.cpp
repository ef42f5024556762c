// The coach popups as a player meets them: each is opened by the puzzle screen itself, at the level, the find or
// the tap that brings it.
#include "Gallery.h"
#include "game/puzzle/AnagramGame.h"
#include "game/puzzle/TutorialPlan.h"
#include "game/save/PlayerRecord.h"
#include "game/theme/Screens.h"
#include "support/GameSteps.h"

#include <stdexcept>
#include <vector>

namespace {

constexpr double kScreenSeconds = 5;

AnagramGame& Game() {
    return *static_cast<AnagramGame*>(UI::pGame);
}

// The level that is `index` of chapter `pack`.
int LevelAt(int pack, int index) {
    const int level = GameSteps::LevelAt(pack, index);
    if (level < 0)
        throw std::runtime_error("no such level");
    return level;
}

// A player who has seen every lesson but `unseen` arrives at `level` for the first time.
void ArriveAt(Player& p, int level, uint32_t unseen) {
    Gallery::ToMainMenu(p);
    ChangeUser([level, unseen](UserData& u) {
        u.currentLevel = u.highestLevel = int16_t(level);
        u.flagsB = (u.flagsB | kEveryTutorialDone) & ~unseen;
        u.flagsA &= ~uint32_t(kDailyPrizeDue); // the daily prize would open over the puzzle
    });
    Gallery::ToPuzzle(p);
    if (!p.WaitUntil([] { return Game().GetGameState() == AnagramGame::Playing; }, kScreenSeconds))
        throw std::runtime_error("the puzzle did not start");
}

// Waits until the screen's own popup of `kind` is open and has come in.
void WaitForLesson(Player& p, TutorialKind kind) {
    Tutorial& t = Game().GetTutorial();
    if (!p.WaitUntil([&] { return t.IsOpen() && t.GetKind() == kind; }, kScreenSeconds))
        throw std::runtime_error("the lesson did not open");
}

// The lesson a level teaches, opened by the screen when the player first reaches it.
void LessonOfLevel(Player& p, int pack, int index, TutorialKind kind) {
    ArriveAt(p, LevelAt(pack, index), SeenBit(kind));
    WaitForLesson(p, kind);
}

int BoardWordOfLength(int n) {
    PuzzleData const& puzzle = Game().GetPuzzle();
    for (int i = 0; i < puzzle.words.Count(); ++i)
        if (puzzle.words[i].type == WordType::Board && puzzle.words[i].text.Length() == n)
            return i;
    throw std::runtime_error("no board word of that length");
}

// The first lesson, the finger down on the wheel and through the letters of `word`, held there.
void HoldOnWheel(Player& p, CString<wchar_t> const& word) {
    LetterGrid& grid = Game().GetGrid();
    std::vector<bool> used(static_cast<size_t>(grid.GetOrbCount()), false);
    bool down = false;
    for (int i = 0; i < word.Length(); ++i)
        for (int s = 0; s < grid.GetOrbCount(); ++s)
            if (!used[size_t(s)] && grid.GetOrb(s).letter == LetterCode(word[i])) {
                used[size_t(s)] = true;
                const Engine::Point at = p.ToView(grid.GetSlotPos(s));
                if (down)
                    p.Host().TouchMove(0, at.x, at.y);
                else
                    p.Host().TouchDown(0, at.x, at.y);
                down = true;
                p.Wait(0.1);
                break;
            }
}

void FirstLesson(Player& p) {
    Gallery::ToPuzzle(p);
    WaitForLesson(p, TutorialKind::Input);
    p.Wait(1);
}

} // namespace

// A new player's first level: the lesson's first popup, then with a word under the finger, then its second popup
// once the short word is found.
GALLERY_SHOT(
    "tutorial_input", [](Player& p) { FirstLesson(p); }, 1.2);
GALLERY_SHOT(
    "tutorial_input_swipe",
    [](Player& p) {
        FirstLesson(p);
        HoldOnWheel(p, Game().GetPuzzle().words[BoardWordOfLength(2)].text);
    },
    0.3);
GALLERY_SHOT(
    "tutorial_input_second",
    [](Player& p) {
        FirstLesson(p);
        GameSteps::SpellOnWheel(p, Game(), Game().GetPuzzle().words[BoardWordOfLength(2)].text);
        WaitForLesson(p, TutorialKind::Input);
        p.WaitUntil([] { return Game().GetTutorial().GetStep() == 1; }, kScreenSeconds);
    },
    1.5);
GALLERY_SHOT(
    "tutorial_hint", [](Player& p) { LessonOfLevel(p, 0, 2, TutorialKind::Hint); }, 1.5);
GALLERY_SHOT(
    "tutorial_star", [](Player& p) { LessonOfLevel(p, 0, 4, TutorialKind::Star); }, 1);
GALLERY_SHOT(
    "tutorial_shuffle", [](Player& p) { LessonOfLevel(p, 2, 0, TutorialKind::Shuffle); }, 1);
GALLERY_SHOT(
    "tutorial_ask", [](Player& p) { LessonOfLevel(p, 3, 2, TutorialKind::Ask); }, 1);
// The first extra word found: a word of the wheel that the board does not hold, of a length that it does.
GALLERY_SHOT(
    "tutorial_extra",
    [](Player& p) {
        ArriveAt(p, LevelAt(3, 0), kExtraWordTutorialDone);
        PuzzleData const& puzzle = Game().GetPuzzle();
        for (PuzzleWord const& w : puzzle.words)
            if (w.type == WordType::Extra && Game().GetPuzzle().IsValidLength(w.text.Length())) {
                GameSteps::SpellOnWheel(p, Game(), w.text);
                break;
            }
        WaitForLesson(p, TutorialKind::Extra);
    },
    1);
// A hint tapped without the coins for it.
GALLERY_SHOT(
    "tutorial_shop",
    [](Player& p) {
        ArriveAt(p, LevelAt(1, 0), 0);
        ChangeUser([](UserData& u) { u.coins = 0; });
        p.Wait(1);
        p.Tap(Game().GetHintButton().GetCentre());
        WaitForLesson(p, TutorialKind::Shop);
    },
    1);
