/*
 * Runs a wheel of letter pieces that a finger swipes into a word. ProcessMessage maps the touch to
 * the world, Track follows the swipe and StepSwipe adds or drops letters by setting selIndex; a
 * lift with letters selected raises m_wordSubmitted. The three Start...Word methods give the
 * verdict: they end the trail, free the letters and kick the springs that Simulate then settles.
 * m_letters holds the pieces, while m_slots points into it in wheel order, so a shuffle rearranges
 * only the pointers. Frame places the pieces before it threads the trail through them, and
 * RenderPass draws.
 */
#include "game/puzzle/LetterGrid.h"

#include "core/input/Fingers.h"
#include "core/math/Camera.h"
#include "core/math/Geometry.h"
#include "core/math/Parametric.h"
#include "core/math/Scalar.h"
#include "core/sound/Sound.h"
#include "core/sound/SoundIds.h"
#include "core/system/RNG.h"
#include "core/text/Format.h"
#include "game/anim/AnimHelpers.h"
#include "game/theme/Theme.h"
#include "render/device/Graphics.h"
#include "render/device/VertexBuffer.h"
#include "render/model/ImageMakers.h"

#include <algorithm>
#include <cmath>

bool gShuffleEnabled = true;

namespace {

constexpr float kMaxTilt = 0.13962635f; // 8 degrees
constexpr float kTiltMin = 0.25f;
constexpr float kTinySquared = 2.220446e-16f; // 2^-52
constexpr unsigned kFlashColour = 0xff2a7fff;
constexpr float kExitShrink = 0.22f;   // seconds a piece of the theme's size takes to vanish
constexpr float kExitStagger = 0.065f; // between neighbouring slots
constexpr float kShuffleStagger = 0.015f;
constexpr float kPressedLift = -6;
constexpr float kPressedGrowth = 1.1f;

// Zero counts as positive, so a random draw always yields a direction.
float Sign(float v) {
    return v < 0 ? -1.0f : 1.0f;
}

// Turns p about the view axis; with y growing downwards a positive angle turns it clockwise on the screen's
// mathematical mirror, which is the sense the shuffle's turning rule expects.
Vec3 TurnAboutView(Vec3 const& p, float angle) {
    // For example, a quarter turn takes (0, -1), the top, to (-1, 0), the left side.
    const float c = std::cos(angle);
    const float s = std::sin(angle);
    return Vec3{p.x * c + p.y * s, -p.x * s + p.y * c, p.z};
}

// Takes the fraction off each of the four bytes. The cast rounds down, so 255 at 0.5 becomes 127
// and a channel of 1 drops to 0 instead of sticking there.
unsigned FadeChannels(unsigned argb, float fraction) {
    unsigned out = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        const auto c = static_cast<float>((argb >> shift) & 0xffu);
        out |= static_cast<unsigned>(std::max(0.0f, c - c * fraction)) << shift;
    }
    return out;
}

} // namespace

// The size lies between 2 and 8 degrees to either side, so no piece rests level.
float LetterGrid::DrawTilt() {
    const float s = Sign(gRng.GenerateF32(-1, 1));
    const float u = gRng.GenerateF32(kTiltMin, 1);
    return s * u * kMaxTilt;
}

void LetterGrid::Initialize() {
    RemoveChildren();
    m_lines.Initialize();
    // The letter pieces stay for Start, which sets them up again in place.
    m_slots.RemoveAll();
    m_selection.RemoveAll();
    m_confetti.Refill(kConfetti);
    const AnimationData glint = GetAnimResource("sparkles").GetFrameAnim(2);
    const AnimationData piece = GetAnimResource("confetti");
    for (int i = 0; i < kConfetti; ++i) {
        Confetti& c = m_confetti.GetItem(i);
        c.Initialize(VB::pGameVB, glint);
        c.SetAnimation(piece);
        c.SetShader(Shader::TintTwoSided);
    }
    m_wordBuffer = L"";
    m_wordSubmitted = m_hasFocus = m_exiting = false;
    m_enabled = true;
    m_brightness = 1;
    m_radius = kStartRadius;
    m_orbSize = Theme::GetLetterSize();
    Layout& l = GetLayout();
    l.transform.Identity();
    l.origin = {0.5f, 0.5f};
    // The circle through the piece centres, plus half a piece on either side.
    const float size = 2 * m_radius + m_orbSize;
    l.size = {size, size};
}

