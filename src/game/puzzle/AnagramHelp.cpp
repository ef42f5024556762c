// The puzzle screen's help: the hint, shuffle and ask-a-friend buttons, its two dialogs, and the interstitial
// after a short absence.
#include "core/scene/SceneGlobals.h"
#include "core/sound/Sound.h"
#include "core/sound/SoundIds.h"
#include "core/system/QELPlatform.h"
#include "game/analytics/GameEvents.h"
#include "game/data/GameStrings.h"
#include "game/puzzle/AnagramGame.h"
#include "game/puzzle/PlayHelp.h"
#include "game/save/PlayerRecord.h"
#include "game/save/PuzzleState.h"
#include "game/save/SaveFiles.h"
#include "game/theme/Screens.h"
#include "game/theme/Theme.h"
#include "game/topbar/AdUI.h"
#include "game/topbar/TopUI.h"
#include "render/device/VertexBuffer.h"
#include "render/model/ImageMakers.h"
#include "render/text/FontMaker.h"
#include "render/ui/Fonts.h"
#include "render/ui/ViewArea.h"

namespace {

// Turns the help buttons' presses into changes on the board or the wheel, with the counts and
// analytics events that go with them. A hint passes from PressHint through AddHint to the board; a
// word it completes goes on to AddPuzzleWord, as a swiped word does. An interstitial puts the
// screen in Advert, and FrameAdvert brings it back to Playing. ShowHint and BumpButton serve the
// coach popups and charge or count nothing themselves.
constexpr float kNoCoinsTextRaise = 58;

} // namespace

void AnagramGame::BuildDialogs() {
    PopupBox noVideo;
    noVideo.InitBox({512, 180});
    noVideo.SetText(GameStrings::GetInstance()->Get(L"NoVideoAvailable"));
    m_noVideoPopup.Initialize(noVideo, true, true);
    PopupBox noCoins;
    noCoins.InitBox({512, 220});
    noCoins.SetText(GameStrings::GetInstance()->Get(L"NoCoins"));
    m_noCoinsPopup.Initialize(noCoins, true, true);
    m_noCoinsPopup.GetBox().SetOffsetA({0, -kNoCoinsTextRaise, 0}); // the two lines stand clear of the button
    Layout& shop = m_noCoinsPopup.AddButton({0.5f, 0.5f}, {220, 80});
    // Both points are bottom centres, so the 80-high button spans 32 to 112 above the popup's
    // lower edge.
    shop.SetPos(m_noCoinsPopup.GetLayout().GetLocal({0.5f, 1}) - Vec3{0, 32, 0}, {0.5f, 1});
    UIBit<Button>& button = m_noCoinsPopup.GetButton(0);
    button.Initialize(VB::pGameVB, kOpenShopButton);
    button.SetBox(GetAnimResource("button_box2_large"), {25, 25}, 12);
    button.AddText(GetFontResource(Fonts::Medium), GameStrings::GetInstance()->Get(L"OpenShop").Str(), 0xffffffff);
}

// Back from a short trip to the background: an interstitial when one is ready.
void AnagramGame::ShowSuspendAdvert() {
    if (PlayHelp::ShowSuspendAdvert())
        m_gameState = Advert;
}

void AnagramGame::FrameAdvert() {
    // Without an ad UI nothing can be open, so the screen falls through and returns to Playing at
    // once.
    if (UI::pAdUI && UI::pAdUI->IsOpen())
        return;
    if (UI::pAdUI && UI::pAdUI->IsRewardComplete()) {
        AddHint(true);
        PlayHelp::StartFreeHintWait();
        m_videoButton.Enable(false);
    }
    m_gameState = Playing;
    // Takes over the suspends counted up to now, including those that happened while the advert
    // was up.
    gCurrSuspendCount = static_cast<int32_t>(SessionStats::suspendCount);
}

void AnagramGame::PressHint() {
    m_hintButton.ResetInput();
    m_idle.RestartGlowClock();
    m_idle.ResetBadWords();
    // During the hint lesson this one flag both lets the hint through CanPayHint and makes it
    // free.
    const bool lesson = LessonRunning(TutorialKind::Hint);
    m_buttonTapped = lesson;
    if (PlayHelp::CanPayHint(lesson)) {
        AddHint(lesson);
        return;
    }
    PlayHelp::HintWithoutCoins();
    // Replaces whatever lesson was pending; UpdateTutorials opens the shop popup without the delay
    // the other lessons wait for.
    StartLesson(TutorialKind::Shop);
}

