/*
 * Builds and plays the celebration scene: a small tree of images, each with its own timed tracks,
 * and confetti when a pack is completed. Initialize builds everything and has to come before Open;
 * Simulate then only advances clocks and confetti, and Render turns the clocks into positions,
 * scales, opacities and angles just before drawing. Exit swaps the tracks of the base image, from
 * which the others hang, and Simulate closes the scene once those have ended.
 */
#include "game/puzzle/Victory.h"

#include "core/math/Scalar.h"
#include "core/system/FrameTime.h"
#include "core/system/RNG.h"
#include "core/text/Format.h"
#include "render/device/Graphics.h"
#include "render/device/VertexBuffer.h"
#include "render/model/ImageMakers.h"
#include "render/ui/UIPlace.h"
#include "render/ui/ViewArea.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr Vec2 kSceneSize{512, 512};
// Initialize adds five images and a completed pack three more, so eight fit with room to spare.
// Raise this before adding more than sixteen.
constexpr int kReservedTrinkets = 16;
constexpr float kExitRise = -400;
constexpr float kExitTime = 0.2f;
// The base must stay the first image added: the others name it as parent by this index, and Exit
// animates it.
constexpr int kBase = 0;

float Squared(float x) {
    return x * x;
}

Parametric Spring(float stiffness, float damping) {
    Parametric p;
    p.InitDiffAccel(stiffness, 0, damping, kSimulationStep);
    return p;
}

// The track ends at zero offset, so an image's layout position is where it comes to rest and
// `from` is only its displaced start. y runs down: {0, -300, 0} drops in from 300 units above.
ParamAnim Track(Vec3 const& from, float start, float end, Parametric const& curve) {
    ParamAnim a(from, Vec3{}, start, end);
    a.curve = curve;
    return a;
}

ParamAnim FadeIn(float start, float end) {
    return ParamAnim(0.0f, 1.0f, start, end);
}

float Rand(float a, float b) {
    return gRngFast.GenerateF32(a, b);
}

float RandSign() {
    return gRngFast.GenerateU32(0, 1) == 0 ? -1.0f : 1.0f;
}

Vec3 RandAngle() {
    return Vec3{Rand(-1, 1), Rand(-1, 1), Rand(-1, 1)} * QEL::kPi;
}

} // namespace

// The scene's end is judged by the latest of the four tracks, so one long track is enough to hold
// it open.
float Victory::Trinket::EndTime() const {
    return std::max({offset.end, scale.end, rotation.end, opacity.end});
}

// `parent` is the index of an image added earlier, or negative for the scene itself. The image is
// also put last in the drawing order, which places it in front of those before it. The returned
// reference holds only while the array does not move.
Victory::Trinket& Victory::AddTrinket(char const* image, int shader, int parent) {
    Trinket& t = m_trinkets.Push();
    t.SetVertexBuffer(VB::pGameVB);
    t.SetAnimation(GetAnimResource(image));
    t.SetShader(shader);
    const AnimationData& anim = t.GetAnimation();
    Shape(t, Anchor::Centre, {float(anim.width), float(anim.height)});
    t.layout.parent = parent < 0 ? &GetLayout() : &m_trinkets[parent].layout;
    m_order.Push(m_trinkets.Count() - 1);
    return t;
}

