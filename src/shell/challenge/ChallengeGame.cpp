/*
 * Plays one round of the day's challenge after another, driven by m_state: playing, waiting for an
 * advert, round won, or left. Start loads the saved round and rebuilds every piece; after that
 * Simulate advances the clocks and Frame acts on them. A swiped word goes from the wheel through
 * Judge to the round, then to the board, the stars and the save, while a hint is picked by the
 * board and reported to the round. Once the round is won, StepRoundOver clears the screen, records
 * the result, shows the dialog and then calls Start again or returns to the calendar.
 */
#include "shell/challenge/ChallengeGame.h"

#include "core/math/Camera.h"
#include "core/math/Parametric.h"
#include "core/scene/SceneGlobals.h"
#include "core/services/Ads.h"
#include "core/services/Social.h"
#include "core/sound/Sound.h"
#include "core/sound/SoundIds.h"
#include "core/system/FrameTime.h"
#include "core/system/QELPlatform.h"
#include "game/analytics/GameEvents.h"
#include "game/data/ChallengeRules.h"
#include "game/data/GameData.h"
#include "game/data/GameStrings.h"
#include "game/puzzle/PlayHelp.h"
#include "game/save/PlayerRecord.h"
#include "game/save/PuzzleState.h"
#include "game/theme/GameBG.h"
#include "game/theme/Screens.h"
#include "game/topbar/AdUI.h"
#include "game/topbar/TopUI.h"
#include "render/device/Graphics.h"
#include "render/device/VertexBuffer.h"
#include "render/draw/Renderer.h"
#include "render/model/ImageMakers.h"
#include "render/text/FontMaker.h"
#include "render/ui/Fonts.h"
#include "render/ui/Palette.h"
#include "render/ui/UIPlace.h"
#include "render/ui/ViewArea.h"
#include "shell/challenge/Calendar.h"
#include "shell/kit/ScreenParts.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr char kRewardHint[] = "reward-freehint";
constexpr char kRewardCoins[] = "reward-freecoins";
constexpr char kInterstitial[] = "interstitial-challenge";
constexpr char kSuspend[] = "interstitial-suspend";
constexpr int kRoundReward = 10;
using ChallengeRules::kRounds;
// y grows downward here: gMinPos.y is the top of the view and gMaxPos.y its bottom, so distances
// from the top are added and distances from the bottom subtracted.
constexpr float kWheelBelow = 64;
constexpr float kBannerAbove = 40;
constexpr float kBoardBelowTop = 278;
const Vec2 kBoardMargin{64, 0};
constexpr float kBoardHeight = 364;
constexpr float kMeterBelowTop = 80;
constexpr float kIntroBelowBoard = 32;
constexpr float kButtonX = 272;
constexpr float kCheerAbove = 108;
constexpr float kMessageBelowTop = 64;
constexpr float kMessageLife = 1.5f;
constexpr unsigned kAlreadyFoundColour = 0xff5afffe;
constexpr float kStarSize = 48;
constexpr float kPipStep = 37;
constexpr float kButtonsAway = 0.2f;  // seconds for the side buttons to slide off when a round is won
constexpr float kBeforeDialog = 2;    // seconds from the won round to its dialog
constexpr float kBoardLingers = 0.5f; // seconds the board stays under the dialog
constexpr float kPipY = 45;
constexpr int kRoundToPlayFrame = 0;
constexpr int kRoundWonFrame = 1;
// The hint button glows when the player is stuck: after this long without a judged word (the first time of a round
// longer), or once more words in a row were rejected than the last.
constexpr float kGlowAfterIdle = 10;
constexpr float kFirstGlowAfterIdle = 20;
constexpr int kRejectsBeforeGlow = 2;
// The header is a soft band kept small in its texture.
constexpr float kHeaderScale = 2;
// The share picture: the plea for help stands this far below the top of the view, and this much of the view's
// bottom (the lower rim of the wheel) is left out.
constexpr float kPleaBelowTop = 24;
constexpr float kShareCutBelow = 138;

namespace EventFlags {
constexpr int Start = Property::Session | Property::SessionLevels | Property::Progress | Property::SessionRunTime |
                      Property::Ads | Property::Coins | Property::Level;
constexpr int Back = Property::Session | Property::TotalRunTime | Property::Ads | Property::Coins;
constexpr int Help = Property::Session | Property::Progress | Property::TotalRunTime | Property::Coins;
constexpr int Round = Property::Progress | Property::SessionRunTime | Property::Coins | Property::TotalHints;
constexpr int FreeHintTapped = Property::Session | Property::SessionLevels | Property::SessionRunTime | Property::Ads |
                               Property::Reserved | Property::Coins | Property::Level | Property::TotalHints;
} // namespace EventFlags