void AnagramGame::AddHint(bool free) {
    CoinPayment paid;
    const int index = m_board.AddHintWithEffect(m_puzzle, &paid);
    // No letter was uncovered, so nothing is paid, charged, counted, saved or logged.
    if (index < 0)
        return;
    PayCoins(paid);
    PlayHelp::ChargeHint(m_puzzle, free);
    ++m_levelHints;
    // A copy, not a reference: AddPuzzleWord below marks the word in m_puzzle, while the event
    // still reports the word as this hint left it.
    PuzzleWord const word = m_puzzle.words[index];
    // A five-letter word with four letters revealed is only saved; with the fifth it goes to
    // AddPuzzleWord, which rewards it and does its own saving.
    if (word.revealed < word.text.Length()) {
        GetPuzzleState().SavePuzzle(CurrentLevel(), m_puzzle);
        SavePuzzleData();
    } else {
        AddPuzzleWord(index);
    }
    Analytics::Event e = CreateEvent(free ? "FreeHint" : "Hint", PlayHelp::kHintEvent);
    e.AddParam("LevelHints", m_levelHints);
    e.AddParam("Word", Narrowed(word.text));
    e.AddParam("WordLength", word.text.Length());
    e.AddParam("HintDepth", word.revealed);
    PlayHelp::LogUse(e, "HintTutorial", LessonRunning(TutorialKind::Hint), "HintFirst", kFirstHintDone);
}

void AnagramGame::PressShuffle() {
    m_shuffleButton.ResetInput();
    // The hand traces slots, and the letters are about to leave them.
    m_hand.Close();
    ChangeUser([](UserData& user) { user.UpdateRunTime(); });
    m_buttonTapped = LessonRunning(TutorialKind::Shuffle);
    m_grid.Shuffle(true);
    const int total = PlayHelp::CountShuffle();
    ++m_levelShuffles;
    Analytics::Event e = CreateEvent("Shuffle", PlayHelp::kShuffleEvent);
    e.AddParam("TotalShuffles", total);
    PlayHelp::LogUse(e, "ShuffleTutorial", LessonRunning(TutorialKind::Shuffle), "ShuffleFirst", kFirstShuffleDone);
}

void AnagramGame::PressAsk() {
    m_askButton.ResetInput();
    m_buttonTapped = LessonRunning(TutorialKind::Ask);
    if (m_buttonTapped)
        m_tutorial.Close();
    // The callback lives in a member because ShareWithFriend is given its address, and the result
    // may arrive after this method has returned. The press is counted and logged below whatever
    // that result is.
    m_shareCallback = [](Social::ResponseCode code) { PlayHelp::LogShareResult(code); };
    ChangeUser([](UserData& user) { user.UpdateRunTime(); });
    const int total = PlayHelp::CountAsk();
    ++m_levelAsks;
    Analytics::Event e = CreateEvent("AskFriend", PlayHelp::kAskEvent);
    e.AddParam("TotalAskFriends", total);
    PlayHelp::LogUse(e, "AskFriendTutorial", LessonRunning(TutorialKind::Ask), "AskFriendFirst", kFirstAskDone);
    PlayHelp::ShareWithFriend(GetParent(), &m_shareCallback);
}

// Works on the lesson's own puzzle, so m_puzzle keeps its letters; without a CoinPayment argument,
// no coins are collected for PayCoins.
void AnagramGame::ShowHint(PuzzleData& lessonPuzzle) {
    m_board.AddHintWithEffect(lessonPuzzle);
}

void AnagramGame::BumpButton(TutorialKind kind) {
    GameButton* button = kind == TutorialKind::Hint      ? &m_hintButton
                         : kind == TutorialKind::Shuffle ? &m_shuffleButton
                         : kind == TutorialKind::Ask     ? &m_askButton
                                                         : nullptr;
    if (button)
        button->Bump();
}