void LetterGrid::SetPos(Vec3 const& pos) {
    GetLayout().transform.SetTranslation(pos);
}

// Outer 150 and inner 90 put the piece centres on radius 120 with size 60. Initialize resets both
// values, so call this after it; pieces already on the wheel glide to the new radius in Simulate.
void LetterGrid::SetRadii(float outer, float inner) {
    m_radius = (outer + inner) / 2;
    m_orbSize = outer - inner;
    GetLayout().size = {2 * outer, 2 * outer};
}

// Slot 0 is at the top and the rest follow clockwise: with four letters, slot 1 is at (radius, 0).
// The count comes from m_letters, so that must have its final length first; the max avoids a
// division by zero on an empty wheel.
Vec3 LetterGrid::GetSlotRelPos(int slot) const {
    const float n = static_cast<float>(std::max(1, m_letters.Count()));
    const float a = QEL::kPi / 2 - static_cast<float>(slot) * 2 * QEL::kPi / n;
    return Vec3{m_radius * std::cos(a), -m_radius * std::sin(a), 0};
}

Vec3 LetterGrid::GetSlotPos(int slot) const {
    Vec3 p = GetSlotRelPos(slot);
    GetLayout().GetTransform().TransformPos(p);
    return p;
}

void LetterGrid::Start(CString<wchar_t> const& letters) {
    const int n = letters.Length();
    // Both lists point into m_letters, which is resized below, so they are emptied first.
    m_slots.RemoveAll();
    m_selection.RemoveAll();
    // The pieces of the last letters are set up again where they are, keeping their sparkles; only the count of
    // pieces changes.
    if (m_letters.Count() > n)
        m_letters.Remove(n, m_letters.Count() - n);
    m_letters.EnsureCapacity(n);
    while (m_letters.Count() < n)
        m_letters.Push();
    for (int i = 0; i < n; ++i) {
        Letter& l = m_letters[i];
        l.Recycle();
        // Taken only now that m_letters has its final count, so later growth can't leave a stale
        // pointer.
        m_slots.Push(&l);
        l.relPos = GetSlotRelPos(i);
        l.tilt = DrawTilt();
        l.Initialize(OrbSparkles::On);
        l.SetActive(true);
        l.letter = LetterCode(letters[i]);
        l.opacity = 0;
        l.transform.Identity();
        l.transform.RotateZ(l.tilt);
        l.transform.SetTranslation(GetSlotPos(i));
        // Later slots start smaller and grow more slowly, which makes the letters pop in one after
        // another. Of four letters, slot 0 starts at 0.3 of the size with speed 100, slot 2 at
        // about 0.19 with speed 71.
        const float f = static_cast<float>(i) / static_cast<float>(n) * QEL::kPi / 2;
        const float s = (0.3f - 0.15f * std::sin(f)) * m_orbSize;
        const float v = 100 * std::cos(f);
        l.scale = Vec3{s, s, s};
        l.scaleVel = Vec3{v, v, v};
    }
    m_lines.Clear();
    m_wordBuffer = L"";
    m_clock = 0;
    m_wordSubmitted = m_hasFocus = m_exiting = false;
    m_enabled = true;
    m_brightness = 1;
    // A step of zero time moves no spring but gives the pieces their transforms before the first
    // frame.
    Simulate(0);
}

void LetterGrid::Open(UIElement* parent) {
    UIElement::Open(parent);
    m_lines.Initialize();
    RemoveRender(&m_lines);
    AddRenderFront(&m_lines);
}

// The trail reaches the finger's last point and leaves in the verdict's style.
void LetterGrid::FinishTrail(OrbLines::Type style) {
    // Node k follows the last letter's node. The count comes from the selection, so callers must
    // run this before they clear selIndex.
    const int k = SelectedCount();
    if (k > 0)
        m_lines.SetNode(k, m_inputPos, true);
    m_lines.Exit(style);
}

// Drops the pieces, so the wheel needs Start again before it can show letters.
void LetterGrid::Close() {
    UIElement::Close();
    m_letters.RemoveAll();
    m_slots.RemoveAll();
    m_selection.RemoveAll();
    m_wordBuffer = L"";
    m_wordSubmitted = false;
}

