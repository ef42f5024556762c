/*
 * Plays one puzzle after another on the same screen. Start loads the current level and lays out
 * its pieces; Frame then moves m_gameState from Starting to Playing once the transition has gone,
 * and to Complete when no board word remains. Complete steps through m_endStep: a pause, the
 * wheel's exit, the result, and a transition under whose cover Start runs again. Simulate advances
 * the clocks that Frame's decisions read. m_puzzle is the working copy of the level, which
 * UpdateStats writes back to the saved state.
 */
#include "game/puzzle/AnagramGame.h"

#include "core/math/Scalar.h"
#include "core/scene/SceneGlobals.h"
#include "core/services/Ads.h"
#include "core/sound/Sound.h"
#include "core/sound/SoundIds.h"
#include "core/system/FrameTime.h"
#include "core/system/QELPlatform.h"
#include "game/analytics/GameEvents.h"
#include "game/anim/AnimHelpers.h"
#include "game/data/GameData.h"
#include "game/data/GameStrings.h"
#include "game/puzzle/LetterEntry.h"
#include "game/puzzle/LevelOutcome.h"
#include "game/puzzle/PlayHelp.h"
#include "game/save/PlayerRecord.h"
#include "game/save/PuzzleState.h"
#include "game/save/SaveFiles.h"
#include "game/theme/GameBG.h"
#include "game/theme/Screens.h"
#include "game/theme/Theme.h"
#include "game/topbar/AdUI.h"
#include "game/topbar/TopUI.h"
#include "render/device/Graphics.h"
#include "render/device/VertexBuffer.h"
#include "render/model/ImageMakers.h"
#include "render/text/FontMaker.h"
#include "render/ui/Fonts.h"
#include "render/ui/Palette.h"
#include "render/ui/ViewArea.h"

#include <algorithm>
#include <cmath>

// StartPieces sizes the board with this and centres it half of it, 192 at this value, below the
// board's top edge.
float gBoardHeight = 384;

namespace {

constexpr char kAdGame[] = "interstitial-game";
constexpr char kAdReplay[] = "interstitial-replay";
constexpr char kAdSuspend[] = "interstitial-suspend";
constexpr char kAdFreeHint[] = "reward-freehint";
constexpr int kShopLocationGame = 3;
constexpr int kStartEvents = Property::Session | Property::SessionLevels | Property::Progress |
                             Property::SessionRunTime | Property::Ads | Property::Coins | Property::Theme |
                             Property::Level;
constexpr int kCompleteEvents = Property::SessionLevels | Property::Progress | Property::SessionRunTime |
                                Property::Coins | Property::Level | Property::TotalHints;
constexpr int kPotEvents = Property::Session | Property::Coins | Property::Level;
constexpr int kHelpEvents = Property::Session | Property::Progress | Property::TotalRunTime | Property::Tutorial |
                            Property::Coins | Property::Level;
constexpr float kCompletePause = 0.5f;
constexpr float kWheelExitTime = 0.95f;
constexpr float kBannerY = 4;
constexpr Vec3 kCheckOnPot{-12, 11, 0};
constexpr int kThemeBadgeLevel = 5;
constexpr float kThemeBadgeDelay = 0.75f;
constexpr int kDailyPrizeLevel = 20;
constexpr float kSideButtonX = 300; ///< the right-hand buttons' outer edge
constexpr Vec3 kCountdownBelowVideo{0, 42, 0};
constexpr Vec2 kCountdownBox{120, 40};
constexpr float kCountdownScale = 0.6f;

GameData& Data() {
    return *GameData::GetInstance();
}

} // namespace

AnagramGame::AnagramGame() = default;

int AnagramGame::CurrentLevel() {
    // Read from the save each time, so Start plays whichever level the save names by then.
    return GetState().GetUserData().currentLevel;
}
// A share still waiting for its answer must not call into a puzzle screen that has gone.
AnagramGame::~AnagramGame() {
    Social::Forget(&m_shareCallback);
}

void AnagramGame::Open(UIElement* parent) {
    UIElement::Open(parent);
    if (UI::pTop) {
        UIBit<Button>& pause = UI::pTop->MenuButton();
        // The button belongs to the top bar and may still be open from an earlier screen, so it is
        // opened only when needed; a leftover release is dropped either way.
        if (!pause.IsOpen())
            pause.Open(UI::pTop);
        pause.ResetInput();
    }
    Start();
}

