/*
 * Teaches the game with a lesson box and two animated hands. Tutorial is set up by one of its Init
 * methods, which choose the control to teach and call Build; after Open its demo object keeps the
 * time, while this code aims the arrow, draws the box and decides which presses end the lesson.
 * TutorialHand just shows a trace over the stage's letters. AutoPlayHand really plays: it selects
 * letters on the grid and submits them.
 */
#include "game/puzzle/Tutorial.h"

#include "core/sound/Sound.h"
#include "core/sound/SoundIds.h"
#include "game/data/GameStrings.h"
#include "game/dialogs/Touch.h"
#include "game/puzzle/LetterGrid.h"
#include "render/device/Graphics.h"
#include "render/device/VertexBuffer.h"
#include "render/draw/Renderer.h"
#include "render/effects/Bezier.h"
#include "render/model/ImageMakers.h"
#include "render/ui/Dialog.h"
#include "render/ui/Palette.h"
#include "render/ui/UIPlace.h"
#include "render/ui/ViewArea.h"

#include <cmath>

// Cleared when a TutorialHand opens and set once it starts tracing; closing the hand leaves it
// set.
bool gHandShown = false;

namespace {

constexpr Vec2 kHandTip{16, 37}; // the fingertip, in the picture's pixels
// Where the arrow's tip lies in its picture, which sweeps from the top left down to the bottom right.
constexpr Vec2 kArrowTip{0.916f, 0.848f};
constexpr Vec2 kAutoHandTip{18, 40};
constexpr Vec3 kAutoHandStart{434, 320, 0};
constexpr Vec3 kAutoHandRest{178, 192, 0};
constexpr float kGlideTime = 0.75f;
constexpr float kMoveTime = 0.6f;
constexpr float kLandTime = 0.15f;
constexpr float kPressTime = 0.35f;
constexpr float kLiftTime = 0.35f;
// Must equal the number of samples CreateLinePath puts between two points, since Initialize finds
// the letters by it.
constexpr int kPathSamples = 16; // a segment of the smoothed path, between two letters

// Clamped, so a timer that runs past the end of a movement rests at its goal.
float Ease(float t) {
    return Curve_bezierX(std::clamp(t, 0.0f, 1.0f), {0.25f, 0.1f}, {0.25f, 1});
}

// A null or empty key means the lesson has no such text, and the lookup is skipped.
CString<wchar_t> Text(wchar_t const* key) {
    if (!key || !*key)
        return CString<wchar_t>();
    return GameStrings::GetInstance()->Get(key);
}

} // namespace

void Tutorial::Build(TutorialKind kind, int step, Vec3 const& point) {
    // The box is reused between lessons, so an old aim must go. InitShop sets its own aim before
    // calling this, hence the exception.
    if (kind != TutorialKind::Shop)
        m_aim = nullptr;
    m_kind = kind;
    m_step = step;
    const TutorialLook look = LookOf(kind, step, point, gMinPos.x);
    Layout& self = GetLayout();
    self = Layout(QEL::Transform(), look.anchor, look.size);
    self.SetPos(look.place, look.anchor);

    m_box.InitBox(look.size);
    m_box.layout = Layout(QEL::Transform(), Anchor::Centre, look.size);
    Place(m_box, Anchor::Centre, self, Anchor::Centre);
    m_box.SetText(Text(look.title), Text(look.titleHighlight), kHighlight, Text(look.message),
                  Text(look.messageHighlight), kHighlight);
    m_box.SetOffsetA({look.titleOffset.x, look.titleOffset.y, 0});
    UI::InitCloseButton(self, m_close);

    m_arrow.SetVertexBuffer(VB::pGameVB);
    // Shader::None marks a lesson without an arrow; AimAngle tests for it.
    m_arrow.SetShader(Shader::None);
    m_arrow.SetFlipX(false);
    m_arrow.SetFlipY(false);
    m_flipX = m_flipY = false;
    m_arrow.SetColor(Palette::White);
    if (look.arrow) {
        m_arrow.SetAnimation(GetAnimResource("tutorial_arrow"));
        m_arrow.SetShader(Shader::Texture);
        m_arrow.SetFlipX(look.arrowMirrorX);
        m_arrow.SetFlipY(look.arrowMirrorY);
        // Kept beside the sprite's own flags because ArrowTipFromCentre has to mirror the tip in
        // the same way.
        m_flipX = look.arrowMirrorX;
        m_flipY = look.arrowMirrorY;
        const AnimationData& a = m_arrow.GetAnimation();
        Shape(m_arrow, Anchor::Centre, {float(a.width), float(a.height)});
        m_arrow.layout.parent = &self;
        m_arrow.layout.SetPos(self.GetLocal(look.arrowOnBox) + Vec3{look.arrowOffset.x, look.arrowOffset.y, 0},
                              look.arrowAnchor);
    }

    m_mask.SetVertexBuffer(VB::pGameVB);
    m_mask.SetShader(Shader::Texture);
    m_mask.SetAnimation(GetAnimResource(look.mask));
    m_mask.SetColor(Palette::Veil);
    m_mask.SetOrigin(Anchor::Centre);
    m_mask.SetSize({float(m_mask.GetAnimation().width), float(m_mask.GetAnimation().height)});
    m_mask.SetPos(ViewCentre());
    // Invisible until Render copies the box's opacity.
    m_mask.SetOpacity(0);
}