UserData const& User() {
    return GetState().GetUserData();
}

} // namespace

// A share still waiting for its answer must not call into a screen that has gone.
ChallengeGame::~ChallengeGame() {
    // Close does the same, but the screen may be destroyed without it. The address must be the one
    // AskFriend handed over.
    Social::Forget(&m_shareAnswer);
}

bool ChallengeGame::IsGameFocus() const {
    // While any element holds the input focus the play time and the idle clock stand still, and
    // the menu, help and video buttons are ignored.
    return m_state != kLeft && const_cast<ChallengeGame*>(this)->GetInputFocus() == nullptr;
}

void ChallengeGame::Open(UIElement* parent) {
    UIElement::Open(parent);
    // A menu button already in the top bar is left as it is, with its input state.
    if (UI::pTop && !UI::pTop->HasElement(&UI::pTop->MenuButton())) {
        UI::pTop->MenuButton().Open(UI::pTop);
        UI::pTop->MenuButton().ResetInput();
    }
    Start();
}

void ChallengeGame::Close() {
    if (UI::pTop)
        UI::pTop->HelpButton().Close();
    // Focus held by an element outside this screen is left alone. The check needs the children
    // still attached, so it comes before RemoveChildren.
    if (UIElement* focus = GetInputFocus(); focus && (focus == this || HasElement(focus)))
        SetInputFocus(nullptr);
    // A share left unanswered blocks asking again only while the player stays on this screen.
    Social::Forget(&m_shareAnswer);
    UIElement::Close();
    RemoveChildren();
}

// Also runs between rounds, called from StepRoundOver, so it first strips what the last round left
// and resets every counter and clock.
void ChallengeGame::Start() {
    RemoveAllRenderObjects();
    RemoveChildren();
    SetInputFocus(nullptr);
    // Adverts are requested at the start of the round because OfferFreeHint only asks whether one
    // is ready and does not wait for it.
    tovAds::FetchAd(tovAds::Rewarded, kRewardHint);
    tovAds::FetchAd(tovAds::Rewarded, kRewardCoins);
    tovAds::FetchAd(tovAds::Interstitial, kInterstitial);
    tovAds::FetchAd(tovAds::Interstitial, kSuspend);
    ChangeUser([](UserData& user) {
        user.UpdateRunTime();
        user.shopLocation = 3;
    });
    // The count of rounds won doubles as the zero-based index of the round to play: after two
    // wins, round index 2 is loaded.
    const int r = User().challengeRounds;
    m_hints = m_shuffles = m_asks = 0;
    m_playTime = 0;
    PuzzleData saved;
    saved.pack = saved.index = 0;
    saved.plays = -1;
    GetPuzzleState().LoadChallenge(r, saved);
    // The code below reads letters, minimum and target from the round, so a failed start has to
    // return before any piece is built. In kLeft, Simulate moves only m_clock and Frame takes no
    // action.
    if (!m_round.Start(*GameData::GetInstance(), gDayIndex, r, User().seed, saved)) {
        // No challenge for the day after all (the content changed): back to the calendar.
        m_state = kLeft;
        UI::OpenMenu(this, UI::pCalendar);
        return;
    }
    const int n = m_round.GetLetters().Length();

    // Must come before PlaceButtons, which lines the buttons up with the banner placed here.
    StartPieces();

    m_introText.Format(L"Spell words using %d to %d letters", m_round.GetMinimum(), n);
    // Set up even for a resumed round that does not show it, since Judge and AddHint call Exit on
    // it regardless.
    m_intro.Initialize(m_introText, Vec3{0, gMinPos.y + kBoardBelowTop + kIntroBelowBoard, 0}, m_round.GetMinimum(), n);
    if (m_round.IsFresh())
        m_intro.Open(this);

    InitText(m_countdown, Fonts::Small, TextFormat::Label, L"", Palette::White, {120, 40});
    m_countdown.GetLayout().scale = {0.6f, 0.6f, 1};
    AddRenderFront(&m_countdown); // over the video button it counts down for
    PlaceButtons();
    BuildPopups();
    m_shortText.Format(L"Use %d or more letters", m_round.GetMinimum());

    StartHeader();

    m_state = kPlaying;
    // m_clock times the end of the round and m_introClock the arrival of the buttons; they are
    // separate because StartRoundOver sets m_clock back to zero.
    m_overStep = kWaitForFocus;
    m_clock = m_introClock = 0;
    m_streak = 0;
    m_rejected = 0;
    m_idle = kFirstGlowAfterIdle;
    m_singles.Reset();
    gCurrSuspendCount = static_cast<int32_t>(SessionStats::suspendCount);
    gShuffleEnabled = true;
    // A resumed round shows the points already earned, without the flight of stars that Judge
    // starts.
    m_stars.SetStarCount(m_round.GetScore());

    if (UI::pTop) {
        UI::pTop->ShowUI(true, false);
        UI::pTop->HelpButton().ResetInput();
        UI::pTop->HelpButton().Open(UI::pTop);
    }
    Sound::PostEvent(Sfx::PlayMusic);
    Analytics::Event e = CreateEvent("ChallengeStart", EventFlags::Start);
    e.AddParam("DeviceVolume", static_cast<int>(QELPlatform::GetSoundVolume() * 100));
    Analytics::LogEvent(e);
    // A step of zero seconds brings the buttons, banner and countdown into their first state
    // before anything is drawn. If the loaded round already counts as won, this Frame starts its
    // ending at once.
    Simulate(0);
    Frame();
}