void AnagramGame::Close() {
    // The help button and the header hang in the top bar, out of reach of RemoveChildren, so they
    // are closed by hand.
    if (UI::pTop)
        UI::pTop->HelpButton().Close();
    m_header.Close();
    UIElement* focus = GetInputFocus();
    // Releases the focus only when this screen or something inside it holds it. This has to
    // precede RemoveChildren, after which HasElement would no longer find the holder.
    if (focus && (focus == this || HasElement(focus)))
        SetInputFocus(nullptr);
    // A share left unanswered blocks asking again only while the player stays on this screen.
    Social::Forget(&m_shareCallback);
    UIElement::Close();
    RemoveChildren();
}

bool AnagramGame::IsGameFocus() {
    // No holder of the input focus means that the board itself is being played. The extra-words
    // panel is asked for separately, so it counts as an interruption even without the focus.
    return m_gameState != NotStarted && GetInputFocus() == nullptr && !HasElement(&m_extraWords);
}

bool AnagramGame::LessonRunning(TutorialKind kind) const {
    // m_tutorialShown is 0 while no lesson shows, which must not match a kind.
    return m_tutorialShown != 0 && m_tutorialShown == SeenBit(kind);
}

// Clears the screen before building it, so it can run again on an open screen, as it does at the
// end of each puzzle.
void AnagramGame::Start() {
    RemoveAllRenderObjects();
    RemoveChildren();
    // FrameComplete gave the focus to this screen; left there, IsGameFocus would stay false for
    // the next puzzle.
    SetInputFocus(nullptr);
    m_header.Close();
    for (char const* ad : {kAdGame, kAdReplay, kAdSuspend})
        tovAds::FetchAd(tovAds::Interstitial, ad);
    ChangeUser([](UserData& user) {
        user.UpdateRunTime();
        user.shopLocation = kShopLocationGame;
    });
    const int level = CurrentLevel();
    // With 100 puzzles the levels are 0 to 99, so finishing the last one can lead to 100, which
    // ends here before any piece is built.
    if (level < 0 || level >= Data().GetPuzzleCount()) {
        ShowGameEnd();
        return;
    }
    // The level's own data comes first, then the state saved for that level is loaded into it.
    m_puzzle = Data().GetPuzzle(level);
    m_puzzle.freeHints = 0;
    GetPuzzleState().LoadPuzzle(level, m_puzzle);
    m_tutorialPending = m_tutorialShown = 0;
    m_tutorialStep = PopupDue;
    m_tutorialTime = 0;
    UserData const& user = GetState().GetUserData();
    // Lessons come up only on the furthest level reached, not when an earlier one is replayed.
    if (level == user.highestLevel) {
        if (auto due = DueLevelTutorial(Data().GetPackLevel(user.highestLevel), user.flagsB))
            StartLesson(*due);
    }
    const bool firstLesson = m_tutorialPending == SeenBit(TutorialKind::Input);
    if (firstLesson) {
        // The first lesson always starts from a fresh board and an empty pot.
        m_puzzle = Data().GetPuzzle(level);
        m_puzzle.freeHints = 0;
        // Saved at once, so that leaving in the middle of the lesson doesn't bring the old board
        // back.
        GetPuzzleState().SavePuzzle(level, m_puzzle);
        ChangeUser([](UserData& u) { u.potCount = u.potLevel = 0; });
        SavePuzzleData();
    }
    const GameData::PackLevel at = Data().GetPackLevel(level);
    // True for the very first level alone, where the side buttons are left out.
    StartPieces(at.pack == 0 && at.index == 0);
    if (firstLesson)
        m_board.ShowWord(0, false); // the first word stays hidden until the lesson's second step
    InitLetterEnter();

    // Taken after the first lesson's reset, so the snapshot already has the emptied pot.
    m_userAtStart = GetState().GetUserData();
    m_statsAtStart = GetState().GetStatData();
    m_gameState = Starting;
    m_stateTime = 0;
    m_endStep = EndPause;
    m_playTime = m_introTime = 0;
    m_streak = 0;
    m_singleLetters.Reset();
    m_idle.Start();
    m_levelHints = m_levelShuffles = m_levelAsks = 0;
    m_buttonTapped = false;
    gHandShown = false;
    PlayHelp::ExpectSuspend();
    gShuffleEnabled = true;
    gGameButtonParam = 1;

    // UpdateStats raises plays at each completion, so any value above 0 here means a replay.
    Analytics::Event start = CreateEvent(m_puzzle.plays > 0 ? "ReplayStart" : "PuzzleStart", kStartEvents);
    start.AddParam("DeviceVolume", static_cast<int>(QELPlatform::GetSoundVolume() * 100));
    Analytics::LogEvent(start);
    BuildDialogs();
    // Brings everything to its state at time 0 before the first draw. If no transition is open,
    // this Frame already moves on to Playing.
    Simulate(0);
    Frame();
    if (UI::pTop) {
        UI::pTop->HelpButton().ResetInput();
        UI::pTop->HelpButton().Open(UI::pTop);
    }
}