// Selected pieces carry the indices 0 to k - 1 without gaps, because letters join at the end and
// only the last one steps back. The count is therefore also the index for the next letter.
int LetterGrid::SelectedCount() const {
    int k = 0;
    for (Letter const& l : m_letters)
        k += l.IsSelected() ? 1 : 0;
    return k;
}

// Pass an index of 0 or more: free pieces carry -1 and would match it.
LetterGrid::Letter* LetterGrid::FindSelected(int index) {
    for (Letter& l : m_letters)
        if (l.selIndex == index)
            return &l;
    return nullptr;
}

int LetterGrid::SlotOf(Letter const* letter) const {
    for (int i = 0; i < m_slots.Count(); ++i)
        if (m_slots[i] == letter)
            return i;
    return -1;
}

// Lists the pieces in the order they were swiped, not in slot order.
void LetterGrid::GetSelected(QEL::Array<Letter*>& list) {
    list.RemoveAll();
    const int k = SelectedCount();
    for (int i = 0; i < k; ++i)
        if (Letter* l = FindSelected(i))
            list.Push(l);
}

void LetterGrid::GetSelectedSlots(QEL::Array<int>& list) {
    GetSelected(m_selection);
    list.RemoveAll();
    for (Letter* l : m_selection)
        list.Push(SlotOf(l));
}

// The reference is to a shared buffer that the next call overwrites and that Start and Close
// empty, so copy the word to keep it.
CString<wchar_t> const& LetterGrid::GetSelectedWord() {
    GetSelected(m_selection);
    m_wordBuffer = L"";
    for (Letter* l : m_selection)
        m_wordBuffer += static_cast<wchar_t>(l->letter);
    return m_wordBuffer;
}

// Reads the slots as they stand, so the order of the letters changes with each Shuffle.
CString<wchar_t> LetterGrid::GetSeedWord() const {
    CString<wchar_t> word;
    for (Letter const* l : m_slots)
        word += static_cast<wchar_t>(l->letter);
    return word;
}

// Only finger 0 drives the swipe, and nothing is taken while another element has this one's input
// focus.
int LetterGrid::ProcessMessage(InputMessage const& msg) {
    if (GetInputFocus() || !m_enabled)
        return 0;
    const Vec3 p = gUICam.ScreenToWorld(static_cast<float>(msg.x), static_cast<float>(msg.y));
    return Track(msg.type, p, IsFingerDown(0));
}

// A swipe starts with a press close enough to the wheel and lives until the finger lifts or strays
// too far. If fingerDown is already false at the lift, the lift point adds no letter and the word
// stands as the last move left it. One selected letter is enough to submit.
int LetterGrid::Track(int type, Vec3 const& p, bool fingerDown) {
    if (!m_enabled)
        return 0;
    const int before = SelectedCount();
    const float d = VecLength(p - GetCentre());
    if (!m_hasFocus) {
        if (type == InputMessage::TouchPressed && d < kPressReach * Reach()) {
            m_pressPos = p;
            m_hasFocus = true;
        }
    } else if (d > kLeaveReach * Reach()) {
        // This drops the focus too, so coming back doesn't resume the swipe; it takes a new press.
        Cancel();
    }
    const int k = SelectedCount();
    if (m_hasFocus && fingerDown)
        StepSwipe(p, k);
    // Compares with the count at entry, so a letter stepping back, or a cancel that clears
    // letters, sounds as well.
    if (SelectedCount() != before)
        Sound::PostEvent(Sfx::Letter);
    if (type == InputMessage::TouchReleased && m_hasFocus) {
        if (SelectedCount() > 0)
            m_wordSubmitted = true;
        else
            Cancel();
    }
    if (!fingerDown)
        m_hasFocus = false;
    if (!m_hasFocus)
        return 0;
    // Stored only while the swipe is held, so FinishTrail ends the trail at the last held point.
    m_inputPos = p;
    return 1;
}