void Tutorial::InitInput(int step, ITutorialStage& stage, Vec3 const& point) {
    m_stage = &stage;
    m_target = nullptr;
    m_topBar = nullptr;
    Build(TutorialKind::Input, step, point);
    int slots[3];
    const int n = InputHandSlots(step, slots);
    m_handSlots.RemoveAll();
    for (int i = 0; i < n; ++i)
        m_handSlots.Push(slots[i]);
}

// The puzzle is assigned into a member, whose address Open hands to the demo. The stage and the
// button are kept as pointers and must outlive the lesson.
void Tutorial::InitHint(PuzzleData const& puzzle, ITutorialStage& stage, Layout const& hintButton) {
    m_puzzle = puzzle;
    m_stage = &stage;
    m_target = &hintButton;
    m_topBar = nullptr;
    Build(TutorialKind::Hint, 0, {});
}

void Tutorial::InitShuffle(ITutorialStage& stage, Layout const& shuffleButton) {
    m_stage = &stage;
    m_target = &shuffleButton;
    m_topBar = nullptr;
    Build(TutorialKind::Shuffle, 0, {});
}

void Tutorial::InitAsk(ITutorialStage& stage, Layout const& askButton) {
    m_stage = &stage;
    m_target = &askButton;
    m_topBar = nullptr;
    Build(TutorialKind::Ask, 0, {});
}

void Tutorial::InitStar() {
    m_stage = nullptr;
    m_target = nullptr;
    m_topBar = nullptr;
    Build(TutorialKind::Star, 0, {});
}

void Tutorial::InitExtra() {
    m_stage = nullptr;
    m_target = nullptr;
    m_topBar = nullptr;
    Build(TutorialKind::Extra, 0, {});
}

void Tutorial::InitShop(Layout const* topBar, Layout const* coinBox) {
    m_stage = nullptr;
    m_target = nullptr;
    m_topBar = topBar;
    // The arrow points at the coin box when there is one, else at the whole bar. With neither,
    // AimAngle returns 0.
    m_aim = coinBox ? coinBox : topBar;
    Build(TutorialKind::Shop, 0, {});
}

void Tutorial::Open(UIElement* parent) {
    UIElement::Open(parent);
    // The input lesson takes no focus and has no close button, so the player can trace letters
    // while it is shown.
    const bool input = m_kind == TutorialKind::Input;
    if (!input)
        SetInputFocus(this);
    RemoveChildren();
    // Without this, opening the box again would add the arrow a second time.
    RemoveAllRenderObjects();
    m_close.ResetInput();
    if (!input)
        m_close.Open(this);
    AddRenderFront(&m_arrow);
    m_demo.Start(m_kind, m_stage, m_kind == TutorialKind::Hint ? &m_puzzle : nullptr);
    Sound::PostEvent(Sfx::DialogOpen);
}

// Begins the closing; the element itself closes in Simulate when the demo reports its end. The
// focus is released at once, so the game can be used while the box disappears.
void Tutorial::Exit(float delay) {
    m_demo.Exit(delay);
    if (m_kind != TutorialKind::Input && GetInputFocus() == this)
        SetInputFocus(nullptr);
}

bool Tutorial::PassesThrough(InputMessage const& msg) const {
    if (m_target && Touches(*m_target, msg))
        return true;
    return m_kind == TutorialKind::Shop && m_topBar && Touches(*m_topBar, msg);
}

