// What surrounds the puzzle: help and pause, the extra-words panel, the level-complete screen with its victory, and
// the share offer's sign-in help.
#include "Gallery.h"
#include "game/dialogs/Help.h"
#include "game/dialogs/PauseMenu.h"
#include "game/puzzle/AnagramGame.h"
#include "game/puzzle/ExtraWordUI.h"
#include "game/puzzle/LevelComplete.h"
#include "game/puzzle/ShareReward.h"
#include "game/save/PlayerRecord.h"
#include "game/theme/Screens.h"
#include "game/theme/Theme.h"
#include "game/topbar/TopUI.h"
#include "platform/java/ScriptedAnswers.h"
#include "support/GameSteps.h"

#include <string>

namespace {

AnagramGame& Game() {
    return *static_cast<AnagramGame*>(UI::pGame);
}

// The pieces live as long as the gallery: each shot starts a fresh game, and they are opened again on it.
Help gHelp;
PauseMenu gPause;
ExtraWordUI gExtraWords;
ShareReward gShare;
PuzzleData gPanelPuzzle;

// A level past the first lessons, with a good few extra words.
constexpr int kShowLevel = 30;

// The puzzle screen on a level of the player's choosing, with no lesson of its own.
void ToPuzzleAt(Player& p, int level) {
    Gallery::ToMainMenu(p);
    ChangeUser([level](UserData& u) {
        u.currentLevel = int16_t(level);
        u.highestLevel = int16_t(level);
        u.flagsB |= kBasicTutorialDone | kHintTutorialDone | kCoinTileTutorialDone | kShuffleTutorialDone |
                    kAskTutorialDone | kExtraWordTutorialDone;
        u.flagsA &= ~uint32_t(kDailyPrizeDue); // the daily prize would open over the puzzle
    });
    p.Tap({0, 192, 0});
    p.WaitUntil([] { return UI::pGame && UI::pGame->IsOpen(); }, 5);
    p.Wait(1);
}

// A puzzle of many extra words, or only the first `kept` of them: a few found, some hinted, the rest hidden; in
// the theme given.
void OpenExtraWords(Player& p, int found, int hinted, int theme = -1, int kept = 1000) {
    ToPuzzleAt(p, kShowLevel);
    if (theme >= 0) {
        ChangeUser([theme](UserData& u) { u.theme = theme; });
        Theme::LoadTheme(theme);
    }
    gPanelPuzzle = Game().GetPuzzle();
    int extra = 0;
    for (PuzzleWord& w : gPanelPuzzle.words) {
        if (w.type != WordType::Extra)
            continue;
        if (extra >= kept)
            w.type = WordType::WrongLength;
        else if (extra < found)
            w.state = kFoundBefore;
        else if (extra < found + hinted)
            w.revealed = 1;
        ++extra;
    }
    UserData const& user = GetState().GetUserData();
    gExtraWords.Initialize(gPanelPuzzle, Gallery::CentreOf(Game().GetPotButton()), user.potCount, user.potSize);
    gExtraWords.Open(UI::pGame);
}

// The open puzzle played to its end by swiping its board words, until the level-complete screen is up.
void FinishPuzzle(Player& p) {
    PuzzleData const& puzzle = Game().GetPuzzle();
    for (int i = 0; i < puzzle.words.Count(); ++i) {
        if (puzzle.words[i].type == WordType::Board && puzzle.words[i].state != kFoundThisPlay) {
            GameSteps::SpellOnWheel(p, Game(), puzzle.words[i].text);
            p.Wait(0.3);
        }
    }
    p.WaitUntil([] { return Game().GetGameState() == AnagramGame::Complete; }, 3);
    p.Wait(1.5); // the wheel leaves and the screen opens
}

// The panel's hidden letters are the board's empty cards of each theme.
bool RegisterExtraWordThemes() {
    for (int theme = 0; theme < Theme::kThemeCount; ++theme)
        Gallery::Register(
            std::string("extra_words_theme_") + Theme::GetName(theme),
            [theme](Player& p) { OpenExtraWords(p, 2, 2, theme); }, 1.5);
    return true;
}
const bool kExtraWordThemesRegistered = RegisterExtraWordThemes();

void SolveLevel(Player& p, int level) {
    ToPuzzleAt(p, level);
    FinishPuzzle(p);
}

// The first chapter's last level finished in each theme: the trophy stands over the theme's board.
bool RegisterChapterThemes() {
    for (int theme = 0; theme < Theme::kThemeCount; ++theme)
        Gallery::Register(
            std::string("level_complete_chapter_") + Theme::GetName(theme),
            [theme](Player& p) {
                Gallery::ToMainMenu(p);
                ChangeUser([theme](UserData& u) { u.theme = theme; });
                Theme::LoadTheme(theme);
                SolveLevel(p, GameSteps::LastOfPack(0));
            },
            1.6);
    return true;
}
const bool kChapterThemesRegistered = RegisterChapterThemes();

} // namespace

GALLERY_SHOT("help", [](Player& p) {
    ToPuzzleAt(p, kShowLevel);
    gHelp.SetPanels(0, 4);
    gHelp.Open(UI::pTop);
});
GALLERY_SHOT("help_challenge", [](Player& p) {
    ToPuzzleAt(p, kShowLevel);
    gHelp.SetPanels(6, 3);
    gHelp.Open(UI::pTop);
});
GALLERY_SHOT("pause_menu", [](Player& p) {
    ToPuzzleAt(p, kShowLevel);
    gPause.Open(UI::pTop);
});
GALLERY_SHOT(
    "extra_words", [](Player& p) { OpenExtraWords(p, 3, 2); }, 1.5);
// A short list keeps clear of the hint button under the board.
GALLERY_SHOT(
    "extra_words_four", [](Player& p) { OpenExtraWords(p, 1, 1, -1, 4); }, 1.5);
GALLERY_SHOT(
    "extra_words_none", [](Player& p) { OpenExtraWords(p, 0, 0, -1, 0); }, 1.5);
GALLERY_SHOT(
    "extra_words_all_found", [](Player& p) { OpenExtraWords(p, 99, 0); }, 1.5);
GALLERY_SHOT(
    "extra_words_full",
    [](Player& p) {
        ChangeUser([](UserData& u) { u.potCount = 5; });
        OpenExtraWords(p, 1, 0);
    },
    1.5);
GALLERY_SHOT(
    "level_complete", [](Player& p) { SolveLevel(p, kShowLevel); }, 1.5);
GALLERY_SHOT(
    "level_complete_chapter", [](Player& p) { SolveLevel(p, GameSteps::LastOfPack(0)); }, 1.3);
GALLERY_SHOT(
    "level_complete_chapter_reels", [](Player& p) { SolveLevel(p, GameSteps::LastOfPack(0)); }, 3.6);
// The screen after the next level too, once the tap has left the first: it still asks for a tap.
GALLERY_SHOT(
    "level_complete_next",
    [](Player& p) {
        SolveLevel(p, kShowLevel);
        GameSteps::LeaveLevelComplete(p, Game());
        p.WaitUntil([] { return Game().GetGameState() == AnagramGame::Playing; }, 5);
        p.Wait(0.5);
        FinishPuzzle(p);
    },
    1.5);
GALLERY_SHOT("share_sign_in_help", [](Player& p) {
    ToPuzzleAt(p, kShowLevel);
    static Java::ScriptedAnswers java;
    Java::SetNativeBackend(&java);
    gShare.Open(UI::pTop);
    Social::Answer(Social::SignIn, Social::Code::NoNativeSignIn);
    p.Wait(0.1);
    Java::SetNativeBackend(nullptr);
});
