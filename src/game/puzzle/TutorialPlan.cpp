/*
 * Decides which lesson a level teaches, supplies each popup's layout, and works out what an open
 * popup and its guiding hand do at a given moment. TutorialDemo goes from Opening to the state of
 * its kind, stays there until Exit, then plays Closing, and its Simulate returns true on the one
 * step that reaches Closed. Taught controls are reached only through the stage pointer given to
 * Start. TraceHand keeps no state, so its caller owns the trace time and restarts the trace by
 * passing a small time again.
 */
#include "game/puzzle/TutorialPlan.h"

#include "core/math/Scalar.h"
#include "core/sound/Sound.h"
#include "core/sound/SoundIds.h"
#include "core/system/FrameTime.h"
#include "game/save/SaveState.h"

#include <algorithm>
#include <cmath>

namespace {

float Clamp01(float x) {
    return std::clamp(x, 0.0f, 1.0f);
}

struct LevelLesson {
    int pack;
    int index;
    TutorialKind kind;
};

// In the order a new player meets them.
constexpr LevelLesson kLessons[] = {
    {0, 0, TutorialKind::Input},   {0, 2, TutorialKind::Hint}, {0, 4, TutorialKind::Star},
    {2, 0, TutorialKind::Shuffle}, {3, 2, TutorialKind::Ask},
};

// Points on a box are fractions of its size with y running down: 0 is the top edge, 1 the bottom.
constexpr Vec2 kBoxBottomCentre{0.5f, 1};
constexpr Vec2 kBoxTopCentre{0.5f, 0};
constexpr float kArrowWobble = 0.10471976f; // 6 degrees
// The game advances in fixed steps of this length, whatever slow motion is asked for.
constexpr float kUnscaledStep = kSimulationStep;

// The popups of the kinds other than input, by kind number; the input popups depend on where the screen puts them.
constexpr TutorialLook kLooks[] = {
    {},
    {.size = {420, 132},
     .anchor = {0.5f, 0.5f},
     .place = {0, -112, 0},
     .title = L"TutorialHint",
     .titleHighlight = L"TutColor_Hint",
     .mask = L"tutorial_hint_mask",
     .arrow = true,
     .arrowAnchor = {0, 0},
     .arrowOnBox = kBoxBottomCentre,
     .arrowOffset = {12, 6}},
    {.size = {420, 132},
     .anchor = {0.5f, 0.5f},
     .place = {0, -112, 0},
     .title = L"TutorialShuffle",
     .titleHighlight = L"TutColor_Shuffle",
     .mask = L"tutorial_shuffle_mask",
     .arrow = true,
     .arrowMirrorX = true,
     .arrowAnchor = {1, 0},
     .arrowOnBox = kBoxBottomCentre,
     .arrowOffset = {-12, 6}},
    {.size = {528, 132},
     .anchor = {0.5f, 0.5f},
     .place = {0, 160, 0},
     .title = L"TutorialAsk",
     .titleHighlight = L"TutColor_Ask",
     .mask = L"tutorial_ask_mask",
     .titleOffset = {5, 0},
     .arrow = true,
     .arrowAnchor = {0, 0},
     .arrowOnBox = kBoxBottomCentre,
     .arrowOffset = {12, 6}},
    {.size = {400, 124},
     .anchor = {0.5f, 0},
     .place = {0, 0, 0},
     .title = L"TutorialStar",
     .titleHighlight = L"TutColor_Star",
     .mask = L"tutorial_star_mask",
     .arrow = true,
     .arrowMirrorY = true,
     .arrowAnchor = {1, 1},
     .arrowOnBox = kBoxTopCentre,
     .arrowOffset = {-96, -6}},
    {.size = {532, 140},
     .anchor = {0.5f, 0.5f},
     .place = {0, -150, 0},
     .title = L"TutorialExtra1",
     .titleHighlight = L"TutColor_Extra1",
     .message = L"TutorialExtra2",
     .messageHighlight = L"TutColor_Extra2",
     .mask = L"tutorial_extra_mask"},
    {.size = {500, 120},
     .anchor = {0.5f, 0.5f},
     .place = {0, -280, 0},
     .title = L"TutorialShop1",
     .titleHighlight = L"TutColor_Shop1",
     .message = L"TutorialShop2",
     .messageHighlight = L"TutColor_Shop2",
     .mask = L"tutorial_shop_mask",
     .arrow = true,
     .arrowMirrorY = true,
     .arrowAnchor = {0, 1},
     .arrowOnBox = kBoxTopCentre,
     .arrowOffset = {-48, -52}},
};

} // namespace