void Victory::Initialize(Vec3 const& pos, bool packComplete) {
    Layout& scene = GetLayout();
    scene.origin = Anchor::Centre;
    scene.size = kSceneSize;
    scene.transform = QEL::Transform();
    scene.transform.SetTranslation(pos);
    m_drop = Spring(24, 5);

    m_trinkets.RemoveAll();
    m_order.RemoveAll();
    m_trinkets.EnsureCapacity(kReservedTrinkets); // parents are found by address: the array must not move

    // Even with Shader::None the base is needed: it is the parent through which the other images
    // are placed.
    Trinket& base = AddTrinket("victory-trinketbase", packComplete ? Shader::Texture : Shader::None, -1);
    base.layout.SetPos({-26, 0, 0}, Anchor::Centre);
    base.offset = Track({0, -300, 0}, 0, 1, m_drop);
    base.opacity = FadeIn(0, 0.2f);

    Trinket& cloud = AddTrinket("victory-trinketcloud", Shader::Texture, kBase);
    cloud.layout.SetPos({-16, -70, 0}, Anchor::Centre);
    cloud.offset = Track({0, -200, 0}, 0.1f, 1.15f, m_drop);
    cloud.opacity = FadeIn(0.1f, 0.45f);

    // Parent 1 is the cloud, by its place in the adding order, so the label's position and drop
    // are relative to the cloud; an image inserted before the cloud would break this.
    Trinket& label = AddTrinket(packComplete ? "victory-chapter" : "victory-level", Shader::Texture, 1);
    label.layout.SetPos({36, 0, 0}, Anchor::Centre);
    label.offset = Track({0, -100, 0}, 0.2f, 1.3f, m_drop);
    label.opacity = FadeIn(0.2f, 0.5f);

    Trinket& banner = AddTrinket("victory-trinketbanner", Shader::Texture, kBase);
    banner.layout.SetPos({24, 64, 0}, Anchor::Centre);
    banner.offset = Track({0, 100, 0}, 0.25f, 1, m_drop);
    banner.opacity = FadeIn(0.25f, 0.5f);
    // The banner starts narrow and tall and springs to its true size, long after its drop has
    // ended at 1 s.
    banner.scale = ParamAnim(Vec3{0.75f, 1.25f, 0}, Vec3{1, 1, 1}, 0.25f, 2.5f);
    banner.scale.curve = Spring(5, 1.5f);

    Trinket& complete = AddTrinket("victory-complete", Shader::Texture, kBase);
    complete.layout.origin = {0.45f, 0.5f};
    complete.layout.SetPos({24, 64, 0}, Anchor::Centre);
    complete.offset = Track({0, 120, 0}, 0.35f, 1.5f, m_drop);
    complete.opacity = FadeIn(0.35f, 0.5f);
    complete.rotation = ParamAnim(0.21991149f, 0.0f, 0.35f, 1.5f); // 0.07 pi
    complete.rotation.curve = Spring(3, 2);

    // Emptying the pool drops pieces left from an earlier scene. Only a completed pack fills it
    // again; otherwise Rain finds no piece to start.
    m_confetti.RemoveAll();
    m_confettiFrames = 0;
    if (packComplete) {
        BuildChapterTrinkets();
        StartBurst(pos);
    }
    m_state = Closed;
    m_total = 0;
    m_rain = 0;
}

void Victory::BuildChapterTrinkets() {
    Trinket& crown = AddTrinket("victory-trinketcrown", Shader::Texture, kBase);
    crown.layout.origin = {0.62983423f, 0.773842f};
    crown.layout.SetPos({-92, -200, 0}, Anchor::Centre);
    // With the curve below, the crown first touches its resting place at 0.65 s, is back up 25
    // units at 0.9 s, touches again at 1.15 s and settles at 1.4 s.
    crown.offset = ParamAnim(Vec3{0, -100, 0}, Vec3{}, 0.4f, 1.4f);
    // Falls and bounces twice before it settles.
    crown.offset.curve.InitFunc([](float x) { return 1 - Squared(1 - x) * std::abs(std::cos(2 * QEL::kPi * x)); },
                                kSimulationStep);
    crown.opacity = FadeIn(0.4f, 0.55f);
    crown.rotation = ParamAnim(QEL::kPi / 20, 0.0f, 0.4f, 1.75f);
    crown.rotation.curve = Spring(6, 3);

    // The star and the hand are drawn first, behind the rest.
    Trinket& star = AddTrinket("victory-trinketstar", Shader::Texture, kBase);
    star.layout.SetPos({78, -240, 0}, Anchor::Centre);
    star.offset = Track({0, 100, 0}, 0.3f, 2, Spring(4, 2));
    star.opacity = FadeIn(0.3f, 0.4f);
    star.rotation = ParamAnim(-1.2f * QEL::kPi, 0.0f, 0.3f, 30); // keeps turning slowly

    Trinket& hand = AddTrinket("victory-trinkethand", Shader::Texture, kBase);
    const AnimationData& handImage = hand.GetAnimation();
    // Makes pixel (71, 141) of the picture its origin, as a fraction of the size. An image without
    // a size keeps the default origin, which avoids dividing by zero.
    if (handImage.width > 0 && handImage.height > 0)
        hand.layout.origin = {142.0f / float(handImage.width) / 2, 282.0f / float(handImage.height) / 2};
    hand.layout.SetPos({210, -181, 0}, Anchor::Centre);
    hand.opacity = FadeIn(0.4f, 0.5f);
    hand.rotation = ParamAnim(-0.4f * QEL::kPi, 0.0f, 0.4f, 2);
    hand.rotation.curve = Spring(4, 2);

    // Relies on the star and the hand being the last two added, and reads both indices before
    // removing them. The order 0 to 7 becomes 7, 6, 0, 1, 2, 3, 4, 5: the hand is drawn first,
    // then the star.
    const int handIndex = m_order.Last();
    const int starIndex = m_order[m_order.Count() - 2];
    m_order.Remove(m_order.Count() - 1);
    m_order.Remove(m_order.Count() - 1);
    m_order.Insert(0, starIndex);
    m_order.Insert(0, handIndex);
}