int Tutorial::ProcessMessage(InputMessage const& msg) {
    // A finger that went down on the close button and is not up yet. Until its release nothing
    // here reacts, so that press is not also taken as a dismissal.
    const bool held = m_close.GetButtonPressed() != 0 && m_close.GetButtonReleased() == 0;
    if (!held) {
        if (msg.type == InputMessage::TouchPressed && m_demo.CanDismiss()) {
            Exit(0);
            // The focus is gone: a press on the taught control is delivered again from the root.
            return PassesThrough(msg) ? 0 : 1;
        }
        if (m_close.GetButtonReleased()) {
            m_close.ResetInput();
            Exit(0);
            return 1;
        }
    }
    return 0;
}

void Tutorial::Simulate(float dt) {
    if (m_demo.Simulate(dt)) {
        Close();
        return;
    }
    // Started afresh each step, as otherwise the turns would add up.
    m_arrow.baseTransform = QEL::Transform();
    m_arrow.baseTransform.RotateZ(AimAngle() + m_demo.ArrowAngle());
}

// The tip seen from the arrow's centre, in its own layout, mirrored as the picture is.
Vec3 Tutorial::ArrowTipFromCentre() const {
    // The tip is a fraction of the picture, measured here from its middle: at 100 by 100 it lies
    // at (41.6, 34.8), or (-41.6, 34.8) when mirrored in x.
    const Vec2 size = m_arrow.layout.size;
    const float x = (kArrowTip.x - 0.5f) * size.x;
    const float y = (kArrowTip.y - 0.5f) * size.y;
    return {m_flipX ? -x : x, m_flipY ? -y : y, 0};
}

float Tutorial::AimAngle() const {
    // The arrow turns about its centre until its tip lies on the line to the centre of the control it teaches.
    Layout const* aim = m_target ? m_target : m_aim;
    if (!aim || m_arrow.GetShader() == Shader::None)
        return 0;
    const QEL::TRect<float> to = WorldRect(*aim);
    const Vec3 from = m_arrow.layout.GetTransform().GetTranslation();
    const float dx = to.x + to.width / 2 - from.x;
    const float dy = to.y + to.height / 2 - from.y;
    const Vec3 rest = ArrowTipFromCentre();
    // Both angles are measured from the y axis towards x, and their difference is the turn. A tip
    // resting at 45 degrees with the control straight along y (0 degrees) gives -45.
    float turn = std::atan2(dx, dy) - std::atan2(rest.x, rest.y);
    // Takes the short way round: -170 - 45 = -215 degrees becomes 145.
    if (turn > QEL::kPi)
        turn -= 2 * QEL::kPi;
    else if (turn < -QEL::kPi)
        turn += 2 * QEL::kPi;
    return turn;
}

// Includes the turn set by the latest Simulate, so it is as current as that step.
Vec3 Tutorial::GetArrowTip() const {
    Vec3 tip = ArrowTipFromCentre();
    m_arrow.layout.GetTransform(m_arrow.baseTransform).TransformPos(tip);
    return tip;
}

void Tutorial::Render(Renderer& renderer) {
    if (m_demo.GetState() == TutorialDemo::Opening)
        UI::AnimDialogLayout(true, m_demo.GetTimer(), GetLayout());
    else if (m_demo.GetState() == TutorialDemo::Closing)
        UI::AnimDialogLayout(false, m_demo.GetTimer(), GetLayout());
    renderer.SetDepthTest(DT_OFF);
    // The mask is placed on the view and not in the box, so it has to be given the box's opacity
    // to fade along with it.
    m_mask.SetOpacity(GetLayout().GetOpacity());
    m_mask.Render(renderer);
    m_box.Render(renderer);
}