void ChallengeGame::StartPieces() {
    const int n = m_round.GetLetters().Length();
    const ChallengeWheel wheel = ChallengeWheel::For(n);
    m_grid.Initialize();
    // The wheel's lower rim stands 64 above the bottom of the view, less the wheel's own drop.
    // With the bottom at 500, a radius of 180 and a drop of 10, the centre is at 500 - 180 - 64 +
    // 10 = 266.
    m_grid.SetPos({0, gMaxPos.y - wheel.radius - kWheelBelow + wheel.drop, 0});
    m_grid.SetRadii(wheel.radius, wheel.InnerRadius(m_grid.GetOrbSize()));
    m_grid.Start(m_round.GetLetters());
    // The banner is placed from the wheel's centre and radius, so the wheel has to be positioned
    // first.
    const Vec3 wheelCentre = m_grid.GetCentre();
    m_banner.Initialize();
    m_banner.SetPos({0, wheelCentre.y - wheel.radius - kBannerAbove, 0});
    const Vec2 view = ViewSize();
    m_board.Initialize({view.x - kBoardMargin.x, kBoardHeight}, m_round.GetPuzzle(), m_round.GetCandidates());
    m_board.SetPos({0, gMinPos.y + kBoardBelowTop, 0});
    m_stars.Initialize(m_round.GetTarget());
    m_stars.SetPos({0, gMinPos.y + kMeterBelowTop, 0});
    m_grid.Open(this);
    m_banner.Open(this);
    m_board.Open(this);
    m_stars.Open(this);
}

void ChallengeGame::StartHeader() {
    InitSprite(m_header, "ui_dailyheader", Shader::Texture, Anchor::Top);
    m_header.GetLayout().scale = BandScale("ui_dailyheader", kHeaderScale);
    m_header.GetLayout().transform.SetTranslation({0, gMinPos.y, 0});
    m_pips.RemoveAll();
    const float pipWidth = FrameSize("ui_dailyheadergold").x;
    for (int i = 0; i < kRounds; ++i) {
        UIBit<Sprite>& pip = m_pips.Push();
        InitSprite(pip, "ui_dailyheadergold", Shader::Texture, Anchor::Centre);
        // With a picture 30 wide the first pip stands at -92.5 + 15 + 4 = -73.5 and the next at
        // -36.5.
        pip.GetLayout().transform.SetTranslation(
            {kPipStep * static_cast<float>(i) - 92.5f + pipWidth / 2 + 4, gMinPos.y + kPipY, 0});
    }
}

void ChallengeGame::PlaceButtons() {
    const Vec3 banner = m_banner.GetLayout().GetPos(Anchor::Left);
    m_shuffle.InitShuffle();
    m_shuffle.SetPos({-kButtonX, banner.y - 12, 0}, Anchor::Left);
    m_ask.InitAsk();
    // Hangs from the shuffle button as the video button hangs from the hint button, so the upper
    // one of each pair is placed first.
    m_ask.SetPos(m_shuffle.GetLayout().GetPos(Anchor::Bottom) + Vec3{-14, 12, 0}, Anchor::Top);
    m_hint.InitHint();
    m_hint.SetPos({kButtonX, banner.y - 12, 0}, Anchor::Right);
    m_video.InitAd();
    m_video.SetPos(m_hint.GetLayout().GetPos(Anchor::Bottom) + Vec3{14, 12, 0}, Anchor::Top);
    GameButton* buttons[4] = {&m_hint, &m_shuffle, &m_ask, &m_video};
    for (int i = 0; i < 4; ++i) {
        // Home is recorded once, after all four are placed. SlideButtons offsets from it instead
        // of from the current position, so calling it each frame does not add up.
        m_buttonHome[i] = buttons[i]->GetLayout().transform.GetTranslation();
        buttons[i]->ResetInput();
        buttons[i]->Open(this);
    }
    // Starts them fully out and transparent; Frame then slides them in.
    SlideButtons(1);
}