UIElement* AnagramGame::TopBar() {
    // Without a top bar the dialogs open in this screen's parent instead.
    return UI::pTop ? static_cast<UIElement*>(UI::pTop) : GetParent();
}

void AnagramGame::FrameTopBar() {
    // Asked before the test for the top bar, so the popup closes even where there is no bar to
    // open the shop.
    if (m_noCoinsPopup.GetButtonPressed() == kOpenShopButton) {
        m_noCoinsPopup.ResetInput();
        m_noCoinsPopup.Close();
        if (UI::pTop)
            UI::pTop->OpenCoinShop(true);
    }
    if (!UI::pTop)
        return;
    UIBit<Button>& pause = UI::pTop->MenuButton();
    if (pause.GetButtonReleased()) {
        pause.ResetInput();
        m_pauseMenu.Open(UI::pTop);
    }
    UIBit<Button>& help = UI::pTop->HelpButton();
    if (help.GetButtonReleased()) {
        help.ResetInput();
        m_help.SetPanels(0, 4);
        m_help.Open(UI::pTop);
        ChangeUser([](UserData& user) { user.UpdateRunTime(); });
        Analytics::LogEvent(CreateEvent("HelpOpened", kHelpEvents));
    }
}

void AnagramGame::StartPieces(bool firstLevel) {
    // An empty puzzle counts as one letter, which keeps the division below from dividing by zero.
    const int n = std::max(1, m_puzzle.letters.Length());
    const float s = std::sin(QEL::kPi / static_cast<float>(n));
    // Radius of the circle the letters' centres lie on, chosen so that neighbours just touch and
    // the letters reach the outer edge: ring * s equals kWheelOuter - ring. Six letters give s =
    // 0.5, a ring of 2/3 of the outer radius and letters of 1/3.
    const float ring = kWheelOuter / (s + 1);
    m_grid.Initialize();
    m_grid.SetPos({0, gMaxPos.y - kWheelAboveBottom, 0});
    // The inner radius lies 0.6 of a letter's radius inside the ring; with six letters that is 2/3
    // - 0.2, about 0.47 of the outer radius.
    m_grid.SetRadii(kWheelOuter, ring - (kWheelOuter - ring) * 1.2f * 0.5f);
    m_grid.Start(m_puzzle.letters);

    m_wordEnter.Initialize();
    m_wordEnter.SetPos({0, kBannerY, 0});

    const float top = gMinPos.y + kBoardTop;
    m_board.Initialize();
    m_board.Start(m_puzzle, gBoardHeight);
    m_board.SetPos({0, top + gBoardHeight / 2, 0});
    m_board.Open(this);

    m_shuffleButton.InitShuffle();
    m_shuffleButton.SetPos({-300, 12, 0}, {0, 0});
    m_hintButton.InitHint();
    m_hintButton.SetPos({kSideButtonX, 12, 0}, {1, 0});
    m_potButton.InitAd();
    m_potButton.SetPos({-304, gMaxPos.y - 150, 0}, {0, 0.5f});
    m_askButton.InitAsk();
    m_askButton.SetPos({kSideButtonX, gMaxPos.y - 150, 0}, {1, 0.5f});
    m_videoButton.InitAd();
    // Lined up with the wheel's lower edge, so the wheel must have been placed before.
    m_videoButton.SetPos({kSideButtonX, m_grid.GetLayout().GetPos({0, 1}).y, 0}, {1, 1});
    m_freeHintText.Initialize(VB::pGameVB, GetFontResource(Fonts::Small), TextFormat::Label);
    m_freeHintText.SetSize(kCountdownBox);
    m_freeHintText.SetColor(Palette::White);
    m_freeHintText.SetOrigin({0.5f, 0.5f});
    m_freeHintText.SetScale({kCountdownScale, kCountdownScale});
    m_freeHintString.SetLength(0);
    m_freeHintText.SetText(m_freeHintString);
    // The countdown is drawn with its button, so it shows exactly when the button does.
    m_videoButton.AddRenderFront(&m_freeHintText);
    // The free-hint video's advert is looked at once its wait is over, so that its state is fresh.
    if (QELPlatform::GetEpochTime() >= GetState().GetUserData().nextFreeHintTime)
        tovAds::IsAdReady(kAdFreeHint);
    m_extraCheck.SetVertexBuffer(VB::pGameVB);
    m_extraCheck.SetShader(Shader::Texture);
    m_extraCheck.SetAnimation(GetAnimResource("extraword_check"));
    m_extraCheck.SetColor(0xff000000);
    m_extraCheck.SetOrigin({0.5f, 0.5f});
    // Follows the pot button's centre as placed above; moving the button later would not move the
    // mark.
    m_extraCheck.SetPos(m_potButton.GetLayout().GetPos({0.5f, 0.5f}) + kCheckOnPot);
    UpdateExtraCheck();
    m_extraEffects.Refill(kPotCoins);
    for (int i = 0; i < kPotCoins; ++i)
        m_extraEffects.GetItem(i).Initialize();
    AddRenderFront(&m_extraEffects);
    m_flying.RemoveAll();
    // On the first level these four are set up but not opened, since Frame still updates them and
    // reads their layouts.
    if (!firstLevel)
        for (GameButton* b : {&m_hintButton, &m_shuffleButton, &m_askButton, &m_potButton})
            b->Open(this);
    CloseCheers();
}