void TutorialHand::Initialize(QEL::Array<int> const& slots, ITutorialStage& stage, bool loop) {
    m_stage = &stage;
    m_lines.Initialize();
    m_lines.SetActive(true);
    m_slots = slots;
    m_loop = loop;
    GetLayout() = Layout(QEL::Transform(), Anchor::Centre, ViewSize());
    m_hand.SetVertexBuffer(VB::pGameVB);
    m_hand.SetShader(Shader::Texture);
    m_hand.SetAnimation(GetAnimResource("hand"));
    m_hand.SetColor(Palette::White);
    const AnimationData& a = m_hand.GetAnimation();
    m_hand.SetSize({float(a.width), float(a.height)});
    // A picture without a size would divide by zero. The origin is put on the fingertip, so that
    // SetPos places the tip and not the middle.
    if (a.width > 0 && a.height > 0)
        m_hand.SetOrigin({kHandTip.x / float(a.width), kHandTip.y / float(a.height)});
    m_hand.SetOpacity(0);
    m_hand.SetFrame(0);
    m_pose = HandPose();
    m_state = Idle;
    m_timer = 0;
}

void TutorialHand::Open(UIElement* parent) {
    // A trace needs two letters; with fewer the hand is not opened and stays Idle.
    if (m_slots.Count() < 2)
        return;
    UIElement::Open(parent);
    m_state = Tracing;
    m_timer = 0;
    gHandShown = false;
}

int TutorialHand::ProcessMessage(InputMessage const& /*msg*/) {
    return 0;
}

void TutorialHand::Simulate(float dt) {
    m_timer += dt;
    // The timer is negative during the pause between loops; the hand then keeps its last pose.
    if (m_state == Tracing && m_timer > 0 && m_stage) {
        gHandShown = true;
        Vec3 points[16];
        const int n = std::min(m_slots.Count(), 16);
        // Positions are read again each step, so the trace follows letters that move. Slots beyond
        // the sixteenth are ignored.
        for (int i = 0; i < n; ++i)
            points[i] = m_stage->GetSlotPos(m_slots[i]);
        m_pose = TraceHand(m_timer, points, n);
        if (m_pose.lineNodes > 0) {
            // The line runs through the letters already passed and ends at the fingertip: with
            // lastPassed 1, nodes 0 and 1 sit on letters and node 2 on the hand.
            for (int i = 0; i <= m_pose.lastPassed; ++i)
                m_lines.SetNode(i, points[i], i == 0);
            m_lines.SetNode(m_pose.lastPassed + 1, m_pose.pos, true);
            m_lines.SetNodeCount(m_pose.lineNodes);
            m_lines.SetOpacity(m_pose.lineOpacity);
        }
        if (m_pose.finished) {
            if (m_loop) {
                m_timer = -HandTrace::kLoopPause;
            } else {
                m_state = Done;
                // Restarting at 0 puts off the closing below to a later step, so the final pose is
                // still shown.
                m_timer = 0;
            }
        }
    }
    m_hand.SetOpacity(m_pose.opacity);
    m_hand.SetPos(m_pose.pos);
    m_hand.SetFrame(m_pose.frame);
    if (m_state == Done && m_timer > 0) {
        Close();
        return;
    }
    m_lines.Simulate(dt);
}

void TutorialHand::Frame() {
    m_lines.Frame();
}

void TutorialHand::Render(Renderer& renderer) {
    m_lines.Render(renderer);
    m_hand.Render(renderer);
}

// Remembers where the hand is, because the next movement is blended from there.
void AutoPlayHand::SetState(State state) {
    m_state = state;
    m_timer = 0;
    m_from = m_hand.GetPos();
}

void AutoPlayHand::Open(UIElement* parent) {
    UIElement::Open(parent);
    m_hand.SetVertexBuffer(VB::pGameVB);
    m_hand.SetShader(Shader::Texture);
    m_hand.SetAnimation(GetAnimResource("hand"));
    m_hand.SetColor(Palette::White);
    const AnimationData& a = m_hand.GetAnimation();
    // Drawn at double size. The origin is a fraction of the picture, so it still marks the
    // fingertip.
    m_hand.SetSize({float(a.width) * 2, float(a.height) * 2});
    if (a.width > 0 && a.height > 0)
        m_hand.SetOrigin({kAutoHandTip.x / float(a.width), kAutoHandTip.y / float(a.height)});
    m_hand.SetFrame(0);
    // Has to come before SetState, which takes this position as the start of the glide.
    m_hand.SetPos(kAutoHandStart);
    SetState(GlidingIn);
}