// Pushes the buttons `out` (0..1) of their slide outward and fades them as much.
void ChallengeGame::SlideButtons(float out) {
    // The order must match the one in PlaceButtons, because m_buttonHome and the directions below
    // are read by the same index. An `out` of 0.25 moves a button a quarter of kButtonSlide and
    // leaves it at opacity 0.75.
    GameButton* buttons[4] = {&m_hint, &m_shuffle, &m_ask, &m_video};
    const float side[4] = {1, -1, -1, 1};
    for (int i = 0; i < 4; ++i) {
        buttons[i]->GetLayout().transform.SetTranslation(m_buttonHome[i] + Vec3{side[i] * out * kButtonSlide, 0, 0});
        buttons[i]->SetOpacity(1 - out);
    }
}

// Only prepares the two popups; they are opened later over the top bar, by OfferFreeHint and by
// ProcessMessage.
void ChallengeGame::BuildPopups() {
    PopupBox noVideo;
    noVideo.InitBox({512, 180});
    noVideo.SetText(Strings("NoVideoAvailable"));
    m_noVideo.Initialize(noVideo, true, true);
    PopupBox noCoins;
    noCoins.InitBox({512, 220});
    noCoins.SetText(Strings("NoCoins"));
    noCoins.SetOffsetA({0, -56, 0}); // clear of the shop button below
    m_noCoins.Initialize(noCoins, true, true);
    Layout& shop = m_noCoins.AddButton(Anchor::Centre, {220, 80});
    // The centre goes 72 above the box's bottom edge: half the button's height of 80, plus 32 of
    // clear space under it.
    shop.SetPos(m_noCoins.GetBox().GetLayout().GetLocal(Anchor::Bottom) - Vec3{0, 32 + 40, 0}, Anchor::Centre);
    UIBit<Button>& button = m_noCoins.GetButton(0);
    // Frame recognises the tap by this id.
    button.Initialize(VB::pGameVB, kOpenShop);
    button.SetBox(GetAnimResource("button_box2_large"), {25, 25}, 12);
    button.SetSize({220, 80});
    button.AddText(GetFontResource(Fonts::Medium), Strings("OpenShop").Str(), Palette::White);
}

// One m_message serves every note, so a new text takes the place of one still showing.
void ChallengeGame::ShowMessage(CString<wchar_t> const& text) {
    m_message.InitText(text);
    m_message.SetPos({0, gMinPos.y + kMessageBelowTop, 0}, Anchor::Top);
    m_message.Open(this);
    m_message.Exit(kMessageLife);
}

void ChallengeGame::Simulate(float dt) {
    // Runs in every state, because StepRoundOver measures its steps with it after play has
    // stopped.
    m_clock += dt;
    if (m_state != kPlaying)
        return;
    // Advances even while something else has the focus, so the buttons still arrive behind a
    // popup.
    m_introClock += dt;
    if (IsGameFocus()) {
        GetState().AddTime(kTimerPlay, dt);
        m_playTime += dt;
        m_idle -= dt;
        // The third rejected word in a row sets off the glow, as does an idle clock below zero.
        // Resetting both means the next glow needs ten more seconds or three more rejections.
        if (m_idle < 0 || m_rejected > kRejectsBeforeGlow) {
            m_idle = kGlowAfterIdle;
            m_rejected = 0;
            m_hint.Glow();
        }
    }
}

void ChallengeGame::LogRound(char const* name, int flags) const {
    Analytics::Event e = CreateEvent(name, flags);
    // Days and rounds count from zero in the code but from one in the events.
    e.AddParam("DayIndex", gDayIndex + 1);
    e.AddParam("Round", m_round.GetRound() + 1);
    Analytics::LogEvent(e);
}