void Victory::StartBurst(Vec3 const& pos) {
    m_confetti.Push(kConfettiPool);
    const AnimationData glint = GetAnimResource("sparkles").GetFrameAnim(2);
    const AnimationData paper = GetAnimResource("confetti");
    for (int i = 0; i < m_confetti.GetCount(); ++i) {
        Confetti& piece = m_confetti.GetItem(i);
        piece.Initialize(VB::pGameVB, glint);
        piece.SetShader(Shader::TintTwoSided);
        piece.SetAnimation(paper);
    }
    // At least 1, because the random frame pick below subtracts one and converts to unsigned: 0
    // frames would wrap to a huge index.
    m_confettiFrames = std::max(paper.frames, 1);
    const float n = kConfettiPool;
    for (int i = 0; i < kConfettiBurst; ++i) {
        Confetti& piece = m_confetti.GetItem(i);
        const float share = float(i) / n;
        const float life = 2.5f - share * 0.75f + Rand(0, 0.5f);
        piece.SetSortKey(Rand(0, 1));
        piece.Start(life, 0.25f + share * 0.35f);
        piece.ClearControls();
        piece.AddFade(0, 1);
        // Control times are fractions of the life: for a life of 2.5 s this is 0.92, so the fade
        // takes the last 0.2 s. The scale key at 0.2 / life likewise makes each piece grow in over
        // 0.2 s.
        piece.AddFade((life - 0.2f) / life, 1);
        piece.AddFade(1, 0);
        const float v = Rand(0.3f, 0.5f);
        piece.AddScale(0, {0, 0, 0});
        piece.AddScale(0.2f / life, {v, v, v});
        piece.AddScale(1, {v, v, v});
        piece.AddColor(0, int(HSVtoRGB(Rand(0, 360), 0.85f, 0.7f) & 0xFFFFFF));
        // Pieces start at random from one of two points, 128 units either side of the centre; most
        // are thrown upwards and then pulled down by the acceleration.
        piece.position = pos + Vec3{128 * RandSign(), -96, 0};
        piece.velocity = {Rand(-500, 500), Rand(-900, 200), Rand(-200, 0)};
        piece.acceleration = {0, 400, 0};
        piece.drag = Rand(1.5f, 4);
        piece.angle = RandAngle();
        Vec3 spin;
        // Dividing by the life makes the spin independent of it: before Sway's damping, a piece
        // turns between 1.25 and 5 times about each axis, in either direction.
        for (int axis = 0; axis < 3; ++axis)
            spin[axis] = RandSign() * Rand(0.25f, 1) * 10 * QEL::kPi / life;
        piece.angularVelocity = spin;
        piece.frame = float(gRngFast.GenerateU32(0, uint32_t(m_confettiFrames - 1)));
    }
}

// Showing the scene again needs Initialize first, since Exit has replaced the base's entrance
// tracks and Open does not restore them.
void Victory::Open(UIElement* parent) {
    UIElement::Open(parent);
    m_state = Showing;
    m_total = 0;
}

void Victory::Close() {
    UIElement::Close();
    m_state = Closed;
}

// Ignored unless the scene is showing, so a second call cannot restart the departure.
void Victory::Exit(float delay) {
    if (m_state != Showing || m_trinkets.IsEmpty())
        return;
    m_state = Exiting;
    m_total = 0;
    Trinket& base = m_trinkets[kBase];
    // All four tracks are replaced because EndTime takes the latest: an entrance track left in
    // place could hold back the close.
    base.offset = ParamAnim(Vec3{}, Vec3{0, kExitRise, 0}, 0, kExitTime);
    base.offset.curve.InitFunc([](float x) { return x * x; }, kSimulationStep);
    base.opacity = ParamAnim(1.0f, 0.0f, 0, kExitTime);
    base.scale = ParamAnim(Vec3{1, 1, 1}, Vec3{1, 1, 1}, 0, 0);
    base.rotation = ParamAnim();
    // Negative time serves as the delay: Exit(0.5) closes the scene about 0.7 s later.
    base.timer = -delay;
}