void AnagramGame::Simulate(float dt) {
    gShakeTime += dt;
    // Runs in every state, unlike the clocks below, which stand still outside Playing.
    m_stateTime += dt;
    SimulateFlyingCoins(dt);
    if (m_gameState != Playing)
        return;
    m_introTime += dt;
    m_tutorialTime += dt;
    const bool focused = IsGameFocus();
    // Time spent in dialogs is left out of the play time, both the saved total and the one logged
    // for this puzzle.
    if (focused) {
        GetState().AddTime(kTimerPlay, dt);
        m_playTime += dt;
    }
    // The idle clock is asked first so that it advances in every step, even when no hint is
    // available.
    if (m_idle.Simulate(dt, focused) && m_board.IsHintAvailable(m_puzzle))
        m_hintButton.Glow();
}

void AnagramGame::Frame() {
    switch (m_gameState) {
    case Starting:
        // After a finished puzzle, Start runs under the closed transition, so play waits here
        // until it has opened again.
        if (m_transition.IsOpen())
            break;
        m_header.Initialize(CurrentLevel());
        m_header.Open(TopBar());
        m_grid.Open(this);
        m_wordEnter.Open(this);
        if (m_tutorialPending != 0)
            SetInputFocus(&m_tutorial);
        Sound::PostEvent(Sfx::PlayMusic);
        // The theme badge's delay counts from here, not from Start.
        m_stateTime = 0;
        m_endStep = EndPause;
        m_gameState = Playing;
        break;
    case Playing: {
        PauseGame(false);
        if (m_tutorialPending == 0 && m_tutorialShown == 0 && UI::pDailyPrize && IsGameFocus()) {
            UserData const& user = GetState().GetUserData();
            // The first level that qualifies is 21, and just while the due flag is set.
            if (user.highestLevel > kDailyPrizeLevel && (user.flagsA & kDailyPrizeDue) != 0)
                UI::pDailyPrize->Open(TopBar());
        }
        FrameTopBar();
        if (PlayHelp::ConsumeShortSuspend()) {
            ShowSuspendAdvert();
            // The advert can change the state; the rest of the playing frame must not run then.
            if (m_gameState != Playing)
                break;
        }
        const float c = std::clamp(2 * m_introTime, 0.0f, 1.0f);
        // Eases out over half a second: at 0.25 s c is 0.5 and the result 0.75.
        gGameButtonParam = 1 - (1 - c) * (1 - c);
        UpdateTutorials();
        m_wordEnter.SetWord(m_grid.GetSelectedWord());
        UpdateHand();
        UpdateButtons();
        UpdateFreeHint();
        UpdateBadges();
        // Comes before Judge, so a selection interrupted by a dialog is cancelled first.
        if (!IsGameFocus())
            m_grid.Cancel();
        Judge();
        // Follows Judge, so the last word ends the puzzle in the same frame. A pending or running
        // lesson holds the end back.
        if (m_tutorialPending == 0 && m_tutorialShown == 0 && m_puzzle.GetRemaining(WordType::Board, false) == 0)
            FinishPuzzle();
        break;
    }
    case Advert: FrameAdvert(); break;
    case Complete: FrameComplete(); break;
    default: break;
    }
    // Done in every state, because the countdown has a position and opacity of its own and must be
    // kept to the button's.
    Layout const& video = m_videoButton.GetLayout();
    m_freeHintText.SetPos(video.GetTransform().GetTranslation() + kCountdownBelowVideo);
    m_freeHintText.SetOpacity(video.GetOpacity());
    m_extraEffects.Frame();
}