void ChallengeGame::Leave() {
    // Set first, so IsGameFocus is false from here on and no second tap can act.
    m_state = kLeft;
    LogRound("ChallengeBackButton", EventFlags::Back);
    UI::OpenMenu(this, UI::pCalendar);
}

void ChallengeGame::Frame() {
    // Checked ahead of the states, so the player can also leave while a won round is being
    // cleared. The release is used up even without focus; otherwise it would take effect once the
    // focus came back.
    if (UI::pTop && UI::pTop->MenuButton().GetButtonReleased()) {
        UI::pTop->MenuButton().ResetInput();
        if (IsGameFocus()) {
            Leave();
            return;
        }
    }
    if (m_state == kPlaying) {
        PauseGame(false);
        if (m_noCoins.GetButtonPressed() == kOpenShop) {
            // The press is cleared before closing, or the next frame would find it again and
            // reopen the shop.
            m_noCoins.ResetInput();
            m_noCoins.Close();
            if (UI::pTop)
                UI::pTop->OpenCoinShop(true);
        }
        if (UI::pTop && UI::pTop->HelpButton().GetButtonReleased()) {
            UI::pTop->HelpButton().ResetInput();
            if (IsGameFocus()) {
                m_help.SetPanels(6, 3);
                m_help.Open(UI::pTop);
                ChangeUser([](UserData& user) { user.UpdateRunTime(); });
                LogRound("ChallengeHelpOpened", EventFlags::Help);
            }
        }
        // The first call uses up the suspend whether or not an advert follows. When one does, the
        // frame ends here, so no word is judged underneath it.
        if (PlayHelp::ConsumeShortSuspend() && PlayHelp::ShowSuspendAdvert()) {
            m_state = kAdvert;
            return;
        }
        // The buttons wait 0.35 seconds and then take 0.35 to arrive: at 0.525 t is 0.5, and from
        // 0.7 on it stays 1.
        const float t = Clamp01((m_introClock - 0.35f) / 0.35f);
        SlideButtons(1 - Curve_invPow(t, 6));
        // Done before Judge, so that what the verdict puts on the banner is not overwritten in the
        // same frame.
        m_banner.SetWord(m_grid.GetSelectedWord());
        CString<wchar_t> countdown;
        const bool videoDue = PlayHelp::FreeHintCountdown(countdown);
        m_countdown.SetText(countdown);
        m_hint.Enable(true);
        m_video.Enable(videoDue);
        m_shuffle.Enable(gShuffleEnabled && m_grid.IsEnabled());
        m_ask.Enable(m_grid.IsEnabled());
        // A swipe under way is dropped as soon as something else takes the focus.
        if (!IsGameFocus())
            m_grid.Cancel();
        Judge();
        // Tested after Judge, so the word that reaches the goal ends the round in the same frame;
        // a win through a hint is noticed here too.
        if (m_round.IsWon())
            StartRoundOver();
    } else if (m_state == kAdvert) {
        // The advert is over once its element is no longer in the top bar. Both the suspend advert
        // and the rewarded one end up here, and only a completed reward earns the hint.
        if (!UI::pAdUI || !UI::pTop || !UI::pTop->HasElement(UI::pAdUI)) {
            if (UI::pAdUI && UI::pAdUI->IsRewardComplete()) {
                AddHint(true);
                PlayHelp::StartFreeHintWait();
                m_video.Enable(false);
            }
            m_state = kPlaying;
            // Brings the count level with any suspends that happened during the advert.
            gCurrSuspendCount = static_cast<int32_t>(SessionStats::suspendCount);
        }
    } else if (m_state == kRoundWon) {
        m_grid.Enable(false);
        StepRoundOver();
    }
    // Comes last because SlideButtons may have moved or faded the video button in this frame; the
    // countdown stays 42 below the button's position and fades with it.
    m_countdown.GetLayout().transform.SetTranslation(m_video.GetLayout().transform.GetTranslation() + Vec3{0, 42, 0});
    m_countdown.GetLayout().opacity = m_video.GetLayout().opacity;
}

