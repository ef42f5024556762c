// The puzzle screen: the letter wheel, the word board, the banner, the round buttons and the level's title. It
// starts the player's current level, reads each swiped word, judges it, rewards and records it, helps the player
// who is stuck, and ends the puzzle when the last board word is found.
//
//     AnagramGame game;                 // a member of the main game; UI::pGame points at it
//     UI::OpenMenu(UI::pMainMenu, &game);   // Open starts GetUserData().currentLevel
//     ...
//     if (game.GetGameState() == AnagramGame::Complete) ...
//
// The screen is a state machine: Starting (waiting for the transition to clear), Playing, Advert (an interstitial
// over the screen) and Complete (the wheel leaves, then the next level starts). While another element holds the
// input focus (pause menu, help, coin shop), the clocks of play stand still.
//
// Ownership: the screen owns all its pieces; the tree borrows them while they are open. Main thread only.
#pragma once

#include "core/services/Social.h"
#include "game/data/PuzzleData.h"
#include "game/dialogs/Help.h"
#include "game/dialogs/PauseMenu.h"
#include "game/puzzle/Board.h"
#include "game/puzzle/Cheer.h"
#include "game/puzzle/ExtraWordUI.h"
#include "game/puzzle/GameButton.h"
#include "game/puzzle/GameMessages.h"
#include "game/puzzle/IdleHelp.h"
#include "game/puzzle/LetterGrid.h"
#include "game/puzzle/LevelComplete.h"
#include "game/puzzle/LevelHeader.h"
#include "game/puzzle/Tutorial.h"
#include "game/puzzle/TutorialPlan.h"
#include "game/puzzle/WordEnter.h"
#include "game/puzzle/WordJudge.h"
#include "game/save/SaveState.h"
#include "render/effects/ExtraWordEffect.h"
#include "render/text/TextBox.h"
#include "render/ui/Popup.h"
#include "render/ui/Transition.h"
#include "render/ui/UIElement.h"

#include <functional>

/// The height the puzzle screen lays its word board out in (384).
extern float gBoardHeight;

class AnagramGame : public UIElement, public ITutorialStage {
public:
    enum GameState : int { NotStarted = 0, Starting = 10, Playing = 20, Advert = 40, Complete = 50 };
    /// The steps of Complete: a pause, the wheel leaving, the level-complete screen, the transition to the next.
    enum EndStep : int { EndPause = 0, EndWheelExit = 1, EndResult = 2, EndTransition = 3 };
    /// The steps of a lesson: its popup is due; the first lesson then waits for a short word, opens its second
    /// popup, waits for the last word and is over.
    enum LessonStep : int {
        PopupDue = 0,
        FirstWordAwaited = 1,
        SecondPopupDue = 2,
        LastWordAwaited = 3,
        LessonOver = 4,
    };

    static constexpr float kBoardTop = 74;    ///< below the top of the view
    static constexpr float kWheelOuter = 174; ///< the ring's outer edge from the wheel's centre
    static constexpr float kWheelAboveBottom = 290;
    static constexpr int kOpenShopButton = 4;

    AnagramGame();
    ~AnagramGame() override;
    AnagramGame(AnagramGame const&) = delete;
    AnagramGame& operator=(AnagramGame const&) = delete;

    void Open(UIElement* parent) override;
    void Close() override;
    int ProcessMessage(InputMessage const& msg) override;
    void Simulate(float dt) override;
    void Frame() override;
    void Render(Renderer& /*renderer*/) override {}

    /// Prepares the current level and waits for the screen to clear.
    void Start();
    int GetGameState() const { return m_gameState; }
    bool IsGameFocus();
    /// Uncovers one letter; a free hint costs no coins.
    void AddHint(bool free);
    /// Records and rewards the puzzle word `index` found by a swipe or by its last hint letter.
    void AddPuzzleWord(int index);

    LetterGrid& GetGrid() { return m_grid; }
    Board& GetBoard() { return m_board; }
    WordEnter& GetWordEnter() { return m_wordEnter; }
    PuzzleData const& GetPuzzle() const { return m_puzzle; }
    GameButton& GetHintButton() { return m_hintButton; }
    GameButton& GetShuffleButton() { return m_shuffleButton; }
    GameButton& GetAskButton() { return m_askButton; }
    GameButton& GetPotButton() { return m_potButton; }
    /// The free-hint video button and its countdown: built and kept up to date, but never opened by the screen.
    GameButton& GetVideoButton() { return m_videoButton; }
    TextBox const& GetFreeHintText() const { return m_freeHintText; }
    int GetStreak() const { return m_streak; }
    uint32_t GetTutorialShown() const { return m_tutorialShown; }
    uint32_t GetTutorialPending() const { return m_tutorialPending; }
    Tutorial& GetTutorial() { return m_tutorial; }
    TutorialHand& GetHand() { return m_hand; }
    /// The first cheer not on screen, or null.
    Cheer* GetCheer();
    void CloseCheers();
    Message& GetMessage() { return m_message; }
    Popup& GetNoCoinsPopup() { return m_noCoinsPopup; }
    Help& GetHelp() { return m_help; }
    PauseMenu& GetPauseMenu() { return m_pauseMenu; }
    ExtraWordUI& GetExtraWords() { return m_extraWords; }
    LevelComplete& GetLevelComplete() { return m_levelComplete; }
    ContrastMessage& GetNotice() { return m_notice; }

