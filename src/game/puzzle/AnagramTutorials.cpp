// The puzzle screen's lessons: which coach popup opens when, what ends it, what it logs; and the hand that traces
// a word for a beginner who stops.
#include "game/analytics/GameEvents.h"
#include "game/data/GameData.h"
#include "game/puzzle/AnagramGame.h"
#include "game/save/PlayerRecord.h"
#include "game/theme/Screens.h"
#include "game/topbar/TopUI.h"
#include "render/ui/ViewArea.h"

namespace {

constexpr float kLessonDelay = 0.5f;
constexpr float kSecondStepDelay = 0.65f;
constexpr float kExtraLessonDelay = 0.23f;
// The swipe lesson's popups keep clear of what the player looks at: the first stands this far above the banner, the
// second this far above the bottom of the view, under the wheel, where the board and the banner stay in sight.
constexpr float kInputClearance = 12;
constexpr int kBasicEvents = Property::Session | Property::SessionRunTime;
constexpr int kLessonEvents = Property::Session | Property::SessionRunTime | Property::Level;

char const* LessonEvent(TutorialKind kind) {
    switch (kind) {
    case TutorialKind::Hint: return "TutorialHint";
    case TutorialKind::Star: return "TutorialCoinTiles";
    case TutorialKind::Shuffle: return "TutorialShuffle";
    case TutorialKind::Ask: return "TutorialAskFriend";
    case TutorialKind::Extra: return "TutorialExtraWord";
    default: return nullptr;
    }
}

std::optional<TutorialKind> KindOf(uint32_t bit) {
    for (int k = 0; k <= static_cast<int>(TutorialKind::Shop); ++k)
        if (SeenBit(static_cast<TutorialKind>(k)) == bit)
            return static_cast<TutorialKind>(k);
    return std::nullopt;
}

} // namespace

// Popups that teach a control stand above the top bar; the swipe lessons stand on the screen.
UIElement* AnagramGame::OverlayParent() {
    return TopBar();
}

Vec3 AnagramGame::InputPopupPoint(int step) const {
    const float halfHeight = LookOf(TutorialKind::Input, step, {}, gMinPos.x).size.y / 2;
    if (step == FirstInputStep)
        return m_wordEnter.GetLayout().GetPos({0.5f, 0}) - Vec3{0, kInputClearance + halfHeight, 0};
    return {0, gMaxPos.y - kInputClearance - halfHeight, 0};
}

void AnagramGame::StartLesson(TutorialKind kind) {
    m_tutorialPending = SeenBit(kind);
    m_tutorialStep = PopupDue;
    m_tutorialTime = 0;
}

void AnagramGame::UpdateTutorials() {
    const auto pending = KindOf(m_tutorialPending);
    if (pending && *pending == TutorialKind::Input) {
        const float t = m_tutorialTime;
        if (m_tutorialStep == PopupDue && t > kLessonDelay) {
            SetInputFocus(nullptr);
            m_tutorial.InitInput(FirstInputStep, *this, InputPopupPoint(FirstInputStep));
            m_tutorial.Open(this);
            m_tutorialTime = 0;
            m_tutorialStep = FirstWordAwaited;
            m_tutorialShown = m_tutorialPending;
            m_streak = -1;
        } else if (m_tutorialStep == SecondPopupDue && t > kSecondStepDelay) {
            SetInputFocus(nullptr);
            m_tutorial.InitInput(SecondInputStep, *this, InputPopupPoint(SecondInputStep));
            m_tutorial.Open(this);
            m_tutorialStep = LastWordAwaited;
            m_tutorialTime = 0;
            m_streak = 2;
            m_board.ShowWord(0, true);
        } else if (m_tutorialStep >= LessonOver) {
            SetInputFocus(nullptr);
            m_tutorialPending = 0;
            MarkSeen(SeenBit(TutorialKind::Input));
        }
    } else if (pending && m_tutorialStep == PopupDue) {
        const TutorialKind kind = *pending;
        const bool due = kind == TutorialKind::Shop    ? true
                         : kind == TutorialKind::Extra ? m_tutorialTime > kExtraLessonDelay && IsGameFocus()
                                                       : m_tutorialTime > kLessonDelay;
        if (due)
            OpenLesson(kind);
    }
    if (m_tutorialPending == 0 && m_tutorialShown != 0 && !m_tutorial.IsOpen())
        LogLessonEnd();
}

void AnagramGame::OpenLesson(TutorialKind kind) {
    if (kind != TutorialKind::Extra)
        SetInputFocus(nullptr);
    switch (kind) {
    case TutorialKind::Hint: m_tutorial.InitHint(m_puzzle, *this, m_hintButton.GetLayout()); break;
    case TutorialKind::Star: m_tutorial.InitStar(); break;
    case TutorialKind::Shuffle: m_tutorial.InitShuffle(*this, m_shuffleButton.GetLayout()); break;
    case TutorialKind::Ask: m_tutorial.InitAsk(*this, m_askButton.GetLayout()); break;
    case TutorialKind::Extra:
        m_tutorial.InitExtra();
        CloseCheers();
        break;
    case TutorialKind::Shop:
        // The arrow points the way to the shop: the coin counter on the top bar.
        m_tutorial.InitShop(UI::pTop ? &static_cast<UIElement*>(UI::pTop)->GetLayout() : nullptr,
                            UI::pTop ? &UI::pTop->CoinBox() : nullptr);
        break;
    default: return;
    }
    m_tutorial.Open(OverlayParent());
    MarkSeen(SeenBit(kind));
    m_tutorialShown = SeenBit(kind);
    m_tutorialStep = PopupDue;
    m_tutorialPending = 0;
}

void AnagramGame::LogLessonEnd() {
    const auto kind = KindOf(m_tutorialShown);
    m_tutorialShown = 0;
    if (!kind)
        return;
    if (*kind == TutorialKind::Input) {
        Analytics::Event e = CreateEvent("TutorialBasic", kBasicEvents);
        e.AddParam("HandShown", gHandShown ? 1 : 0);
        Analytics::LogEvent(e);
        return;
    }
    if (char const* name = LessonEvent(*kind)) {
        Analytics::Event e = CreateEvent(name, kLessonEvents);
        e.AddParam("ButtonTapped", m_buttonTapped ? 1 : 0);
        Analytics::LogEvent(e);
    }
}

// A first-time word ends the running popup; the first lesson then moves to its next step.
void AnagramGame::LessonWordFound() {
    if (m_tutorialShown == 0)
        return;
    m_tutorial.Exit(0);
    m_tutorialStep += 1; // to the next of the lesson's steps
    m_tutorialTime = 0;
    if (IsLesson(TutorialKind::Input))
        SetInputFocus(&m_tutorial);
}

void AnagramGame::UpdateHand() {
    const bool lesson = IsLesson(TutorialKind::Input);
    const bool otherLesson = m_tutorialShown != 0 && !lesson;
    const bool allowed = GetState().GetUserData().highestLevel < gWordHintProgress && !otherLesson &&
                         !m_grid.HasFocus() && m_grid.GetSelectedWord().IsEmpty();
    const bool open = m_hand.IsOpen();
    if (!allowed && open)
        m_hand.Close();
    if (!m_idle.HandDue(allowed, open, lesson, IsGameFocus()))
        return;
    QEL::Array<int> slots;
    IdleHelp::HandSlots(m_puzzle, m_grid, slots);
    gHandShown = true;
    m_hand.Initialize(slots, *this, false);
    m_hand.Open(this);
}
