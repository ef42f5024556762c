/*
 * Builds a grid of rotated tiles on opening and staggers them by giving each a negative start
 * clock. Simulate advances the clocks, scales every tile up and then down, and works out from the
 * whole set when the view counts as covered, which way the veil fades and when to close. Open
 * takes the input focus and Close hands it back, so the two belong together.
 */
#include "render/ui/Transition.h"

#include "core/math/Parametric.h"
#include "core/sound/Sound.h"
#include "core/sound/SoundIds.h"
#include "render/device/Graphics.h"
#include "render/device/VertexBuffer.h"
#include "render/model/ImageMakers.h"
#include "render/ui/ViewArea.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr char kTilePicture[] = "transition";
constexpr float kQuarterTurn = 0.7853982f; // the tiles stand on a corner
constexpr float kColumnDelay = 0.1f;       // the wave runs across ...
constexpr float kRowDelay = 0.15f;         // ... and up from the last row
constexpr float kCoverInSeconds = 0.35f;
constexpr float kCoverOutSeconds = 0.2f;
constexpr float kCoveredSoundDelay = 0.1f;
// Extra columns and rows so that the diamonds' corners reach past the view's edges.
constexpr int kSpareLines = 3;

enum TileFrame : int { Plain = 0, Shaded = 1, Dark = 2 };

float Clamp01(float x) {
    return std::clamp(x, 0.0f, 1.0f);
}

} // namespace

void Transition::Open(UIElement* parent) {
    UIElement::Open(parent);
    // Must follow the base Open: the focus is kept at the root, which is found through the parent
    // set there.
    TakeInputFocus(m_savedFocus);
    const float s = kTileStep;
    const Vec2 view = ViewSize();
    // A view 1000 wide gives 1000 / 140.42 = 7.12, cut to 7, plus 3 spare: 10 columns.
    const int columns = static_cast<int>(std::trunc(view.x / s)) + kSpareLines;
    const int rows = static_cast<int>(std::trunc(view.y / (s / 2))) + kSpareLines;
    const AnimationData picture = GetAnimResource(kTilePicture);

    m_tiles.RemoveAll();
    m_front.RemoveAll();
    m_back.RemoveAll();
    for (int i = 0; i < rows; ++i) {
        for (int j = 0; j < columns; ++j) {
            // Odd rows are all shaded; even rows alternate plain and dark, and i / 2 shifts the
            // pattern by one tile from one even row to the next.
            int frame = Shaded;
            if (i % 2 == 0)
                frame = (j + i / 2) % 2 == 0 ? Plain : Dark;
            (frame == Plain ? m_front : m_back).Push(m_tiles.Count());
            // The index listed above is the count before this push, so the two must stay in this
            // order.
            Tile& tile = m_tiles.Push();
            const auto fi = static_cast<float>(i);
            const auto fj = static_cast<float>(j);
            const auto fc = static_cast<float>(columns);
            const auto fr = static_cast<float>(rows);
            QEL::Transform placement;
            placement.RotateZ(kQuarterTurn);
            // Odd rows sit half a step to the left, so their diamonds fill the gaps between those
            // of the even rows.
            placement.SetTranslation(
                Vec3{fj * s - fc * s / 2 - static_cast<float>(i % 2) * s / 2, fi * s / 2 - (fr + 0.5f) * s / 4, 0});
            // With 10 columns and 30 rows the clocks run from -0.005 (first column, last row) to
            // -0.24 (last column, first row).
            tile.clock = -kColumnDelay * fj / fc - kRowDelay * (fr - fi) / fr;
            tile.sprite.SetVertexBuffer(VB::pGameVB);
            tile.sprite.SetAnimation(picture);
            tile.sprite.SetShader(Shader::Texture);
            tile.sprite.SetOrigin(Vec2{0.5f, 0.5f});
            tile.sprite.SetFrame(frame);
            tile.sprite.SetScale(Vec2{0, 0});
            tile.sprite.SetTransform(placement);
        }
    }
    m_cover.Init(VB::pGameVB, Shader::Colour);
    m_time = 0;
    m_coverOpacity = 0;
    m_covered = false;
    Sound::PostEvent(Sfx::TransitionStart);
}

void Transition::Close() {
    // If the saved element has left the tree, the focus is cleared and input goes to the root.
    RestoreInputFocus(m_savedFocus);
    UIElement::Close();
}

void Transition::Simulate(float dt) {
    m_time += dt;
    bool allIn = true;
    bool allOut = true;
    bool anyOut = false;
    for (Tile& tile : m_tiles) {
        tile.clock += dt;
        const float t = tile.clock;
        bool in = false;
        bool out = false;
        // A tile still waiting is neither in nor out, so it holds back both the covered signal and
        // the close.
        if (t > 0) {
            float scale = Curve_bezierX(Clamp01(t / kGrowSeconds), Vec2{0.5f, 1.5f}, Vec2{0.5f, 1});
            in = t >= kGrowSeconds;
            const float u = t - kGrowSeconds;
            if (u > 0) {
                scale = Curve_bezierX(1 - Clamp01(u / kShrinkSeconds), Vec2{0.5f, 1.8f}, Vec2{0.5f, 1});
                out = u >= kShrinkSeconds;
            }
            tile.sprite.SetScale(Vec2{scale, scale});
        }
        allIn = allIn && in;
        allOut = allOut && out;
        anyOut = anyOut || out;
    }
    // The wave spreads over less than 0.25 seconds and shrinking takes 0.44, so in small steps the
    // last tile is fully in before the first is gone.
    if (allIn && !m_covered) {
        m_covered = true;
        Sound::QueueEvent(Sfx::TransitionCovered, Sound::kGlobalObject, kCoveredSoundDelay);
    }
    // The veil rises until the first tile is gone, about a second after opening, then fades within
    // 0.2 seconds.
    m_coverOpacity = Clamp01(anyOut ? m_coverOpacity - dt / kCoverOutSeconds : m_coverOpacity + dt / kCoverInSeconds);
    if (allOut)
        Close();
}

void Transition::Render(Renderer& renderer) {
    m_cover.Render(renderer, Vec3{}, m_coverOpacity * Veil::kTransitionShade);
    // Both lists are drawn from the end, so within a list lower indices come later.
    for (int i = m_back.Count() - 1; i >= 0; --i)
        m_tiles[m_back[i]].sprite.Render(renderer);
    for (int i = m_front.Count() - 1; i >= 0; --i)
        m_tiles[m_front[i]].sprite.Render(renderer);
}