void AnagramGame::UpdateButtons() {
    // Once the wheel is disabled, hint, shuffle and ask go off with it, while the pot and the
    // video stay enabled.
    const bool wheel = m_grid.IsEnabled();
    m_hintButton.Enable(wheel && m_board.IsHintAvailable(m_puzzle));
    m_hintButton.ShowFree(LessonRunning(TutorialKind::Hint)); // the lesson's hint costs nothing
    m_shuffleButton.Enable(wheel && gShuffleEnabled);
    m_askButton.Enable(wheel);
    m_potButton.Enable(true);
    m_videoButton.Enable(true);
    const UserData& user = GetState().GetUserData();
    m_potButton.Sparkle(user.potCount >= user.potSize);
}

// The wait for the next free-hint video, under its button.
void AnagramGame::UpdateFreeHint() {
    PlayHelp::FreeHintCountdown(m_freeHintString);
    m_freeHintText.SetText(m_freeHintString);
}

// The pot's badge while it is full; the theme badge on the pause button until the player has seen the themes.
void AnagramGame::UpdateBadges() {
    UserData const& user = GetState().GetUserData();
    const bool focused = IsGameFocus();
    if (user.potCount < user.potSize) {
        m_potBadge.Close();
    } else if (focused && !m_potBadge.IsOpen()) {
        // Taken from the transformed layout, as the badge is a child of this screen and not of the
        // button.
        const Vec3 at = m_potButton.GetLayout().GetTransformed().GetPos({0.5f, 0.2f}) + Vec3{-6, -8, 0};
        m_potBadge.Initialize("prize_ready", at, {0, -8, 0}, {0.5f, 0.8f});
        m_potBadge.Open(this);
    }
    // With no top bar there is no pause button for the badge to point at.
    if (user.highestLevel < kThemeBadgeLevel || (user.flagsB & kThemesFromPauseUsed) != 0 || !UI::pTop) {
        m_themeBadge.Close();
    } else if (m_stateTime > kThemeBadgeDelay && focused && !m_themeBadge.IsOpen()) {
        const Layout pause = UI::pTop->MenuButton().GetLayout().GetTransformed();
        m_themeBadge.Initialize("theme_ready", pause.GetPos({0.5f, 1}) + Vec3{0, -12, 0}, {0, 8, 0}, {0.5f, 0});
        m_themeBadge.Open(this);
    }
}

void AnagramGame::FinishPuzzle() {
    m_gameState = Complete;
    m_endStep = EndPause;
    m_stateTime = 0;
    m_message.Close();
    // Done now rather than after the result screen, so leaving during the closing steps keeps the
    // finished puzzle.
    UpdateStats();
}

