// What the coach popups teach, when a level teaches it, and how each popup looks and runs.
//
//     auto due = DueLevelTutorial(GameData::GetInstance()->GetPackLevel(level), user.flagsB);
//     if (due) ...                                      // open it; MarkSeen(SeenBit(*due)) when it opens
//
//     TutorialDemo demo;                                // the popup's clock and its live demonstration
//     demo.Start(TutorialKind::Hint, &stage);
//     demo.Simulate(dt);                                // bumps the hint button, shows a hint every 2 s
//     if (demo.CanDismiss()) demo.Exit(0);
//
// The puzzle screen owns the controls being taught; the popups reach them only through ITutorialStage, which it
// implements. Plain data and functions; main thread only; nothing fails.
#pragma once

#include "core/math/Vector.h"
#include "game/data/GameData.h"

#include <cstdint>
#include <optional>

class PuzzleData;

/// The coach popups, by the number the game logs them under.
enum class TutorialKind : int {
    Input = 0,   ///< swipe the letters (two steps)
    Hint = 1,    ///< the hint button
    Shuffle = 2, ///< the shuffle button
    Ask = 3,     ///< ask a friend
    Star = 4,    ///< coin tiles on the board
    Extra = 5,   ///< the first extra word
    Shop = 6,    ///< out of coins for a hint: shown every time
};

/// The two popups of the input kind: how to swipe, then the word that finishes the level.
enum InputStep : int { FirstInputStep = 0, SecondInputStep = 1 };

/// The flagsB bit that marks the kind as seen.
uint32_t SeenBit(TutorialKind kind);

/// The tutorial a level teaches when it is the highest unlocked one and the player has not seen it yet.
std::optional<TutorialKind> DueLevelTutorial(GameData::PackLevel level, uint32_t flagsB);

/// What the popups need of the puzzle screen.
class ITutorialStage {
public:
    virtual ~ITutorialStage() = default;
    /// Where a wheel slot sits, in UI world units.
    virtual Vec3 GetSlotPos(int slot) const = 0;
    /// Takes back the hints the demonstration showed on the board.
    virtual void ResetHints() = 0;
    /// Shows one hint with its effect on `lessonPuzzle`, the lesson's own copy that the real game never sees; the
    /// copy keeps what each hint uncovered, so that the next one goes to the next word.
    virtual void ShowHint(PuzzleData& lessonPuzzle) = 0;
    virtual void ShuffleWheel() = 0;
    /// Kicks the taught button as if tapped (the popup plays the click).
    virtual void BumpButton(TutorialKind kind) = 0;
};

/// How one popup is laid out: its box, its texts and its mask, and the arrow that points at the control.
struct TutorialLook {
    Vec2 size{};
    Vec2 anchor{}; ///< the box's point that lands on `place`
    Vec3 place;    ///< in the design area, centre (0, 0); the input kind's comes from the screen
    wchar_t const* title = L"";
    wchar_t const* titleHighlight = L"";
    wchar_t const* message = L"";
    wchar_t const* messageHighlight = L"";
    wchar_t const* mask = L"";
    Vec2 titleOffset{};
    bool arrow = false;
    bool arrowMirrorX = false;
    bool arrowMirrorY = false;
    Vec2 arrowAnchor{}; ///< the arrow's point placed on the box's bottom or top centre
    Vec2 arrowOnBox{};  ///< that point of the box
    Vec2 arrowOffset{};
};

/// The look of a kind; `step` chooses between the two input popups, `point` is where the input popup sits and
/// `left` the design area's left edge.
TutorialLook LookOf(TutorialKind kind, int step, Vec3 const& point, float left);

/// The wheel slots the guiding hand traces in an input step.
int InputHandSlots(int step, int* slots);

/// The clock of an open popup and its demonstration.
class TutorialDemo {
public:
    enum State : int {
        Closed = 0,
        Opening = 1,
        Showing = 2, ///< input
        HintDemo = 3,
        ShuffleDemo = 4,
        AskDemo = 5,
        Freezing = 6, ///< extra word: the game slows to a stop
        Still = 7,    ///< star and shop
        Closing = 10,
    };
    static constexpr float kOpenTime = 0.4f;
    static constexpr float kCloseTime = 0.2f;
    static constexpr float kDismissAfter = 0.5f;
    static constexpr float kRepeat = 2;

    void Start(TutorialKind kind, ITutorialStage* stage, PuzzleData* hintPuzzle = nullptr);
    void Exit(float delay);
    /// Advances; true once the closing has played and the popup should close.
    bool Simulate(float dt);
    /// A press now would dismiss the popup.
    bool CanDismiss() const;
    /// The wobble of the arrow about z, in radians.
    float ArrowAngle() const;

    TutorialKind GetKind() const { return m_kind; }
    State GetState() const { return m_state; }
    float GetTimer() const { return m_timer; }
    float GetDemoTimer() const { return m_demoTimer; }

private:
    void Bump();

    ITutorialStage* m_stage = nullptr;
    PuzzleData* m_puzzle = nullptr;
    TutorialKind m_kind = TutorialKind::Input;
    State m_state = Closed;
    float m_timer = 0;
    float m_total = 0;
    float m_demoTimer = 0;
};

/// Where the guiding hand is while it traces the slots: it slides onto the first letter, swipes from letter to
/// letter and lifts away from the last.
struct HandPose {
    Vec3 pos;
    float opacity = 0;
    int frame = 0;      ///< 1 while pressed
    int lineNodes = 0;  ///< swipe-line nodes drawn: the letters passed and the hand; 0 before the swipe
    int lastPassed = 0; ///< the last slot the line has reached
    float lineOpacity = 0;
    bool finished = false; ///< the lift has played: loop or close
};

namespace HandTrace {
inline constexpr float kSlide = 0.3f;          ///< onto the first letter
inline constexpr float kLeadIn = 0.5f;         ///< before the swipe begins
inline constexpr float kPerLetter = 1.75f / 3; ///< the whole trace takes this times the slot count
inline constexpr float kLift = 0.5f;
inline constexpr float kLoopPause = 0.25f;
inline constexpr Vec3 kHover{8, -8, 0};
} // namespace HandTrace

/// The pose at `time` since the trace started, over `count` (at least 2) slot positions.
HandPose TraceHand(float time, Vec3 const* slots, int count);