// At most one letter joins or leaves per message: the first piece in slot order that the finger's path touches.
void LetterGrid::StepSwipe(Vec3 const& p, int selected) {
    // The path runs from the last chosen letter, or from the press point before there is one, to
    // the finger. Testing the whole path rather than its end catches letters that a fast finger
    // jumps over between two messages.
    Letter const* last = selected > 0 ? FindSelected(selected - 1) : nullptr;
    const Vec3 start = last ? last->transform.GetTranslation() : m_pressPos;
    Vec2 dir{p.x - start.x, p.y - start.y};
    float length = dir.x * dir.x + dir.y * dir.y;
    // A path of almost no length has no direction to normalize; its squared length is near zero
    // and serves as it is.
    if (length >= kTinySquared)
        length = dir.Normalize();
    const int n = m_slots.Count();
    const QEL::Transform layout = GetLayout().GetTransform();
    for (Letter* piece : m_slots) {
        const bool lastFree = !piece->IsSelected() && selected == n - 1;
        // A free piece is hit where it rests and at the size it rests at. The springs of the last word move and
        // resize the letters for a moment after it, and the next word, swiped at once, must not hit a letter that
        // sways into its path, nor miss one that shrank away from it.
        Vec3 c = piece->transform.GetTranslation();
        float size = piece->scale.x;
        if (!piece->IsSelected()) {
            c = piece->relPos;
            layout.TransformPos(c);
            size = m_orbSize;
        }
        const float r = size * (lastFree ? kLastHitRadius : kHitRadius);
        const float distance = VecLength(p - c);
        float t = 0;
        float u = 0;
        const bool crossed = LineArcIntersect({start.x, start.y}, dir, {c.x, c.y}, r, 0, 2 * QEL::kPi, t, u);
        if (!crossed)
            t = 0;
        if (distance > r && !crossed)
            continue;
        // Along the normalized path t is a distance, so on a path of 80 a crossing at 120 belongs
        // to a piece the finger hasn't reached.
        if (t < 0 || t > length)
            continue;
        if (!piece->IsSelected()) {
            piece->selIndex = selected;
            return;
        }
        // Going back to the letter before the last undoes the last one: with indices 0, 1 and 2
        // chosen, reaching index 1 frees index 2. The finger itself must be near the centre here,
        // since merely crossing the piece is not enough.
        if (piece->selIndex == selected - 2 && distance <= kBackRadius * r) {
            if (Letter* dropped = FindSelected(selected - 1))
                dropped->selIndex = -1;
            return;
        }
    }
}

// Switching off also abandons a swipe in progress, and Simulate dims the letters to 0.75.
void LetterGrid::Enable(bool on) {
    m_enabled = on;
    if (!on)
        Cancel();
}

void LetterGrid::Cancel() {
    m_lines.Exit(OrbLines::Swiping);
    for (Letter& l : m_letters)
        l.selIndex = -1;
    m_wordSubmitted = false;
    m_hasFocus = false;
}

// Chooses a letter without a finger. The slot must exist; a letter already chosen is left alone,
// which keeps the indices free of gaps.
void LetterGrid::Select(int slot, Vec3 const& /*pos*/) {
    Letter& l = *m_slots[slot];
    if (l.IsSelected())
        return;
    l.selIndex = SelectedCount();
    Sound::PostEvent(Sfx::Letter);
}

void LetterGrid::StartValidWord(WordType kind, Bounce bounce) {
    FinishTrail(kind == WordType::Extra ? OrbLines::Extra : OrbLines::Accepted);
    for (Letter& l : m_letters) {
        if (!l.IsSelected())
            continue;
        l.flashColor = kFlashColour;
        l.selIndex = -1;
        // A negative speed makes the letter shrink before its spring brings it back: 100 for the
        // gentle bounce, otherwise a random 150 to 300.
        const float kick = bounce == Bounce::Gentle ? -100 : -300 * gRngFast.GenerateF32(0.5f, 1);
        l.scaleVel = Vec3{kick, kick, kick};
    }
    m_wordSubmitted = false;
}

void LetterGrid::StartWordFound() {
    FinishTrail(OrbLines::Swiping);
    const auto n = static_cast<float>(m_slots.Count());
    for (int i = 0; i < m_slots.Count(); ++i) {
        Letter& l = *m_slots[i];
        if (!l.IsSelected())
            continue;
        l.selIndex = -1;
        // The directions fan out evenly by slot: slot 0 is pushed to the right and, with four
        // letters, slot 1 upwards.
        const float a = 2 * QEL::kPi * static_cast<float>(i) / n;
        l.offsetVel = Vec3{200 * std::cos(a), -200 * std::sin(a), 0};
    }
    m_wordSubmitted = false;
}

