/*
 * Shows a ring of pips that swell and shrink in a travelling wave. Initialize stores the buffer
 * and picture that AddPip gives to new pips, so it comes before either start method. These rebuild
 * the ring and reset the clock, Simulate runs the clock, and Frame derives scale and place from
 * it. The start methods set no positions, so Frame has to run before the first Render.
 */
#include "render/effects/LoadingIcon.h"

#include "render/device/Graphics.h"
#include "render/model/ImageMakers.h"

#include <cmath>
#include <numbers>

namespace {

constexpr int kReservedPips = 16;
constexpr float kPipOpacity = 0.85f;
constexpr float kRingPipSize = 0.8f;                        // of the radius
constexpr float kColouredPipSize = 2.0f;                    // of the radius
constexpr float kRingStart = std::numbers::pi_v<float> / 8; // the first pip sits a little below the right
constexpr unsigned kWhite = 0xffffffff;
constexpr unsigned kPipColours[LoadingIcon::kColouredPips] = {0xFFFF3CA2, 0xFFFCDF0D, 0xFF43A0FF, 0xFFBD2FF3};

} // namespace

void LoadingIcon::Initialize(VertexBuffer* vb) {
    m_vb = vb;
    m_total = 0;
    m_pip = GetAnimResource("loading_pip");
    m_pips.RemoveAll();
    m_pips.EnsureCapacity(kReservedPips);
}

void LoadingIcon::Begin(float radius) {
    m_pips.RemoveAll();
    m_radius = radius;
    m_total = 0;
}

Sprite& LoadingIcon::AddPip(int shader, unsigned argb, float size) {
    m_pips.Push(Sprite());
    // Taken after the push, which may move the list's storage; a later push can make the returned
    // reference stale in the same way.
    Sprite& pip = m_pips[m_pips.Count() - 1];
    pip.SetVertexBuffer(m_vb);
    pip.SetAnimation(m_pip);
    pip.SetShader(shader);
    pip.SetColor(argb);
    pip.SetOrigin({0.5f, 0.5f});
    pip.SetSize({size, size});
    return pip;
}

void LoadingIcon::Start(float radius) {
    Begin(radius);
    for (int i = 0; i < kRingPips; ++i)
        AddPip(Shader::Texture, kWhite, kRingPipSize * radius);
    SetActive(true);
}

void LoadingIcon::StartGameCenter(float radius) {
    Begin(radius);
    for (unsigned colour : kPipColours)
        AddPip(Shader::ColourMask, colour, kColouredPipSize * radius);
    SetActive(true);
}

void LoadingIcon::Simulate(float dt) {
    if (IsActive())
        m_total += dt;
}

void LoadingIcon::Frame() {
    if (!IsActive())
        return;
    constexpr float kPi = std::numbers::pi_v<float>;
    // An empty ring gives 0 here, but the loop that divides by it then does not run.
    const auto n = static_cast<float>(m_pips.Count());
    for (int i = 0; i < m_pips.Count(); ++i) {
        const auto at = static_cast<float>(i);
        // The clock term repeats every 4 seconds. Around the ring the phase covers just under half
        // a turn: at time 0 the first pip has a wave of 1 and full scale, one halfway round has 0
        // and a scale of 0.75.
        const float wave = std::cos(at * kPi / n + m_total * kPi / 2);
        const float s = 1 - (0.5f - wave / 2) / 2; // 0.5 .. 1
        const float angle = 2 * kPi * at / n - kRingStart;
        Sprite& pip = m_pips[i];
        pip.SetOpacity(kPipOpacity);
        pip.SetScale({s, s});
        // Placed anew each frame from the centre and radius, so the ring follows a centre that
        // moves.
        pip.SetPos(m_centre + Vec3{m_radius * std::cos(angle), -m_radius * std::sin(angle), 0});
    }
}

void LoadingIcon::Render(Renderer& renderer) {
    if (!IsActive())
        return;
    for (Sprite& pip : m_pips)
        pip.Render(renderer);
}