// A value outside the enum gives 0, which DueLevelTutorial would read as not seen yet, because no
// flag can match it.
uint32_t SeenBit(TutorialKind kind) {
    switch (kind) {
    case TutorialKind::Input: return kBasicTutorialDone;
    case TutorialKind::Hint: return kHintTutorialDone;
    case TutorialKind::Shuffle: return kShuffleTutorialDone;
    case TutorialKind::Ask: return kAskTutorialDone;
    case TutorialKind::Star: return kCoinTileTutorialDone;
    case TutorialKind::Extra: return kExtraWordTutorialDone;
    case TutorialKind::Shop: return kShopTutorialDone;
    }
    return 0;
}

// Pack and index must both match: {0, 2} gives Hint while its bit is clear, and {0, 3} gives
// nothing whatever the flags are. Extra and Shop have no row in the table, so they never come from
// here.
std::optional<TutorialKind> DueLevelTutorial(GameData::PackLevel level, uint32_t flagsB) {
    for (LevelLesson const& lesson : kLessons)
        if (lesson.pack == level.pack && lesson.index == level.index && (flagsB & SeenBit(lesson.kind)) == 0)
            return lesson.kind;
    return std::nullopt;
}

TutorialLook LookOf(TutorialKind kind, int step, Vec3 const& point, float left) {
    // The table is indexed by the kind's number, so its rows must keep the enum's order; the blank
    // row 0 only holds Input's place.
    if (kind != TutorialKind::Input)
        return kLooks[int(kind)];
    // The first popup's left middle lands 32 units in from `left`, and only the height of `point`
    // counts. Any other step gets the second popup, centred on `point`.
    if (step == FirstInputStep)
        return {.size = {380, 132},
                .anchor = {0, 0.5f},
                .place = {left + 32, point.y, 0},
                .title = L"TutorialFlavour0",
                .message = L"Tutorial0",
                .messageHighlight = L"TutColor0",
                .mask = L"tutorial_input1_mask"};
    return {.size = {440, 132},
            .anchor = {0.5f, 0.5f},
            .place = point,
            .title = L"TutorialFlavour1",
            .message = L"Tutorial1",
            .messageHighlight = L"TutColor1",
            .mask = L"tutorial_input2_mask"};
}

// `slots` needs room for three entries; the returned count says how many were written.
int InputHandSlots(int step, int* slots) {
    if (step == FirstInputStep) {
        slots[0] = 0;
        slots[1] = 1;
        slots[2] = 2;
        return 3;
    }
    slots[0] = 1;
    slots[1] = 0;
    return 2;
}

// Both pointers are borrowed and may be null: the clock runs the same and the calls that need them
// are skipped.
void TutorialDemo::Start(TutorialKind kind, ITutorialStage* stage, PuzzleData* hintPuzzle) {
    m_kind = kind;
    m_stage = stage;
    m_puzzle = hintPuzzle;
    m_state = Opening;
    m_timer = 0;
    m_total = 0;
    m_demoTimer = 0;
}

// The delay becomes negative time on the clock: Exit(0.3) starts it at -0.3, and Simulate reports
// the end at 0.2, half a second later. Calling it again while Closing restarts that countdown. The
// demonstration's hints are taken back at once, without waiting for the delay.
void TutorialDemo::Exit(float delay) {
    if (m_state == Closed)
        return;
    m_state = Closing;
    m_timer = -delay;
    if (m_kind == TutorialKind::Hint && m_stage)
        m_stage->ResetHints();
}

bool TutorialDemo::CanDismiss() const {
    // These comparisons rely on the states' numeric order: a new running state must be numbered
    // between Opening and Closing to be dismissible.
    if (m_kind == TutorialKind::Input || m_state <= Opening || m_state >= Closing)
        return false;
    // The extra-word popup freezes the game, so its own clock runs on unscaled steps.
    if (m_kind == TutorialKind::Extra)
        return m_demoTimer >= kDismissAfter;
    // This clock has run since Start and includes the 0.4 s opening, so a press counts from about
    // 0.1 s after the popup is fully open.
    return m_timer > kDismissAfter;
}

// One full swing takes 2 s, with the peak of 6 degrees at 0.5 s. Exit leaves m_total alone, so the
// arrow does not jump when closing begins.
float TutorialDemo::ArrowAngle() const {
    return std::sin(QEL::kPi * m_total) * kArrowWobble;
}

void TutorialDemo::Bump() {
    if (m_stage)
        m_stage->BumpButton(m_kind);
    Sound::PostEvent(Sfx::ButtonClick);
}