void LetterGrid::StartInvalidWord() {
    FinishTrail(OrbLines::Rejected);
    for (Letter& l : m_letters) {
        if (!l.IsSelected())
            continue;
        l.selIndex = -1;
        l.scale = Vec3{m_orbSize, m_orbSize, m_orbSize};
        // Stiffens the springs in SimulateLetter, so the sideways shake is quick, and wears off in
        // half a second. Clearing offset.y removes the lift of the pressed letter, which leaves
        // the shake purely horizontal.
        l.pulse = 1;
        l.offset.y = 0;
        const float s = Sign(gRng.GenerateF32(-1, 1));
        l.offsetVel = Vec3{s * gRng.GenerateF32(150, 200), 0, 0};
    }
    m_wordSubmitted = false;
}

// target[i] is the new slot of the piece now on slot i. Without `animate` only the order changes
// and the resting pieces slide to their places in Simulate; with it, FlyShuffle carries them.
void LetterGrid::Shuffle(bool animate) {
    const int n = m_slots.Count();
    QEL::Array<int> target;
    for (int i = 0; i < n; ++i)
        target.Push(i);
    ShuffleArray(gRng, target, kShufflePasses);
    // Two pieces that would keep their slots trade them; a single one may stay.
    int kept = -1;
    // For example, {0, 2, 1, 3} keeps slots 0 and 3, and the trade makes it {3, 2, 1, 0}.
    for (int i = 0; i < n; ++i) {
        if (target[i] != i)
            continue;
        if (kept < 0) {
            kept = i;
            continue;
        }
        std::swap(target[kept], target[i]);
        break;
    }
    // A second list is needed because writing into m_slots would overwrite pieces that have yet to
    // move. The targets are a permutation, so no null entry is left.
    QEL::Array<Letter*> moved;
    moved.Push(nullptr, n);
    for (int i = 0; i < n; ++i) {
        Letter& l = *m_slots[i];
        moved[target[i]] = &l;
        if (!animate)
            continue;
        l.fromSlot = i;
        const float tilt = DrawTilt();
        // Worked out before l.tilt is replaced: the new tilt plus this spin equals the old tilt
        // plus two full turns, so the letter doesn't jump when the flight begins.
        l.spinStart = l.spin = l.tilt - tilt + 4 * QEL::kPi;
        l.tilt = tilt;
        // A negative time is a wait: slot 4 sets off 0.06 s after slot 0.
        l.shuffleTime = -kShuffleStagger * static_cast<float>(i);
    }
    m_slots = moved;
    if (animate)
        Sound::PostEvent(Sfx::Shuffle);
}

// Works once; Initialize or Start clears m_exiting. Until then Frame leaves the trail switched
// off.
void LetterGrid::Exit() {
    if (m_exiting)
        return;
    m_exiting = true;
    Cancel();
    m_lines.Clear();
    m_lines.SetActive(false);
    for (int i = 0; i < m_slots.Count(); ++i) {
        // Slot 6 waits 0.39 s before it starts to shrink.
        m_slots[i]->exitTime = -kExitStagger * static_cast<float>(i);
        ThrowConfetti(i);
    }
    Sound::QueueEvent(Sfx::WheelBurst, Sound::kGlobalObject, 0.1f);
}