void ChallengeGame::Judge() {
    if (!m_grid.IsWordSubmitted())
        return;
    // Kept in a value of its own, since the wheel calls below may change the selection.
    const CString<wchar_t> word = m_grid.GetSelectedWord();
    // Sees the length of every submitted word before the verdict. A TooShort verdict replaces this
    // note with its own, as both use m_message.
    if (m_singles.Submit(word.Length(), m_message.IsOpen()))
        ShowMessage(Strings("SwipeLetters"));
    switch (m_round.Judge(word)) {
    case ChallengeRound::Verdict::Cancel:
        m_grid.Cancel();
        m_banner.SetWord(L"");
        break;
    case ChallengeRound::Verdict::NotAWord:
        m_grid.StartInvalidWord();
        m_banner.StartInvalidWord();
        ++m_rejected;
        m_idle = kGlowAfterIdle;
        // Starting at -1 instead of 0 puts the stronger cheers one word further off than at the
        // start of a round.
        m_streak = -1;
        Sound::PostEvent(Sfx::WordRejected);
        break;
    case ChallengeRound::Verdict::TooShort:
        m_grid.Cancel();
        m_banner.SetWord(L"");
        ShowMessage(m_shortText);
        break;
    // Counts towards the glow as a rejection, but leaves the streak and the idle clock as they
    // were.
    case ChallengeRound::Verdict::AlreadyFound:
        m_board.StartWordFound(word);
        m_grid.StartWordFound();
        m_banner.SetMessage(Strings("AlreadyFound"), kAlreadyFoundColour);
        ++m_rejected;
        Sound::PostEvent(Sfx::WordFoundBefore);
        break;
    case ChallengeRound::Verdict::NewWord: {
        m_grid.StartValidWord(WordType::Board, Bounce::Gentle);
        // m_positions carries the places of the word's cards from the board to the star meter, so
        // this call has to precede AddStars.
        m_board.AddWord(word, m_positions);
        m_intro.Exit();
        m_stars.AddStars(m_positions, m_round.GetLastPoints(), kStarSize, 0);
        Sound::PostEvent(Sfx::WordAccepted);
        m_banner.Exit(Palette::White, 1.25f);
        // From a streak of 0, successive new words get cheers 0, 0, 1, 2, 3 and then stay at 3;
        // after a rejected word the run is 0, 0, 0, 1, 2, 3.
        m_cheer.InitWord(std::clamp(m_streak - 1, 0, 3),
                         m_grid.GetCentre() - Vec3{0, m_grid.GetRadius() + kCheerAbove, 0}, 0);
        m_cheer.Open(this);
        ++m_streak;
        m_rejected = 0;
        m_idle = kGlowAfterIdle;
        // Saved with every new word under the current round, where Start looks for it, so leaving
        // in mid-round loses nothing found.
        GetPuzzleState().SaveChallenge(User().challengeRounds, m_round.GetPuzzle());
        SavePuzzleData();
        break;
    }
    }
}

// The buttons hold the finger that went down on them, so the screen sees the message that lets it go.
int ChallengeGame::ProcessMessage(InputMessage const& /*msg*/) {
    if (m_state != kPlaying)
        return 0;
    // Hint, shuffle and ask act on the press, the video button on the release. Each clears its
    // input first, so one tap acts once; returning 1 reports the message as handled.
    if (m_hint.GetButtonPressed()) {
        m_hint.ResetInput();
        m_idle = kGlowAfterIdle;
        m_rejected = 0;
        // Only checks the coins. The charge is made in AddHint, after the board has really given a
        // letter.
        if (!PlayHelp::CanPayHint(false)) {
            PlayHelp::HintWithoutCoins();
            if (UI::pTop) {
                m_noCoins.ResetInput();
                m_noCoins.Open(UI::pTop);
            }
        } else {
            AddHint(false);
        }
        return 1;
    }
    if (m_shuffle.GetButtonPressed()) {
        m_shuffle.ResetInput();
        ChangeUser([](UserData& user) { user.UpdateRunTime(); });
        m_grid.Shuffle(true);
        const int total = PlayHelp::CountShuffle();
        ++m_shuffles;
        Analytics::Event e = CreateEvent("Shuffle", PlayHelp::kShuffleEvent);
        e.AddParam("TotalShuffles", total);
        PlayHelp::LogUse(e, nullptr, false, "ShuffleFirst", kFirstShuffleDone);
        return 1;
    }
    if (m_ask.GetButtonPressed()) {
        m_ask.ResetInput();
        AskFriend();
        return 1;
    }
    if (m_video.GetButtonReleased()) {
        m_video.ResetInput();
        if (IsGameFocus())
            OfferFreeHint();
        return 1;
    }
    return 0;
}

