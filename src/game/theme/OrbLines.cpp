/*
 * Keeps two parallel lists, where each corner is now and where it is heading, and turns them into
 * a textured ribbon with two caps. SetNode and SetNodeCount edit the lists, Simulate eases the
 * corners and times the leaving, and Frame rebuilds the sampled curve that Render draws. Render
 * reads the samples and not the corners, so Frame has to run after Simulate for a movement to
 * show. Exit starts a hold and then a fade, at whose end the line clears and deactivates itself.
 */
#include "game/theme/OrbLines.h"

#include "game/theme/Theme.h"
#include "render/device/Graphics.h"

#include <algorithm>

namespace {

constexpr float kTextureStep = 0.0069754464f; // the line picture repeats every 143.36 units along the line
constexpr int kAcross = 2;                    // vertices across the ribbon

} // namespace

void OrbLines::Initialize() {
    Clear();
    m_nodes.EnsureCapacity(kReservedNodes);
    m_targets.EnsureCapacity(kReservedNodes);
    m_samples.EnsureCapacity(kReservedSamples);
    m_ribbon.SetVertexBuffer(VB::pGameVB);
    m_ribbon.SetShader(Shader::Texture);
    for (Sprite* cap : {&m_startCap, &m_endCap}) {
        cap->SetVertexBuffer(VB::pGameVB);
        cap->SetShader(Shader::Texture);
    }
    m_startCap.SetOrigin({1, 0.5f});
    m_endCap.SetOrigin({0, 0.5f});
    m_state = Drawing;
    m_timer = 0;
    m_opacity = 1;
    m_style = Swiping;
    m_fade = 1;
    m_exiting = false;
}

void OrbLines::SetNode(int i, const Vec3& pos, bool snap) {
    if (i < 0 || i > m_nodes.Count())
        return;
    // Both lists grow together, so that an index valid in one is valid in the other. An index
    // beyond the count was refused above, so corners are appended without gaps.
    if (i == m_nodes.Count()) {
        m_nodes.Push(Node{});
        m_targets.Push(Vec3{});
    }
    m_targets[i] = pos;
    if (snap)
        m_nodes[i].position = pos;
}

void OrbLines::SetNodeCount(int n) {
    if (n <= 0)
        return;
    m_exiting = false;
    m_style = Swiping;
    if (m_nodes.Count() > n) {
        m_nodes.Remove(n, m_nodes.Count() - n);
        m_targets.Remove(n, m_targets.Count() - n);
    }
    // A line still in its hold is in Drawing already, and clearing the flag was enough. One that
    // is fading goes back to Drawing, where the next step of Simulate restores the full fade
    // value.
    if (m_state != Drawing) {
        m_state = Drawing;
        m_timer = 0;
    }
}

void OrbLines::Clear() {
    m_nodes.RemoveAll();
    m_targets.RemoveAll();
    m_samples.RemoveAll();
}

void OrbLines::Exit(Type style) {
    if (m_state != Drawing || m_exiting)
        return;
    m_exiting = true;
    // The timer has been running since drawing began, so it restarts here to measure the hold.
    m_timer = 0;
    m_style = style;
    m_hold = kHold;
}

void OrbLines::Simulate(float dt) {
    if (!IsActive() || m_nodes.Count() < 2)
        return;
    m_timer += dt;
    if (m_state == Drawing) {
        m_fade = 1;
        if (m_exiting && m_timer > m_hold) {
            m_state = Fading;
            m_timer = 0;
        }
    }
    if (m_state == Fading && m_timer > 0) {
        // Halfway through the fade, at 0.175 s, this gives 1 - 0.5 = 0.5. The step that enters
        // Fading leaves the timer at 0 and skips this, so the fade starts a step later.
        m_fade = 1 - std::clamp(m_timer / kFadeTime, 0.0f, 1.0f);
        if (m_timer > kFadeTime) {
            Clear();
            SetActive(false);
        }
    }
    // Each step covers a share of what remains: at 60 steps a second the share is 12 / 60 = 0.2,
    // so a corner 100 units away moves 20, then 16. After the Clear above the loop has nothing to
    // do.
    for (int i = 0; i < m_nodes.Count(); ++i)
        m_nodes[i].position += (m_targets[i] - m_nodes[i].position) * (kEasing * dt);
}

void OrbLines::Frame() {
    m_samples.RemoveAll();
    SampleLinePath(m_nodes, m_samples);
}

void OrbLines::PlaceCap(Sprite& cap, const Vec3& at, const Vec3& direction, int frame, float opacity) {
    // The cap pictures lie along the x axis, the start cap behind its anchor and the end cap ahead of it: turned
    // to the line's direction on the screen (y downward), they round off its ends.
    QEL::Transform placement;
    placement.RotateZ(VecAngle(direction.x, -direction.y));
    placement.SetTranslation(at);
    cap.SetAnimation(Theme::GetAnim(Theme::Pic::LineCap));
    cap.SetTransform(placement);
    cap.SetScale({kCapScale, kCapScale});
    cap.SetFrame(frame);
    cap.SetOpacity(opacity);
}

void OrbLines::Render(Renderer& renderer) {
    const int n = m_samples.Count();
    if (!IsActive() || n < 2)
        return;
    m_ribbon.ClearNodes();
    float along = 0;
    Vec3 first;
    Vec3 last;
    for (int i = 0; i < n; ++i) {
        // The last sample has no successor and takes the direction of the stretch that leads to
        // it. The check for two samples at the top makes i - 1 valid there.
        Vec3 d = i + 1 < n ? m_samples[i + 1] - m_samples[i] : m_samples[i] - m_samples[i - 1];
        d.Normalize();
        if (i == 0)
            first = d;
        last = d;
        if (i > 0)
            along += VecLength(m_samples[i] - m_samples[i - 1]);
        // The edge on the left of the way the line runs comes first, so that its triangles face the camera.
        const Vec3 side{d.y, -d.x, 0};
        // The picture follows the length travelled and not the sample's index, so uneven spacing
        // does not stretch it: 71.68 units along gives u = 0.5.
        const float u = along * kTextureStep;
        m_ribbon.AddNode(m_samples[i] + side * kHalfWidth, m_samples[i] - side * kHalfWidth, {u, 0}, {u, 1}, kAcross);
    }
    const float opacity = m_opacity * m_fade;
    // Each style has a pair of cap frames, start before end: Accepted (1) takes 2 and 3, Rejected
    // (3) takes 6 and 7.
    PlaceCap(m_startCap, m_samples[0], first, 2 * m_style, opacity);
    m_ribbon.SetAnimation(Theme::GetAnim(Theme::Pic::Line));
    m_ribbon.SetFrame(m_style);
    m_ribbon.SetOpacity(opacity);
    PlaceCap(m_endCap, m_samples[n - 1], last, 2 * m_style + 1, opacity);
    m_startCap.Render(renderer);
    m_ribbon.Render(renderer);
    m_endCap.Render(renderer);
}