// The letter on `slot` bursts into its share of the confetti as it shrinks away.
void LetterGrid::ThrowConfetti(int slot) {
    // Whole pieces only, so a remainder of the division isn't thrown.
    const int share = kExitConfetti / std::max(1, m_slots.Count());
    const Vec3 at = GetSlotPos(slot);
    const float turns = 7 * QEL::kPi;
    for (int j = 0; j < share; ++j) {
        Confetti* c = m_confetti.GetInactive();
        if (!c)
            return;
        const float life = gRngFast.GenerateF32(0.85f, 1.25f);
        const float size = gRngFast.GenerateF32(0.3f, 0.4f);
        Vec3 angle;
        Vec3 spin;
        for (int k = 0; k < 3; ++k)
            angle[k] = gRngFast.GenerateF32(-1, 1) * QEL::kPi;
        for (int k = 0; k < 3; ++k) {
            // Between 1.75 and 3.5 turns over the whole life, either way round; dividing by the
            // life makes it a speed.
            const float turn = gRngFast.GenerateF32(0.5f, 1) * turns * Sign(gRngFast.GenerateF32(-1, 1));
            spin[k] = turn / life;
        }
        // Slot 2 starts shrinking at 0.13 s, and its first confetti appears at 0.28 s, before a
        // piece of the theme's size has vanished at 0.35 s.
        const float delay = kExitStagger * static_cast<float>(slot) + 0.15f + 0.3f * static_cast<float>(j) / 128;
        c->Start(life, delay);
        c->ClearControls();
        c->angle = angle;
        c->angularVelocity = spin;
        c->position = at + Vec3{16 * gRngFast.GenerateF32(-1, 1), 16 * gRngFast.GenerateF32(-1, 1), 0};
        c->velocity =
            Vec3{gRngFast.GenerateF32(-300, 300), gRngFast.GenerateF32(-400, 50), gRngFast.GenerateF32(-200, 0)};
        c->acceleration = Vec3{0, 200, 0};
        c->drag = gRngFast.GenerateF32(2, 3);
        c->AddFade(0, 1);
        // The keys are fractions of the life, so the fade-out takes 0.1 s however long the piece
        // lives.
        c->AddFade((life - 0.1f) / life, 1);
        c->AddFade(1, 0);
        c->AddScale(0, {0, 0, 0});
        c->AddScale(0.1f / life, {size, size, size});
        c->AddScale(1, {size, size, size});
        c->AddColor(0, static_cast<int>(HSVtoRGB(gRngFast.GenerateF32(42, 58), 0.85f, 0.8f) & 0xffffffu));
        // At least one, so that frames - 1 can't wrap round when it becomes unsigned.
        const int frames = std::max(1, c->GetAnim().frames);
        c->AddFrame(0, static_cast<float>(gRngFast.GenerateU32(0, static_cast<uint32_t>(frames - 1))));
    }
}

void LetterGrid::Simulate(float dt) {
    m_clock += dt;
    m_brightness = std::clamp(m_brightness + (m_enabled ? 4 : -4) * dt, 0.75f, 1.0f);
    // Assumed true each step and set to false by a piece still in flight, so this has to come
    // before the letters are simulated.
    gShuffleEnabled = true;
    const QEL::Transform layout = GetLayout().GetTransform();
    for (int i = 0; i < m_slots.Count(); ++i)
        SimulateLetter(*m_slots[i], i, dt, layout);
    for (int i = 0; i < m_confetti.GetCount(); ++i) {
        Confetti& c = m_confetti.GetItem(i);
        if (c.IsActive())
            c.velocity += c.velocity * (-0.5f * dt);
    }
    m_lines.Simulate(dt);
    m_confetti.Simulate(dt);
}

// Moves one piece by a step: size, offset, then its place on the wheel. While exiting, the springs
// stand still and the piece only shrinks.
void LetterGrid::SimulateLetter(Letter& l, int slot, float dt, QEL::Transform const& layout) {
    const float dt2 = 2 * dt;
    if (!m_exiting) {
        l.appear += (1 - l.appear) * 8 * dt;
        if (!l.IsSelected()) {
            // A damped spring towards no offset, with stiffness 150 at rest and 500 at full pulse.
            // The position uses the old speed, so it must be updated before the speed is.
            const Vec3 a = l.offset * (-150 - 350 * l.pulse) + l.offsetVel * -8.0f;
            l.offset += l.offsetVel * dt + a * (dt * dt / 2);
            l.offsetVel += a * dt;
            const Vec3 rest{m_orbSize, m_orbSize, m_orbSize};
            const Vec3 b = (rest - l.scale) * (200 + 200 * l.pulse) + l.scaleVel * -14.0f;
            l.scale += l.scaleVel * dt + b * (dt * dt / 2);
            l.scaleVel += b * dt;
            l.flashColor = FadeChannels(l.flashColor, dt2);
        } else {
            // A held letter closes in on its pose directly and has no speed to carry into the
            // spring on release. At 1/60 s the factor is 1 and it arrives in one step; steps
            // longer than 1/30 s would make it swing ever wider.
            l.offsetVel = Vec3{};
            l.offset += (Vec3{0, kPressedLift, 0} - l.offset) * (60 * dt);
            l.scaleVel = Vec3{};
            const float pressed = kPressedGrowth * m_orbSize;
            l.scale += (Vec3{pressed, pressed, pressed} - l.scale) * (60 * dt);
            l.flashColor = 0;
        }
    } else {
        l.exitTime += dt;
        if (l.exitTime > 0) {
            // A fixed speed rather than a fixed time: a piece half the theme's size is gone in
            // 0.11 s.
            const float shrink = Theme::GetLetterSize() / kExitShrink * dt;
            for (int c = 0; c < 3; ++c)
                l.scale[c] = std::max(0.0f, l.scale[c] - shrink);
        }
    }
    l.pulse = std::max(0.0f, l.pulse - dt2);
    if (l.shuffleTime < 1)
        FlyShuffle(l, slot, dt);
    else
        l.relPos += (GetSlotRelPos(slot) - l.relPos) * (10 * dt);
    Vec3 at = l.relPos + l.offset;
    layout.TransformPos(at);
    l.transform = layout;
    // Has no tilt yet; PlaceLetter adds tilt and spin in Frame.
    l.transform.SetTranslation(at);
    l.Simulate(dt);
}