int Victory::ProcessMessage(InputMessage const& /*msg*/) {
    return 0;
}

void Victory::Simulate(float dt) {
    m_total += dt;
    for (Trinket& t : m_trinkets)
        t.timer += dt;
    // Only the base's clock decides, whatever the other images are still playing. Returning here
    // keeps the closed scene from starting more confetti.
    if (m_state == Exiting && !m_trinkets.IsEmpty() && m_trinkets[kBase].timer > m_trinkets[kBase].EndTime()) {
        Close();
        return;
    }
    Rain(dt);
    m_confetti.Simulate(dt);
    Sway(dt);
}

void Victory::Rain(float dt) {
    m_rain += dt;
    // Only whole pieces are started and the unused time is kept for the next step: at a rate of
    // 100, 0.025 s would give 2 pieces and leave 0.005 s.
    const int n = int(m_rain * kRainPerSecond);
    m_rain -= float(n) / kRainPerSecond;
    for (int i = 0; i < n; ++i) {
        Confetti* piece = m_confetti.GetInactive();
        // With no free piece the rest of this step's share is dropped, not owed, so no sudden
        // shower follows when pieces free up.
        if (!piece)
            return;
        const float life = Rand(3, 5);
        piece->SetSortKey(Rand(0, 1));
        piece->Start(life, dt * float(i) / float(m_confetti.GetCount()));
        // Pieces are reused, so the keys of the previous life must go before new ones are added.
        piece->ClearControls();
        piece->AddFade(0, 1);
        piece->AddFade((life - 0.2f) / life, 1);
        piece->AddFade(1, 0);
        const float d = Rand(0.3f, 0.5f);
        piece->AddScale(0, {0, 0, 0});
        piece->AddScale(0.2f / life, {d, d, d});
        piece->AddScale(1, {d, d, d});
        piece->AddColor(0, int(HSVtoRGB(Rand(0, 360), 0.85f, 0.7f) & 0xFFFFFF));
        // Starts 32 units above the top edge, anywhere across the view's width, and falls from
        // rest.
        piece->position = {Rand(gMinPos.x, gMaxPos.x), gMinPos.y - 32, 0};
        piece->velocity = {};
        piece->acceleration = {0, 400, 0};
        piece->drag = Rand(1.5f, 3);
        piece->angle = RandAngle();
        Vec3 spin;
        for (int axis = 0; axis < 3; ++axis)
            spin[axis] = RandSign() * Rand(0.25f, 1) * 10 * QEL::kPi / life;
        piece->angularVelocity = spin;
        piece->frame = float(gRngFast.GenerateU32(0, uint32_t(std::max(m_confettiFrames, 1) - 1)));
    }
}

void Victory::Sway(float dt) {
    for (int i = 0; i < m_confetti.GetCount(); ++i) {
        Confetti& piece = m_confetti.GetItem(i);
        // The random sort key doubles as the piece's own phase and wavelength, so neighbours do
        // not swing together. A key of 0 repeats every 200 units of height, a key of 1 every 400.
        const float k = piece.GetSortKey();
        const float w = std::sin(2 * QEL::kPi * k + piece.position.y / (100 + 100 * k) * QEL::kPi);
        piece.position.x += 100 * w * dt;
        piece.position.y += 50 * w * dt;
        // Takes off about a tenth of the spin per second.
        piece.angularVelocity -= piece.angularVelocity * (0.1f * dt);
    }
}

void Victory::Frame() {
    m_confetti.Frame();
}

void Victory::Render(Renderer& renderer) {
    // Every layout is updated before anything is drawn: the star and the hand are drawn before the
    // base, their parent, and would otherwise use its previous position.
    for (Trinket& t : m_trinkets) {
        t.layout.offset = t.offset.Interpolate<Vec3>(t.timer);
        t.layout.scale = t.scale.Interpolate<Vec3>(t.timer);
        t.layout.opacity = t.opacity.Interpolate<float>(t.timer);
        // Starting from the identity keeps the absolute angle from adding up frame after frame.
        t.baseTransform = QEL::Transform();
        t.baseTransform.RotateZ(t.rotation.Interpolate<float>(t.timer));
    }
    for (int index : m_order)
        m_trinkets[index].Render(renderer);
    m_confetti.Render(renderer);
}
