// The puzzle screen's verdicts: what an accepted, repeated or rejected word does to the wheel, the banner, the
// board, the pot and the player's record, and the notices and cheers that go with it.
#include "core/sound/Sound.h"
#include "core/sound/SoundIds.h"
#include "game/data/GameStrings.h"
#include "game/puzzle/AnagramGame.h"
#include "game/puzzle/PlayHelp.h"
#include "game/save/PlayerRecord.h"
#include "game/save/PuzzleState.h"
#include "game/save/SaveFiles.h"
#include "game/theme/Screens.h"
#include "game/theme/Theme.h"
#include "game/topbar/TopUI.h"
#include "render/ui/UIPlace.h"
#include "render/ui/ViewArea.h"

#include <algorithm>

namespace {
// Carries a submitted swipe from the wheel through Judge to either Reject or AddPuzzleWord, which
// AddHint also calls when its letter completes a word. AddPuzzleWord judges the word before
// marking it found, then rewards, marks and saves in that order. m_streak ties the verdicts
// together: new words raise it, a miss resets it, and RaiseCheer picks its cheer from it. Coins
// for extra words land later: FlyCoinToPot lists them in m_flying, and SimulateFlyingCoins calls
// CoinReachedPot for each arrival.
constexpr float kMessageBelowTop = 64;
constexpr float kMessageLife = 1.5f;
constexpr float kCheerDelay = 0.2f;
constexpr float kCheerAboveBoard = 48;
constexpr float kTileStagger = 0.065f;
} // namespace

void AnagramGame::Judge() {
    if (!m_grid.IsWordSubmitted())
        return;
    const CString<wchar_t> word = m_grid.GetSelectedWord();
    const int n = word.Length();
    if (m_singleLetters.Submit(n, m_message.IsOpen()))
        ShowMessage(L"SwipeLetters");
    // The restriction holds for one step only: the first-time word that ends it makes
    // LessonWordFound advance m_tutorialStep, so the next swipe is judged normally.
    const JudgeMode mode = IsLesson(TutorialKind::Input) && m_tutorialStep == FirstWordAwaited
                               ? JudgeMode::ShortWordsOnly
                               : JudgeMode::Normal;
    const Judgement j = JudgeWord(m_puzzle, word, mode);
    switch (j.verdict) {
    case Verdict::Cancel:
        // A cancelled swipe is no mistake: the streak and the idle helper's bad-word count stay as
        // they are.
        m_grid.Cancel();
        m_wordEnter.SetWord(L"");
        return;
    case Verdict::Miss:
    case Verdict::WrongLength: Reject(j, n); return;
    default: AddPuzzleWord(j.match);
    }
}

// Both verdicts count as a bad word for the idle helper, but only a miss ends the streak and
// restarts the glow clock; a word of the wrong length just clears the banner.
void AnagramGame::Reject(Judgement const& j, int /*length*/) {
    m_grid.StartInvalidWord();
    if (j.lengthMessage)
        ShowMessage(L"ExtraWordLength");
    m_idle.AddBadWord();
    if (j.verdict == Verdict::Miss) {
        m_wordEnter.StartInvalidWord();
        m_idle.RestartGlowClock();
        // At -1, the next new word brings the streak to 0 and raises no cheer; the one after
        // brings it to 1, which does.
        m_streak = -1;
    } else {
        m_wordEnter.SetWord(L"");
    }
    Sound::PostEvent(Sfx::WordRejected);
}

void AnagramGame::AddPuzzleWord(int index) {
    // Must run before WordFound below, since the verdict depends on the word's state in m_puzzle.
    // firstEver is separate from the verdict: a word can be new to this board without being a
    // first find.
    const Judgement j = JudgeFound(m_puzzle, index);
    PuzzleWord const& word = m_puzzle.words[index];
    const bool board = word.type == WordType::Board;
    // Pot count, mastery and lesson progress are tied to the first find, so finding the word again
    // cannot earn them twice. This also runs before the switch, so a running popup is ended before
    // StartLesson can queue the extra-word lesson.
    if (j.firstEver) {
        ChangeUser([&](UserData& user) {
            if (!board)
                user.potCount = static_cast<int16_t>(user.potCount + 1);
        });
        if (board)
            GetPuzzleState().AddWordMastery(word.text);
        LessonWordFound();
    }
    switch (j.verdict) {
    case Verdict::NewBoardWord: {
        m_idle.ResetBadWords();
        ++m_streak;
        m_grid.StartValidWord(WordType::Board, j.firstEver ? Bounce::Gentle : Bounce::Hard);
        Sound::PostEvent(Sfx::WordAccepted);
        m_wordEnter.Exit();
        CoinPayment paid;
        // The board fills in the coins its tiles give; PayCoins needs that result, so it comes
        // after.
        m_board.AddWord(word.text, 0, &paid);
        PayCoins(paid);
        RaiseCheer();
        break;
    }
    case Verdict::BoardWordAgain:
        m_board.StartWordFound(word.text);
        m_grid.StartWordFound();
        m_wordEnter.Exit();
        ShowNotice(L"AlreadyFound");
        Sound::PostEvent(Sfx::WordFoundBefore);
        break;
    case Verdict::NewExtraWord:
        m_idle.ResetBadWords();
        // Extra words lengthen the streak without raising a cheer; the next board word's cheer
        // benefits from them.
        ++m_streak;
        m_grid.StartValidWord(WordType::Extra, Bounce::Gentle);
        Sound::PostEvent(Sfx::WordExtra);
        FlyCoinToPot(false);
        m_wordEnter.StartExtraWord(Theme::GetExtraColor(), 0.8f);
        if (!IsSeen(kExtraWordTutorialDone))
            StartLesson(TutorialKind::Extra);
        break;
    case Verdict::ExtraWordAgain:
        FlyCoinToPot(true);
        m_grid.StartWordFound();
        m_wordEnter.Exit();
        ShowNotice(L"ExtraAlreadyFound");
        Sound::PostEvent(Sfx::WordFoundBefore);
        break;
    default: break;
    }
    // Repeated words reach this point too. The save has to follow WordFound, as it writes
    // m_puzzle.
    m_puzzle.WordFound(word);
    GetPuzzleState().SavePuzzle(CurrentLevel(), m_puzzle);
    SavePuzzleData();
    m_idle.RestartGlowClock();
}