void ChallengeGame::OfferFreeHint() {
    const bool ready = tovAds::IsAdReady(kRewardHint);
    // Frame treats the advert as finished when pAdUI is not in pTop, so kAdvert may be entered
    // only with both present and the advert opened there.
    if (ready && UI::pAdUI && UI::pTop) {
        UI::pAdUI->ShowAd(kRewardHint, AdUI::FreeHint_Challenge, 0, m_video.GetCentre());
        UI::pAdUI->ShowLoading(true);
        UI::pAdUI->Open(UI::pTop);
        m_state = kAdvert;
    } else if (UI::pTop) {
        m_noVideo.ResetInput();
        m_noVideo.Open(UI::pTop);
    }
    ChangeUser([](UserData& user) { user.UpdateRunTime(); });
    Analytics::Event e = CreateEvent("FreeHintTapped", EventFlags::FreeHintTapped);
    // Tells whether an advert was ready, not whether it was shown; the event is logged in either
    // case.
    e.AddParam("AdAvailable", ready ? 1 : 0);
    Analytics::LogEvent(e);
}

// The picture a friend is sent: the background, the wheel and a plea for help over a cleared screen, without the
// board (that would give the words away), the top bar or the buttons.
void ChallengeGame::SaveSharePicture() {
    Graphics* graphics = Graphics::Ref();
    if (!graphics)
        return;
    graphics->ClearScreen();
    Renderer renderer(PlayHelp::kShareIndices);
    PlayHelp::PrepareShareRenderer(renderer);
    // Drawing order is back to front: background, wheel, then the plea on top.
    if (UI::pBG)
        UI::pBG->RenderAll(renderer);
    m_grid.RenderAll(renderer);
    Sprite plea;
    plea.SetVertexBuffer(VB::pGameVB);
    plea.SetShader(Shader::Texture);
    plea.SetAnimation(GetAnimResource("ui_shareaskhelp"));
    plea.SetOrigin(Anchor::Top);
    plea.SetPos({0, gMinPos.y + kPleaBelowTop, 0});
    plea.Render(renderer);
    // The gathered sprites have to be drawn before KeepSharePicture takes the picture.
    renderer.Render();
    renderer.Clear();
    // The picture ends the cut above the bottom of the view, which at the design's size is the display's height
    // less that many rows.
    const Vec3 line = gUICam.WorldToScreen(Vec3{0, gMaxPos.y - kShareCutBelow, gMaxPos.z});
    PlayHelp::KeepSharePicture(0, 0, Graphics::GetDisplayWidth(), static_cast<int>(std::lround(line.y)), 0);
}

void ChallengeGame::AskFriend() {
    if (UI::pTop)
        UI::pTop->ShowUI(false, true);
    for (GameButton* b : {&m_hint, &m_shuffle, &m_ask, &m_video})
        b->SetOpacity(0);
    SaveSharePicture();
    // Full opacity holds only until the next playing frame, when SlideButtons sets it again from
    // the slide.
    for (GameButton* b : {&m_hint, &m_shuffle, &m_ask, &m_video})
        b->SetOpacity(1);
    if (UI::pTop)
        UI::pTop->ShowUI(true, true);
    ChangeUser([](UserData& user) { user.UpdateRunTime(); });
    const int total = PlayHelp::CountAsk();
    ++m_asks;
    Analytics::Event e = CreateEvent("AskFriend", PlayHelp::kAskEvent);
    e.AddParam("TotalAskFriends", total);
    PlayHelp::LogUse(e, nullptr, false, "AskFriendFirst", kFirstAskDone);
    // A member and not a local, because its address is handed on and the answer can arrive after
    // this method has returned. The function captures nothing, so it does not touch the screen.
    m_shareAnswer = [](Social::ResponseCode code) { PlayHelp::LogShareResult(code); };
    PlayHelp::SendSharePicture(&m_shareAnswer);
}

void ChallengeGame::AddHint(bool free) {
    const PuzzleWord hinted = m_board.AddHint(m_hint.GetCentre(), m_round.GetMinimum());
    // An empty text means the board had no letter to give. Returning here keeps the player from
    // being charged or the hint from being counted.
    if (hinted.text.Length() == 0)
        return;
    m_intro.Exit();
    // ChargeHint takes a PuzzleData, but the challenge saves its own through m_round, so whatever
    // is written to this one is dropped.
    PuzzleData scratch;
    PlayHelp::ChargeHint(scratch, free);
    ++m_hints;
    // The round has to know of the hint before the save below, or a resumed round would come back
    // without it.
    m_round.AddHint(hinted);
    GetPuzzleState().SaveChallenge(User().challengeRounds, m_round.GetPuzzle());
    SavePuzzleData();
    Sound::PostEvent(Sfx::Hint);
    Analytics::Event e = CreateEvent(free ? "FreeHint" : "Hint", PlayHelp::kHintEvent);
    e.AddParam("LevelHints", m_hints);
    e.AddParam("Word", Narrowed(hinted.text).Str());
    e.AddParam("WordLength", hinted.text.Length());
    e.AddParam("HintDepth", hinted.revealed);
    PlayHelp::LogUse(e, nullptr, false, "HintFirst", kFirstHintDone);
}

