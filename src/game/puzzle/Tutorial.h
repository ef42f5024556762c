// The coach popups and the guiding hand of the puzzle screen.
//
//     m_tutorial.InitHint(m_puzzle, m_stage, m_hintButton.GetLayout());   // one builder per kind
//     m_tutorial.Open(UI::pTop);                                          // input kinds open on the screen
//     ...
//     m_tutorial.Exit(0);                                                 // or a press, or its close button
//
//     m_hand.Initialize(slots, m_stage, true);                           // traces slots 0, 1, 2 again and again
//     m_hand.Open(this);
//
// A popup is a dark mask with a hole over the control it teaches, a box with a short text whose key phrase is
// green, an arrow at the control and a live demonstration (TutorialPlan.h). Except for the input kinds it holds
// the input focus; after half a second a press dismisses it, and a press on the control being taught also
// reaches that control.
//
// Ownership: the stage and the taught control's layout are borrowed from the puzzle screen.
// Thread: main thread. Failure: missing pictures draw nothing.
#pragma once

#include "core/containers/Array.h"
#include "core/math/Vector.h"
#include "game/data/PuzzleData.h"
#include "game/puzzle/TutorialPlan.h"
#include "game/theme/OrbLines.h"
#include "render/draw/Sprite.h"
#include "render/ui/Button.h"
#include "render/ui/PopupBox.h"
#include "render/ui/UIBit.h"
#include "render/ui/UIElement.h"

/// Set while a guiding hand traces the wheel; cleared when one opens.
extern bool gHandShown;

class Tutorial : public UIElement {
public:
    static constexpr unsigned kHighlight = 0xFF00A487;

    Tutorial() = default;
    Tutorial(Tutorial const&) = delete;
    Tutorial& operator=(Tutorial const&) = delete;
    ~Tutorial() override = default;

    /// The input popups sit beside or over `point`, the letter the hand starts from.
    void InitInput(int step, ITutorialStage& stage, Vec3 const& point);
    void InitHint(PuzzleData const& puzzle, ITutorialStage& stage, Layout const& hintButton);
    void InitShuffle(ITutorialStage& stage, Layout const& shuffleButton);
    void InitAsk(ITutorialStage& stage, Layout const& askButton);
    void InitStar();
    void InitExtra();
    /// Taps on the top bar (the coin shop's way in) reach it; the arrow points at the coin box when given.
    void InitShop(Layout const* topBar, Layout const* coinBox = nullptr);

    void Open(UIElement* parent) override;
    void Exit(float delay);
    int ProcessMessage(InputMessage const& msg) override;
    void Simulate(float dt) override;
    void Frame() override {}
    void Render(Renderer& renderer) override;

    TutorialKind GetKind() const { return m_kind; }
    int GetStep() const { return m_step; }
    TutorialDemo const& GetDemo() const { return m_demo; }
    /// The hand's slots of an input step.
    QEL::Array<int> const& GetHandSlots() const { return m_handSlots; }
    Sprite const& GetMask() const { return m_mask; }
    UIBit<Sprite> const& GetArrow() const { return m_arrow; }
    /// Where the arrow's tip is now, in the UI world.
    Vec3 GetArrowTip() const;
    /// The control the popup teaches, or null.
    Layout const* GetTarget() const { return m_target ? m_target : m_aim; }
    /// The dialog that holds the popup's words.
    PopupBox& GetBox() { return m_box.Bit(); }

private:
    void Build(TutorialKind kind, int step, Vec3 const& point);
    bool PassesThrough(InputMessage const& msg) const;
    float AimAngle() const;
    Vec3 ArrowTipFromCentre() const;
    bool IsFlippedY() const { return m_flipY; }

    PuzzleData m_puzzle;
    UIBit<PopupBox> m_box;
    UIBit<Button> m_close;
    UIBit<Sprite> m_arrow;
    Sprite m_mask;
    ITutorialStage* m_stage = nullptr;
    Layout const* m_target = nullptr;
    Layout const* m_topBar = nullptr;
    Layout const* m_aim = nullptr; // what the arrow points at
    QEL::Array<int> m_handSlots;
    TutorialDemo m_demo;
    TutorialKind m_kind = TutorialKind::Input;
    int m_step = 0;
    bool m_flipX = false;
    bool m_flipY = false;
};

class LetterGrid;

/// A finger that plays a word on the wheel by itself: it glides in, waits, then, once given the slots, moves to
/// the first letter, swipes along a smoothed path through the others, selecting each as it reaches it, and
/// submits the word. Nothing in the game opens it.
class AutoPlayHand : public UIElement {
public:
    enum State : int { Closed = 0, GlidingIn = 1, Waiting = 2, Moving = 3, Tracing = 4, Lifting = 5 };
    static constexpr float kSpeed = 400; ///< units a second along the path

    /// Opens gliding in to its resting place.
    void Open(UIElement* parent) override;
    /// The word to play; the hand starts for its first letter at once.
    void Initialize(QEL::Array<int> const& slots, LetterGrid& grid);
    int ProcessMessage(InputMessage const& /*msg*/) override { return 0; }
    void Simulate(float dt) override;
    void Frame() override {}
    void Render(Renderer& renderer) override;

    State GetState() const { return m_state; }
    Vec3 GetPos() const { return m_hand.GetPos(); }
    float GetProgress() const { return m_progress; }

private:
    void Trace(float dt);
    void SetState(State state);

    Sprite m_hand;
    LetterGrid* m_grid = nullptr;
    QEL::Array<int> m_slots;
    QEL::Array<Vec3> m_path;
    QEL::Array<float> m_reach; ///< how far along the path each slot lies
    Vec3 m_from;
    float m_length = 0;
    State m_state = Closed;
    float m_timer = 0;
    float m_progress = 0;
    int m_selected = 0;
};

class TutorialHand : public UIElement {
public:
    enum State : int { Idle = 0, Tracing = 1, Done = 2 };

    void Initialize(QEL::Array<int> const& slots, ITutorialStage& stage, bool loop);
    /// Opens only with at least two slots to trace.
    void Open(UIElement* parent) override;
    int ProcessMessage(InputMessage const& msg) override;
    void Simulate(float dt) override;
    void Frame() override;
    void Render(Renderer& renderer) override;

    State GetState() const { return m_state; }
    HandPose const& GetPose() const { return m_pose; }

private:
    Sprite m_hand;
    OrbLines m_lines;
    ITutorialStage* m_stage = nullptr;
    QEL::Array<int> m_slots;
    HandPose m_pose;
    State m_state = Idle;
    float m_timer = 0;
    bool m_loop = false;
};
