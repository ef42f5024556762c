/*
 * Slides a titled banner in from above the visible area, holds it there and, once Exit is called,
 * slides it out and closes. Initialize chains the layouts, element to banner to title, so Simulate
 * changes only the element's own layout. One clock, m_time, serves both phases: Open starts it
 * below zero and Exit restarts it at zero.
 */
#include "game/puzzle/LevelHeader.h"

#include "core/math/Parametric.h"
#include "game/theme/Theme.h"
#include "render/device/Graphics.h"
#include "render/text/FontMaker.h"
#include "render/ui/Fonts.h"
#include "render/ui/ViewArea.h"

#include <algorithm>

namespace {
constexpr unsigned kTitleColour = 0xfffefee8;
constexpr float kAboveTop = 4; // the banner's top edge sits this far above the visible area
constexpr float kDropFrom = 24;
constexpr float kDropTime = 0.5f;
constexpr float kLeaveTime = 0.2f;
constexpr float kTitleScale = 0.75f;
constexpr float kTitleDrop = 3;
constexpr float kEasePower = 6;
} // namespace

void LevelHeader::Initialize(int level) {
    AnimationData const& pic = Theme::GetAnim(Theme::Pic::LevelBanner);
    const Vec2 size{static_cast<float>(pic.width), static_cast<float>(pic.height)};
    Layout& l = GetLayout();
    l = Layout(QEL::Transform(), {0.5f, 0.5f}, size);
    l.SetPos({0, gMinPos.y - kAboveTop, 0}, {0.5f, 0});
    l.opacity = 0;
    m_banner.SetVertexBuffer(VB::pGameVB);
    m_banner.SetAnimation(pic);
    m_banner.SetShader(Shader::Texture);
    m_banner.SetColor(0xff000000);
    m_banner.layout = Layout(QEL::Transform(), {0.5f, 0.5f}, size);
    m_banner.layout.parent = &l;
    m_title.Initialize(VB::pGameVB, GetFontResource(Fonts::Small), TextFormat::Label);
    m_title.SetShader(Shader::Text);
    m_title.SetColor(kTitleColour);
    CString<wchar_t> text;
    text.Format(L"Puzzle %d", level + 1);
    m_title.SetText(text);
    m_title.layout = Layout(QEL::Transform(), {0.5f, 0.5f}, size);
    m_title.layout.parent = &m_banner.layout;
    m_title.layout.SetPos({0, kTitleDrop, 0}, {0.5f, 0.5f});
    m_title.layout.scale = {kTitleScale, kTitleScale, 1};
}

void LevelHeader::Open(UIElement* parent) {
    RemoveChildren();
    UIElement::Open(parent);
    m_state = Shown;
    // Simulate touches nothing until m_time passes zero, so through the delay the banner keeps the
    // zero opacity that Initialize gave it.
    m_time = -kDelay;
}

void LevelHeader::Exit() {
    // A second call while already leaving must not restart the clock.
    if (m_state < Leaving) {
        m_state = Leaving;
        m_time = 0;
    }
}

void LevelHeader::SkipOpenAnim() {
    // 0.8 lies past kDropTime, so the next Simulate puts the banner at rest; the clock is only
    // moved forward.
    if (m_state == Shown && m_time < 0.8f)
        m_time = 0.8f;
}

void LevelHeader::Simulate(float dt) {
    m_time += dt;
    if (m_time <= 0)
        return;
    Layout& l = GetLayout();
    // The travel is the banner's height plus 24, so at f = 0 its bottom edge is 28 above the
    // visible top, kAboveTop included.
    const float rise = l.size.y + kDropFrom;
    if (m_state == Shown) {
        const float f = Curve_invPow(std::clamp(m_time / kDropTime, 0.0f, 1.0f), kEasePower);
        l.offset = Vec3{0, -rise * (1 - f), 0};
        l.opacity = f;
        return;
    }
    const float f = Curve_invPow(std::clamp(m_time / kLeaveTime, 0.0f, 1.0f), kEasePower);
    l.offset = Vec3{0, -rise * f, 0};
    l.opacity = 1 - f;
    if (m_time >= kLeaveTime)
        Close();
}

void LevelHeader::Render(Renderer& renderer) {
    m_banner.SetAnimation(Theme::GetAnim(Theme::Pic::LevelBanner));
    m_banner.Render(renderer);
    m_title.Render(renderer);
}