// A full turn plus the angle between the two slots, dipping towards the centre half way.
void LetterGrid::FlyShuffle(Letter& l, int slot, float dt) {
    // While the time is negative, t stays 0 and the piece waits on its old slot.
    l.shuffleTime += dt;
    const Vec3 from = GetSlotRelPos(l.fromSlot);
    const Vec3 to = GetSlotRelPos(slot);
    const Vec3 a = from.GetNormalized();
    const Vec3 b = to.GetNormalized();
    // Picks the sign that makes the turn end on the new slot. From the top to the right side the
    // piece turns 360 - 90 = 270 degrees, from the top to the left side 360 + 90 = 450.
    const float sense = a.x * b.y - a.y * b.x > 0 ? -1.0f : 1.0f;
    // Rounding can push the product of two unit vectors just past 1, where acos has no value,
    // hence the clamp.
    const float w = std::acos(std::clamp(VecDot(a, b), -1.0f, 1.0f));
    const float t = std::clamp(l.shuffleTime, 0.0f, 1.0f);
    const float e = Curve_bezierX(t, {0.3f, 0}, {0.6f, 1});
    // Rises from 0 to 1 by half time and falls back, so q takes the radius from full size to a
    // tenth and out again.
    const float g =
        t < 0.5f ? Curve_bezierX(2 * t, {0.5f, 0}, {0.5f, 1}) : 1 - Curve_bezierX(2 * (t - 0.5f), {0.7f, 0}, {0.6f, 1});
    const float q = (1 - g) * 0.9f + 0.1f;
    l.relPos = TurnAboutView(from * q, (sense * w + 2 * QEL::kPi) * e);
    l.spin = l.spinStart * (1 - e);
    if (l.shuffleTime < 1)
        gShuffleEnabled = false;
}

// The translation is set after the rotation, so the letter turns about its own centre and not
// about the wheel's.
void LetterGrid::PlaceLetter(Letter& l, QEL::Transform const& layout) const {
    QEL::Transform t = layout;
    t.RotateZ(l.tilt + l.spin);
    Vec3 rel = l.relPos + l.offset;
    layout.TransformVec(rel);
    t.SetTranslation(layout.GetTranslation() + rel);
    l.transform = t;
}

// The pieces are placed first because the trail nodes read their positions.
void LetterGrid::Frame() {
    const QEL::Transform layout = GetLayout().GetTransform();
    for (Letter* l : m_slots) {
        l->Frame();
        PlaceLetter(*l, layout);
    }
    if (!m_exiting) {
        m_lines.SetActive(true);
        GetSelected(m_selection);
        for (Letter* l : m_selection)
            m_lines.SetNode(l->selIndex, l->transform.GetTranslation(), l->selIndex == 0);
        const int k = m_selection.Count();
        // The finger adds one node after the letters. With nothing selected the nodes are left
        // alone, so a finished trail can play out.
        if (k > 0) {
            m_lines.SetNode(k, m_inputPos, false);
            m_lines.SetNodeCount(k + 1);
        }
    }
    m_lines.Frame();
    m_confetti.Frame();
}

// Returns 1 once every piece is done with its passes, and the confetti is drawn only then, after
// the letters. Each piece must get its call in each pass, so don't leave the loop at the first
// unfinished one.
int LetterGrid::RenderPass(int pass, Renderer& renderer) {
    const float opacity = GetLayout().GetOpacity();
    int done = 1;
    for (Letter& l : m_letters) {
        l.highlighted = l.IsSelected() ? 1 : 0;
        l.opacity = l.appear * m_brightness * opacity;
        done &= l.RenderPass(pass, renderer) != 0 ? 1 : 0;
    }
    if (done)
        m_confetti.Render(renderer);
    return done;
}