// Gives the hand a word to play, starting from wherever it is. Called after Open, since Open would
// replace the Moving state with GlidingIn. The grid is kept as a pointer and must outlive the
// playing.
void AutoPlayHand::Initialize(QEL::Array<int> const& slots, LetterGrid& grid) {
    m_grid = &grid;
    m_slots = slots;
    QEL::Array<Vec3> points;
    for (int slot : slots)
        points.Push(grid.GetSlotPos(slot));
    m_length = points.Count() > 1 ? CreateLinePath(points, m_path) : 0;
    // Each letter lies a whole number of samples along the path.
    m_reach.RemoveAll();
    // Builds the distance along the path at which each letter is reached, adding up the same
    // segment lengths as Trace: letters 100 units apart on a straight path give 0, 100 and 200.
    float along = 0;
    for (int i = 0; i < m_path.Count(); ++i) {
        if (i > 0) {
            Vec3 d = m_path[i] - m_path[i - 1];
            along += d.Normalize();
        }
        if (i % kPathSamples == 0)
            m_reach.Push(along);
    }
    m_progress = 0;
    m_selected = 0;
    SetState(Moving);
}

void AutoPlayHand::Simulate(float dt) {
    m_timer += dt;
    switch (m_state) {
    case GlidingIn:
        m_hand.SetPos(m_from + (kAutoHandRest - m_from) * Ease(m_timer / kGlideTime));
        if (m_timer >= kGlideTime)
            SetState(Waiting);
        break;
    case Moving: {
        const Vec3 first = m_path.IsEmpty() ? m_from : m_path[0] + HandTrace::kHover;
        m_hand.SetPos(m_from + (first - m_from) * Ease(m_timer / kMoveTime));
        // Trace reads the first point of the path, so an empty path leads back to Waiting.
        if (m_timer >= kMoveTime)
            SetState(m_path.IsEmpty() ? Waiting : Tracing);
        break;
    }
    case Tracing: Trace(dt); break;
    case Lifting:
        // Gliding in again returns the hand to its resting place, where it waits for another
        // Initialize.
        if (m_timer >= kLiftTime)
            SetState(GlidingIn);
        break;
    default: break;
    }
}

void AutoPlayHand::Trace(float dt) {
    // First the finger comes down: the hover offset shrinks with the square of the time left, to a
    // quarter at half of kLandTime. It then rests, pressed, until kPressTime.
    if (m_timer < kPressTime) {
        const float land = std::clamp(m_timer / kLandTime, 0.0f, 1.0f);
        m_hand.SetPos(m_path[0] + HandTrace::kHover * ((1 - land) * (1 - land)));
        m_hand.SetFrame(m_timer >= kLandTime ? 1 : 0);
        return;
    }
    // Progress is a fraction of the path, so the speed is divided by the length; the lower bound
    // of 1 avoids a division by zero.
    m_progress = std::min(m_progress + dt * kSpeed / std::max(m_length, 1.0f), 1.0f);
    const float along = m_progress * m_length;
    int i = 0;
    float walked = 0;
    // Finds the segment that holds this distance: with segments of 10 and a distance of 25, i
    // stops at 2 and f is 0.5. Should rounding let the walk run off the end, the last point is
    // used.
    while (i + 1 < m_path.Count()) {
        Vec3 d = m_path[i + 1] - m_path[i];
        const float step = d.Normalize();
        if (walked + step >= along) {
            const float f = step > 0 ? (along - walked) / step : 0;
            m_hand.SetPos(m_path[i] + (m_path[i + 1] - m_path[i]) * f);
            break;
        }
        walked += step;
        ++i;
    }
    if (i + 1 >= m_path.Count())
        m_hand.SetPos(m_path.Last());
    // At the end of the path every letter has been reached, whatever the rounding of the lengths.
    while (m_grid && m_selected < m_slots.Count() &&
           (m_progress >= 1 || (m_selected < m_reach.Count() && m_reach[m_selected] <= along))) {
        // A long step can pass several letters; the loop selects them all, in word order, at the
        // hand's present position.
        m_grid->Select(m_slots[m_selected], m_hand.GetPos());
        ++m_selected;
    }
    if (m_grid)
        m_grid->SetInputPos(m_hand.GetPos());
    // Comes after the selection, so the whole word is in the grid when it is submitted. Leaving
    // Tracing keeps it to one submission.
    if (m_progress >= 1) {
        if (m_grid)
            m_grid->Submit();
        m_hand.SetFrame(0);
        SetState(Lifting);
    }
}

void AutoPlayHand::Render(Renderer& renderer) {
    m_hand.Render(renderer);
}