bool TutorialDemo::Simulate(float dt) {
    if (m_state == Closed)
        return false;
    m_total += dt;
    m_timer += dt;
    // The new state's demonstration runs later in this same step, so the Ask popup bumps its
    // button on the step that ends the opening.
    if (m_state == Opening && m_timer >= kOpenTime) {
        switch (m_kind) {
        case TutorialKind::Input:
            m_state = Showing;
            m_timer = -4;
            break;
        case TutorialKind::Hint:
            m_state = HintDemo;
            m_demoTimer = -0.25f;
            break;
        case TutorialKind::Shuffle:
            m_state = ShuffleDemo;
            m_demoTimer = -0.25f;
            break;
        case TutorialKind::Ask:
            m_state = AskDemo;
            m_demoTimer = 0;
            break;
        case TutorialKind::Extra:
            m_state = Freezing;
            m_demoTimer = 0;
            break;
        case TutorialKind::Star:
        case TutorialKind::Shop: m_state = Still; break;
        }
    }
    // The demo clock starts at -0.25: the button is bumped as it passes 0, and the result follows
    // once it passes 0.25, as if the tap had caused it. The pair then repeats every 2 s.
    if (m_state == HintDemo || m_state == ShuffleDemo) {
        const float before = m_demoTimer;
        m_demoTimer += dt;
        if (before <= 0 && m_demoTimer > 0)
            Bump();
        if (m_demoTimer > 0.25f) {
            // Subtracting the period instead of resetting the clock keeps the overshoot, so the
            // rhythm does not drift with the step length.
            m_demoTimer -= kRepeat;
            if (m_stage && m_state == HintDemo) {
                m_stage->ResetHints();
                if (m_puzzle)
                    m_stage->ShowHint(*m_puzzle);
            } else if (m_stage) {
                m_stage->ShuffleWheel();
            }
        }
    } else if (m_state == AskDemo) {
        const float before = m_demoTimer;
        m_demoTimer += dt;
        // It starts at zero: the first bump comes at once.
        if (before <= 0 && m_demoTimer > 0) {
            Bump();
            m_demoTimer -= kRepeat;
        }
    } else if (m_state == Freezing) {
        m_demoTimer += kUnscaledStep;
        // The game's time scale falls as a square: 0.25 s into the freeze it is 0.5 * 0.5 = 0.25,
        // and at 0.5 s it is 0, just when CanDismiss starts to accept a press.
        const float still = 1 - Clamp01(2 * m_demoTimer);
        NextFrameTimeScale(still * still);
    }
    if (m_state == Closing && m_timer >= kCloseTime) {
        m_state = Closed;
        return true;
    }
    return false;
}

// The phases are worked out in order and each later one overwrites the fields it takes over, so
// the blocks cannot be swapped. Three slots take 0.5 + 1.75 + 0.5 = 2.75 s in all.
HandPose TraceHand(float time, Vec3 const* slots, int count) {
    using namespace HandTrace;
    HandPose pose;
    if (count < 2 || time <= 0) {
        pose.pos = count > 0 ? slots[0] + kHover : Vec3{};
        return pose;
    }
    const float a = Clamp01(time / kSlide);
    // An ease-out: halfway through the slide, at 0.15 s, a quarter of the hover offset is left and
    // the hand is already fully opaque.
    const float slide = (1 - a) * (1 - a);
    pose.pos = slots[0] + kHover * slide;
    pose.opacity = Clamp01(2 * time / kSlide);
    pose.frame = time > kSlide ? 1 : 0;

    const float total = float(count) * kPerLetter;
    const float u = time - kLeadIn;
    if (u > 0) {
        // `q` counts legs, not slots: with three slots and u = 1.3125, it is 0.75 * 2 = 1.5,
        // halfway along the second leg.
        const float q = Clamp01(u / total) * float(count - 1);
        // At the very end `q` equals count - 1; the cap keeps slots[k + 1] inside the array and
        // lets `s` reach 1, exactly on the last slot.
        const int k = std::min(int(q), count - 2);
        // The cosine makes the hand slow down at each letter and speed up between them.
        const float s = 0.5f - std::cos(QEL::kPi * (q - float(k))) / 2;
        pose.pos = slots[k] * (1 - s) + slots[k + 1] * s;
        pose.lineNodes = k + 2;
        pose.lastPassed = k;
        pose.lineOpacity = 1;
    }
    const float v = u - total;
    // The hand fades over half a second while the line is gone in a quarter, so the line never
    // outlasts the hand.
    if (v > 0) {
        const float e = Clamp01(2 * v);
        pose.pos = slots[count - 1] + kHover * (1 - (1 - e) * (1 - e));
        pose.opacity = 1 - e * e;
        pose.frame = 0;
        pose.lineOpacity = 1 - Clamp01(4 * v);
        pose.finished = v >= kLift;
    }
    return pose;
}