void ChallengeGame::StartRoundOver() {
    m_state = kRoundWon;
    m_overStep = kWaitForFocus;
    m_clock = 0;
    gRoundReward = kRoundReward;
    m_message.Close();
}

void ChallengeGame::UpdateStats() {
    int rounds = 0;
    ChangeUser([&rounds](UserData& user) {
        // Capped at kRounds, so recording a win on a finished day leaves the count where it is.
        user.challengeRounds = static_cast<int16_t>(std::min(user.challengeRounds + 1, kRounds));
        rounds = user.challengeRounds;
    });
    // The day is read, changed and written back, which keeps its other fields.
    DailyData day = GetState().GetDay(gDayIndex);
    day.rounds = static_cast<int16_t>(rounds);
    day.time = static_cast<uint32_t>(QELPlatform::GetEpochTime());
    GetState().SetDay(gDayIndex, day);
    SaveGameData();
    PuzzleData fresh;
    fresh.pack = fresh.index = 0;
    // Stores an empty puzzle under the next round's number, the one Start will load, so the new
    // round does not open with old words.
    GetPuzzleState().SaveChallenge(rounds, fresh);
    SavePuzzleData();
}

void ChallengeGame::StepRoundOver() {
    if (m_overStep == kWaitForFocus) {
        // A clock above zero means at least one Simulate step has passed since the win; a popup
        // holding the focus delays the clearing further.
        if (m_clock > 0 && IsGameFocus()) {
            m_overStep = kClearing;
            m_clock = 0;
        }
    } else if (m_overStep == kClearing) {
        const float t = Clamp01(m_clock / kButtonsAway);
        // The arrival curve played backwards: at 0 seconds the buttons are at home, at 0.2 they
        // are fully out.
        SlideButtons(1 - Curve_invPow(1 - t, 6));
        if (!m_grid.IsExiting())
            m_grid.Exit();
        if (m_clock >= kBeforeDialog) {
            // Recorded before the dialog opens, so the round counts even if the player quits while
            // it is showing. The event code below relies on the raised count.
            UpdateStats();
            m_over.Open(this);
            if (UI::pTop)
                UI::pTop->HelpButton().Close();
            m_overStep = kDialog;
            m_clock = 0;
            // Already includes this win, so the first round is logged as ChallengeRound1 without
            // adding one.
            const int e = User().challengeRounds;
            CString<char> name;
            name.Format("ChallengeRound%d", e);
            Analytics::Event event = CreateEvent(name.Str(), EventFlags::Round);
            event.AddParam("RoundHints", m_hints);
            event.AddParam("RoundShuffles", m_shuffles);
            event.AddParam("RoundAskFriends", m_asks);
            event.AddParam("Time", static_cast<int>(m_playTime));
            event.AddParam("Round", e);
            event.AddParam("DayIndex", gDayIndex + 1);
            Analytics::LogEvent(event);
            // The last round logs a second event for the whole day.
            if (e >= kRounds) {
                Analytics::Event complete = CreateEvent("ChallengeComplete", EventFlags::Round);
                complete.AddParam("DayIndex", gDayIndex + 1);
                Analytics::LogEvent(complete);
            }
        }
    } else if (m_overStep == kDialog) {
        if (m_clock > kBoardLingers) {
            m_board.Close();
            m_stars.Close();
        }
        // The dialog leaving this screen's children is the sign that the player has dismissed it.
        if (!HasElement(&m_over)) {
            if (User().challengeRounds < kRounds)
                Start();
            else if (m_state != kLeft) {
                m_state = kLeft;
                UI::OpenMenu(this, UI::pCalendar);
            }
        }
    }
}

void ChallengeGame::Render(Renderer& renderer) {
    m_header.Render(renderer);
    // Every round of the day has its place under the header; the rounds won show a tick in theirs.
    for (int i = 0; i < m_pips.Count(); ++i) {
        // GetRound is zero-based: during round index 2, pips 0 and 1 show the tick and the others
        // do not.
        m_pips[i].Bit().SetFrame(i < m_round.GetRound() ? kRoundWonFrame : kRoundToPlayFrame);
        m_pips[i].Render(renderer);
    }
}