    // ITutorialStage: what the coach popups reach of the screen.
    Vec3 GetSlotPos(int slot) const override { return m_grid.GetSlotPos(slot); }
    void ResetHints() override { m_board.ResetHints(); }
    void ShowHint(PuzzleData& lessonPuzzle) override;
    void ShuffleWheel() override { m_grid.Shuffle(true); }
    void BumpButton(TutorialKind kind) override;

private:
    void StartPieces(bool firstLevel);
    // The verdicts and what they bring (AnagramJudging.cpp).
    void Judge();
    void Reject(Judgement const& j, int length);
    void FinishPuzzle();
    void UpdateStats();
    void FrameComplete();
    void OpenLevelComplete();
    void ShowGameEnd();
    bool LevelCompleteOpen() const;
    void UpdateButtons();
    void UpdateFreeHint();
    void UpdateBadges();
    // The help buttons, the dialogs and the interstitial (AnagramHelp.cpp).
    void PressHint();
    void PressShuffle();
    void PressAsk();
    void PayCoins(CoinPayment const& paid);
    void ShowMessage(wchar_t const* key);
    void ShowNotice(wchar_t const* key);
    void RaiseCheer();
    void UpdateExtraCheck();
    void CoinReachedPot();
    void BuildDialogs();
    void FrameTopBar();
    void FrameAdvert();
    void ShowSuspendAdvert();
    UIElement* TopBar();
    static int CurrentLevel();
    void FlyCoinToPot(bool atOnce);
    // The coach popups and the idle word hand (AnagramTutorials.cpp).
    void UpdateTutorials();
    /// Where the swipe lesson's popup of `step` stands (the point its box is placed by).
    Vec3 InputPopupPoint(int step) const;
    void StartLesson(TutorialKind kind);
    void OpenLesson(TutorialKind kind);
    void LogLessonEnd();
    void LessonWordFound();
    void UpdateHand();
    UIElement* OverlayParent();
    bool IsLesson(TutorialKind kind) const { return m_tutorialShown == SeenBit(kind); }
    void SimulateFlyingCoins(float dt);
    bool LessonRunning(TutorialKind kind) const;

    LetterGrid m_grid;
    WordEnter m_wordEnter;
    Board m_board;
    GameButton m_hintButton;
    GameButton m_shuffleButton;
    GameButton m_askButton;
    GameButton m_potButton;
    GameButton m_videoButton;
    TextBox m_freeHintText;
    CString<wchar_t> m_freeHintString;
    LevelHeader m_header;
    Message m_message;
    ContrastMessage m_notice;
    static constexpr int kCheers = 8;
    Cheer m_cheers[kCheers];
    Sprite m_extraCheck;
    RewardReady m_potBadge;
    RewardReady m_themeBadge;
    Help m_help;
    PauseMenu m_pauseMenu;
    ExtraWordUI m_extraWords;
    LevelComplete m_levelComplete;
    Transition m_transition;
    Popup m_noVideoPopup;
    Popup m_noCoinsPopup;
    Tutorial m_tutorial;
    TutorialHand m_hand;
    static constexpr int kPotCoins = 8;
    EffectList<ExtraWordEffect> m_extraEffects;
    QEL::Array<ExtraWordEffect*> m_flying;
    Social::Callback m_shareCallback;
    SingleLetters m_singleLetters;
    IdleHelp m_idle;
    UserData m_userAtStart;
    StatData m_statsAtStart;
    PuzzleData m_puzzle;
    int m_gameState = NotStarted;
    int m_endStep = EndPause;
    float m_stateTime = 0;
    float m_playTime = 0;
    float m_introTime = 0;
    int m_streak = 0;
    uint32_t m_tutorialShown = 0;
    uint32_t m_tutorialPending = 0;
    int m_tutorialStep = PopupDue;
    float m_tutorialTime = 0;
    int m_levelHints = 0;
    int m_levelShuffles = 0;
    int m_levelAsks = 0;
    bool m_buttonTapped = false;
};
