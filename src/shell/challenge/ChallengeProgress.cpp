/*
 * Draws the box of one day and animates the lighting of its next pip. The frames of the pip
 * pictures hold the day's count: the crowns' strength, the solved text and the search for the next
 * pip all read them. Initialize must come first, since it darkens the pips; Open then makes the
 * box ready for AddPipEffect, and Simulate carries the pending pip to lit and, for some pips, on
 * to the big crown. These states share one clock, while a second drives the flash and the date's
 * pop.
 */
#include "shell/challenge/ChallengeProgress.h"

#include "core/math/Scalar.h"
#include "render/device/Graphics.h"
#include "render/device/VertexBuffer.h"
#include "render/draw/Renderer.h"
#include "render/model/ImageMakers.h"
#include "render/ui/Fonts.h"
#include "render/ui/Palette.h"
#include "render/ui/UIPlace.h"
#include "shell/kit/ScreenParts.h"

#include <cmath>

namespace {

const Vec2 kBoxSize{460, 150};
const Vec2 kBoxCorner{27, 27};
constexpr float kBoxBorder = 2;
constexpr float kPipDelay = 0.65f;
// The pips sit in the lower half of the box, under the date and the count, with their crowns between.
constexpr float kPipDrop = 35;
constexpr float kCrownSeconds = 2;
constexpr float kFlashSeconds = 1;
constexpr float kDatePopSeconds = 0.35f;
constexpr float kUnearnedCrown = 0.5f;
constexpr int kCrownRounds[] = {0, 2, 4}; // pips that earn a crown when they light

// The easing of the crown's spring: pushed three times through s(u) = 1 - acos(2u - 1) / pi.
float Spring(float t) {
    // Keeps 0, 0.5 and 1 where they are, steep at the ends and flat in the middle, more so with
    // each pass: 0.25 becomes about 0.33, 0.39, then 0.43. The input must lie in 0..1, or acos
    // gives NaN.
    float u = t;
    for (int i = 0; i < 3; ++i)
        u = 1 - std::acos(2 * u - 1) / QEL::kPi;
    return u;
}

// Packs an opaque grey. `level` must stay in 0..1, as more would spill into the neighbouring
// colour byte; 0.5 gives 0xff7f7f7f.
unsigned Grey(float level) {
    const auto g = static_cast<unsigned>(255 * level);
    return 0xff000000u | g << 16 | g << 8 | g;
}

} // namespace

void ChallengeProgress::Initialize() {
    Layout& self = GetLayout();
    self.size = kBoxSize;
    self.origin = Anchor::Centre;
    m_box.Initialize(VB::pGameVB, GetAnimResource("ui_dailyprogressbox"), kBoxCorner, kBoxBorder);
    m_box.SetShader(Shader::TextureAddColour);
    m_box.SetColor(0xff000000);
    Shape(m_box, Anchor::Centre, kBoxSize);
    Place(m_box, Anchor::Centre, self, Anchor::Centre);

    InitText(m_date, Fonts::Medium, TextFormat::Centre | TextFormat::Top, L"", Palette::White, {kBoxSize.x, 40},
             Anchor::Top);
    Place(m_date, Anchor::Top, self, Anchor::Top, {0, 10});
    InitText(m_solved, Fonts::Small, TextFormat::Centre | TextFormat::Bottom, L"", Palette::White, {kBoxSize.x, 40},
             Anchor::Bottom);
    m_solved.GetLayout().scale = {0.65f, 0.65f, 1};
    Place(m_solved, Anchor::Bottom, self, Anchor::Centre, {0, -2});

    InitSprite(m_crown, "ui_bigcrowns", Shader::TextureAddColour, Anchor::Centre);
    m_crown.Bit().SetColor(0xff000000);
    m_crown.GetLayout().parent = &self;
    m_crown.GetLayout().opacity = 0;

    m_pips.RemoveAll();
    m_pips.EnsureCapacity(kPips); // the crowns hang on the pips
    const float pipWidth = FrameSize("ui_dailycomplete").x;
    for (int i = 0; i < kPips; ++i) {
        UIBit<Sprite>& pip = m_pips.Push();
        InitSprite(pip, "ui_dailycomplete", Shader::Texture, Anchor::Centre);
        Place(pip, Anchor::Centre, self, Anchor::Centre, {static_cast<float>(i - 2) * pipWidth, kPipDrop});
    }
    m_crowns.RemoveAll();
    for (int k = 0; k < 3; ++k) {
        UIBit<Sprite>& crown = m_crowns.Push();
        InitSprite(crown, "ui_smallcrowns", Shader::Texture, Anchor::TopLeft);
        crown.Bit().SetFrame(k);
        Place(crown, Anchor::TopLeft, m_pips[k], Anchor::Top);
        crown.GetLayout().opacity = kUnearnedCrown;
    }
    m_sparkles.Initialize(VB::pGameVB);
    m_state = kClosed;
    m_clock = 0;
    // Past the end of both the flash and the date's pop, so neither plays until AddSelectEffect
    // sets the clock to 0.
    m_selectClock = 10;
    // No count is -1, so the first Render writes the solved text.
    m_shownSolved = -1;
}

void ChallengeProgress::Open(UIElement* parent) {
    UIElement::Open(parent);
    m_state = kIdle;
    m_clock = 0;
}

void ChallengeProgress::Close() {
    UIElement::Close();
}

void ChallengeProgress::SetPipCount(int n) {
    for (int i = 0; i < m_pips.Count(); ++i)
        m_pips[i].Bit().SetFrame(i < n ? 1 : 0);
}