void AnagramGame::UpdateStats() {
    ChangeUser([](UserData& user) {
        // Only finishing the furthest level opens a new one: 12 of 12 raises it to 13, while
        // replaying 7 leaves it at 12.
        if (user.currentLevel == user.highestLevel)
            user.highestLevel = static_cast<int16_t>(user.currentLevel + 1);
    });
    SessionStats::mainPuzzles += 1;
    // Turns this play's finds into earlier ones and hides revealed letters again, so that a replay
    // can tell its own finds apart.
    for (PuzzleWord& w : m_puzzle.words) {
        if (w.state == kFoundThisPlay)
            w.state = kFoundBefore;
        w.revealed = 0;
    }
    m_puzzle.plays += 1;
    m_puzzle.freeHints = 0;
    GetPuzzleState().SavePuzzle(CurrentLevel(), m_puzzle);
    SavePuzzleData();
    m_levelComplete.Settle();
}

// Each step sets m_stateTime back to 0 when it hands over, so the times below count from the start
// of that step.
void AnagramGame::FrameComplete() {
    m_grid.Enable(false);
    switch (m_endStep) {
    case EndPause:
        // Waits for open dialogs to give up the focus, then takes it, so that the game doesn't
        // count as focused until Start clears it.
        if (m_stateTime > kCompletePause && IsGameFocus()) {
            SetInputFocus(this);
            m_grid.Exit();
            m_endStep = EndWheelExit;
            m_stateTime = 0;
        }
        break;
    case EndWheelExit:
        if (m_stateTime >= kWheelExitTime) {
            Analytics::Event done =
                CreateEvent(m_puzzle.plays > 1 ? "ReplayComplete" : "PuzzleComplete", kCompleteEvents);
            done.AddParam("LevelHints", m_levelHints);
            done.AddParam("LevelShuffles", m_levelShuffles);
            done.AddParam("LevelAskFriends", m_levelAsks);
            // Whole seconds, cut off: 83.9 is logged as 83.
            done.AddParam("Time", static_cast<int>(m_playTime));
            done.AddParam("TimeForPuzzle", static_cast<int>(m_playTime));
            Analytics::LogEvent(done);
            m_endStep = EndResult;
            m_stateTime = 0;
            OpenLevelComplete();
        }
        break;
    case EndResult:
        // The time test lets at least one Simulate pass after the screen opened before its closing
        // is looked for.
        if (m_stateTime > 0 && !LevelCompleteOpen()) {
            m_transition.Open(TopBar());
            m_endStep = EndTransition;
            m_stateTime = 0;
        }
        break;
    case EndTransition:
        // The pieces are rebuilt only while the transition hides them.
        if (m_stateTime > 0 && m_transition.IsCovered()) {
            Start();
            // Has to follow Start, which sets m_introTime to 0.
            m_introTime = 2; // the buttons stand in place at once
        }
        break;
    default: break;
    }
}

// Past the last puzzle the level-complete screen says so and sends the player on.
void AnagramGame::ShowGameEnd() {
    m_levelComplete.Initialize();
    m_levelComplete.Open(TopBar());
    m_gameState = Complete;
    // Enters the closing steps at the result, with no wheel to send away; once the screen closes,
    // the transition runs and Start reads the current level again.
    m_endStep = EndResult;
    m_stateTime = 0;
    if (UI::pBG)
        UI::pBG->SetBG(GameBG::Puzzle, 0);
}

void AnagramGame::OpenLevelComplete() {
    m_levelComplete.Initialize();
    m_levelComplete.Open(TopBar());
}

bool AnagramGame::LevelCompleteOpen() const {
    return m_levelComplete.IsOpen();
}

int AnagramGame::ProcessMessage(InputMessage const& /*msg*/) {
    // Touches on the buttons are ignored during the start, an advert and the closing steps.
    if (m_gameState != Playing)
        return 0;
    if (m_hintButton.GetButtonPressed()) {
        PressHint();
        return 1;
    }
    if (m_shuffleButton.GetButtonPressed()) {
        PressShuffle();
        return 1;
    }
    if (m_askButton.GetButtonPressed()) {
        PressAsk();
        return 1;
    }
    // The pot answers on release, the three buttons above as soon as they are pressed.
    if (m_potButton.GetButtonReleased()) {
        m_potButton.ResetInput();
        Analytics::LogEvent(CreateEvent("PotTapped", kPotEvents));
        UserData const& user = GetState().GetUserData();
        m_extraWords.Initialize(m_puzzle, m_potButton.GetCentre(), user.potCount, user.potSize);
        // As a child of this screen the open panel makes IsGameFocus false, which stops the play
        // clock and cancels the wheel's selection.
        m_extraWords.Open(this);
        return 1;
    }
    return 0;
}