void AnagramGame::PayCoins(CoinPayment const& paid) {
    if (!UI::pTop || paid.from.IsEmpty())
        return;
    // Either way the total is sent once, not per tile; only the start points and the stagger
    // differ.
    if (paid.from.Count() == 1)
        UI::pTop->AddCoins(paid.from[0], paid.Total(), 1, 0);
    else
        UI::pTop->AddCoins(paid.from, paid.Total(), 1, 0, kTileStagger);
}

void AnagramGame::ShowMessage(wchar_t const* key) {
    m_message.InitText(GameStrings::GetInstance()->Get(key));
    m_message.SetPos({0, gMinPos.y + kMessageBelowTop, 0}, {0.5f, 0});
    m_message.Open(this);
    m_message.Exit(kMessageLife);
}

void AnagramGame::ShowNotice(wchar_t const* key) {
    // Over the banner, the strip fills the gap between the board and the round buttons beside the banner, so
    // that it covers neither, even as it pops open.
    const float boardBottom = gMinPos.y + kBoardTop + gBoardHeight;
    // y grows downwards, so the smaller value is the top of the higher button.
    const float buttonsTop = std::min(WorldRect(m_shuffleButton.GetLayout()).y, WorldRect(m_hintButton.GetLayout()).y);
    constexpr float kPopPeak = 1.05f; // how much taller the strip stands at the top of its opening pop
    // A gap of 42 gives a strip at most 40 high, which swells to 42 at its peak and just fits; a
    // wide gap is capped at kHeight.
    const float height = std::min((buttonsTop - boardBottom) / kPopPeak, ContrastMessage::kHeight);
    m_notice.Initialize(GameStrings::GetInstance()->Get(key), {0, (boardBottom + buttonsTop) / 2, 0}, {0.5f, 0.5f},
                        height);
    m_notice.Open(this);
}

Cheer* AnagramGame::GetCheer() {
    // A cheer that is still open but no longer in this screen's tree counts as free and is reused.
    for (Cheer& cheer : m_cheers)
        if (!cheer.IsOpen() || !HasElement(&cheer))
            return &cheer;
    return nullptr;
}

void AnagramGame::CloseCheers() {
    for (Cheer& cheer : m_cheers)
        cheer.Close();
}

void AnagramGame::RaiseCheer() {
    // The streak less one selects the cheer. The swipe lesson's second popup sets the streak to 2,
    // so the word that follows makes it 3 and shows cheer 2. If every cheer is busy, this one is
    // dropped and the streak stands.
    if (m_streak <= 0)
        return;
    Cheer* cheer = GetCheer();
    if (!cheer)
        return;
    const Layout board = m_board.GetBoardLayout();
    cheer->InitWord(m_streak - 1, board.GetPos({0.5f, 1}) + Vec3{0, -kCheerAboveBoard, 0}, kCheerDelay);
    cheer->Open(this);
}

void AnagramGame::FlyCoinToPot(bool atOnce) {
    ExtraWordEffect* coin = m_extraEffects.GetInactive();
    // With no idle effect, the flight and the landing's glow and sound are left out; the pot count
    // does not depend on them, as AddPuzzleWord has already raised it.
    if (!coin)
        return;
    coin->Start(m_wordEnter.GetLayout().GetPos({0.5f, 0.5f}), m_potButton.GetCentre(), 16, 0.8f, 0);
    m_flying.Push(coin);
    if (atOnce)
        coin->Skip();
}

void AnagramGame::SimulateFlyingCoins(float dt) {
    m_extraEffects.Simulate(dt);
    // Runs backwards so that removing an entry does not skip the next one. Removal also makes each
    // coin land only once, though its effect may still be finishing its last 2%.
    for (int i = m_flying.Count() - 1; i >= 0; --i) {
        if (m_flying[i]->GetProgress() <= 0.98f)
            continue;
        m_flying.Remove(i);
        CoinReachedPot();
    }
}

// The extra word's coin has reached the pot: it glows, and the check mark shows once every extra word is found.
void AnagramGame::CoinReachedPot() {
    m_potButton.Glow();
    UpdateExtraCheck();
    UserData const& user = GetState().GetUserData();
    // potCount already includes this coin: with a potSize of 10, a count of 9 plays PotCoin and 10
    // plays PotFull.
    Sound::PostEvent(user.potCount < user.potSize ? Sfx::PotCoin : Sfx::PotFull);
}

void AnagramGame::UpdateExtraCheck() {
    // Removed first, so that repeated calls never attach the check mark twice.
    m_potButton.RemoveRender(&m_extraCheck);
    if (m_puzzle.GetRemaining(WordType::Extra, true) == 0)
        m_potButton.AddRenderFront(&m_extraCheck);
}