int ChallengeProgress::GetPipCount() const {
    int lit = 0;
    for (UIBit<Sprite> const& pip : m_pips)
        lit += pip.GetFrame() == 1 ? 1 : 0;
    return lit;
}

void ChallengeProgress::SetDate(CString<wchar_t> const& date) {
    m_date.SetText(date);
}

int ChallengeProgress::FirstUnlit() const {
    for (int i = 0; i < m_pips.Count(); ++i)
        if (m_pips[i].GetFrame() == 0)
            return i;
    return -1;
}

// Starts the sparkles at once but leaves the pip dark until the clock, set below zero here, has
// climbed past it in Simulate. Outside the idle state, or with every pip lit, the call does
// nothing.
void ChallengeProgress::AddPipEffect() {
    if (m_state != kIdle)
        return;
    const int pip = FirstUnlit();
    if (pip < 0)
        return;
    AddPipBurst(m_pips[pip].GetLayout().GetPos(Anchor::Centre), 0);
    m_state = kPipPending;
    m_clock = -kPipDelay;
}

void ChallengeProgress::Simulate(float dt) {
    m_clock += dt;
    m_selectClock += dt;
    if (m_state == kPipPending && m_clock > 0) {
        // Looked up again, because SetPipCount may have changed the frames during the wait.
        const int pip = FirstUnlit();
        m_state = kIdle;
        if (pip >= 0) {
            m_pips[pip].Bit().SetFrame(1);
            // Pips 0, 2 and 4 show crown frames 0, 1 and 2; the others leave the state idle.
            for (int k = 0; k < 3; ++k) {
                if (kCrownRounds[k] != pip)
                    continue;
                m_crown.Bit().SetFrame(k);
                Layout const& p = m_pips[pip].GetLayout();
                m_crown.GetLayout().SetPos(p.GetPos({0.75f, 1}) + Vec3{0, 12, 0}, Anchor::Centre);
                m_state = kCrownShowing;
                m_clock = 0;
            }
        }
    } else if (m_state == kCrownShowing && m_clock > 0) {
        const float t = Clamp01(m_clock / kCrownSeconds);
        const float u = Spring(t);
        // Grows from 0.2 to full size and shrinks back, staying large for most of the time because
        // the spring lingers near 0.5: after 0.5 s, t is 0.25, u about 0.43 and f about 0.98.
        const float f = 0.2f + 0.8f * std::sin(u * QEL::kPi);
        // A dying wobble of eight swings, below a tenth, that widens the crown as it flattens it,
        // and the reverse.
        const float w = std::pow(1 - t, 4.0f) * 0.1f * std::sin(16 * QEL::kPi * t);
        m_crown.GetLayout().scale = {f + w, f - w, 1};
        m_crown.GetLayout().opacity = 1 - (1 - f) * (1 - f);
        const float v = 0.5f - 0.5f * std::cos(QEL::kPi * (0.5f - 0.5f * std::cos(QEL::kPi * t)));
        m_crown.Bit().SetColor(Grey(0.5f - 0.5f * std::cos(2 * QEL::kPi * v)));
        if (m_clock >= kCrownSeconds) {
            m_state = kIdle;
            // The opacity curve ends at 1 - 0.8 * 0.8 = 0.36, so the crown has to be hidden here.
            m_crown.GetLayout().opacity = 0;
        }
    }
    m_sparkles.Simulate(dt);
}

void ChallengeProgress::Frame() {
    m_sparkles.Frame();
}

void ChallengeProgress::Render(Renderer& renderer) {
    m_box.Render(renderer);
    const float b = Clamp01(1 - m_selectClock / kFlashSeconds);
    // Squared so that the flash fades out softly: half a second after a selection b is 0.5 and
    // flash 0.25, which gives the colour bytes 7, 27 and 50.
    const float flash = b * b;
    m_box.SetColor(0xff000000u | static_cast<unsigned>(31 * flash) << 16 | static_cast<unsigned>(108 * flash) << 8 |
                   static_cast<unsigned>(200 * flash));
    int lit = 0;
    for (UIBit<Sprite>& pip : m_pips) {
        pip.Render(renderer);
        lit += pip.GetFrame() == 1 ? 1 : 0;
    }
    for (int k = 0; k < m_crowns.Count(); ++k) {
        // Crown k reaches full strength once more than 2k pips are lit, at 1, 3 and 5; with two
        // lit, the second is still faint.
        m_crowns[k].GetLayout().opacity = 2 * k < lit ? 1 : kUnearnedCrown;
        m_crowns[k].Render(renderer);
    }
    m_crown.Render(renderer);
    const float e = Clamp01(1 - m_selectClock / kDatePopSeconds);
    const float pop = 1 + e * e * 0.2f;
    m_date.GetLayout().scale = {pop, pop, 1};
    m_date.Render(renderer);
    if (lit != m_shownSolved) {
        CString<wchar_t> solved;
        solved.Format(L"%d/%d Solved", lit, kPips);
        m_solved.SetText(solved);
        m_shownSolved = lit;
    }
    m_solved.Render(renderer);
    // The sparkles were given positions in the box's own space, so they draw under its transform,
    // which is reset afterwards for whatever draws next.
    renderer.SetTransform(TT_WORLD, GetLayout().GetTransform());
    m_sparkles.Render(renderer);
    renderer.SetTransform(TT_WORLD, QEL::Transform());
}
