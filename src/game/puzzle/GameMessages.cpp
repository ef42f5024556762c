/*
 * Times and draws two notices that share one kind of clock. Initializing a notice lays out its
 * parts under its own layout and restarts the clock; Simulate advances the clock and closes the
 * element when it reports true. Render lets the clock pose the layout first, so that the parts
 * drawn after it follow the pop.
 */
#include "game/puzzle/GameMessages.h"

#include "render/device/Graphics.h"
#include "render/text/FontMaker.h"
#include "render/ui/Dialog.h"
#include "render/ui/Fonts.h"
#include "render/ui/ViewArea.h"

namespace {
constexpr float kStripShade = 0.85f;
constexpr float kLabelMargin = 32;
constexpr float kLabelDrop = 3;
} // namespace

void NoticeClock::Start(float life, bool autoClose) {
    m_state = Open;
    m_time = 0;
    m_life = life;
    m_autoClose = autoClose;
}

// Counts from now and replaces whatever life was left. InitText restarts the clock without
// auto-close, so Exit must come after it.
void NoticeClock::Exit(float delay) {
    m_autoClose = true;
    m_life = delay;
}

bool NoticeClock::Simulate(float dt, UIElement& owner) {
    m_time += dt;
    if (m_state == Open && m_time > 0 && m_autoClose) {
        // The life has to fall below zero: 1.75 s in steps of 0.25 s stands at 0 after seven steps
        // and closes on the eighth.
        m_life -= dt;
        if (m_life < 0) {
            m_state = Closing;
            // The closing is timed from its own start, for both the animation and the test below.
            m_time = 0;
            if (owner.GetInputFocus() == &owner)
                owner.SetInputFocus(nullptr);
        }
    }
    return m_state == Closing && m_time >= UI::kCloseSeconds;
}

void NoticeClock::Animate(Layout& layout) const {
    UI::AnimDialogLayout(m_state == Open, m_time, layout);
}

void Message::InitText(CString<wchar_t> const& text) {
    RemoveChildren();
    m_text = text;
    GetLayout() = Layout(QEL::Transform(), {0.5f, 0.5f}, kSize);
    m_box.InitSmall(text);
    if (m_box.GetTitle().GetLineCount() > 1)
        m_box.SetText(L"", text); // a long notice takes the smaller type rather than crowd the box
    m_box.layout = Layout(QEL::Transform(), {0.5f, 0.5f}, kSize);
    m_box.layout.parent = &GetLayout();
    m_clock.Start(0, false);
}

void Message::Simulate(float dt) {
    if (m_clock.Simulate(dt, *this))
        Close();
}

void Message::Render(Renderer& renderer) {
    m_clock.Animate(GetLayout());
    m_box.Render(renderer);
}

void ContrastMessage::Initialize(CString<wchar_t> const& text, Vec3 const& pos, Vec2 const& anchor, float height) {
    RemoveChildren();
    const Vec2 size{ViewSize().x, height};
    GetLayout() = Layout(QEL::Transform(), {0.5f, 0.5f}, size);
    GetLayout().SetPos(pos, anchor);
    m_strip.SetVertexBuffer(VB::pGameVB);
    m_strip.SetShader(Shader::Colour);
    m_strip.SetColor(0xff000000);
    m_strip.layout = Layout(QEL::Transform(), {0.5f, 0.5f}, size);
    m_strip.layout.parent = &GetLayout();
    m_strip.layout.opacity = kStripShade;
    m_label.Initialize(VB::pGameVB, GetFontResource(Fonts::Small), TextFormat::Paragraph);
    // Half the margin is left on each side: a strip of 640 by 78 gives the text 608 by 46. The
    // label's layout takes the measured text size, so it has to follow SetText.
    m_label.SetSize({size.x - kLabelMargin, size.y - kLabelMargin});
    m_label.SetText(text);
    m_label.SetColor(0xffffffff);
    m_label.layout = Layout(QEL::Transform(), {0.5f, 0.5f}, m_label.GetTextSize());
    m_label.layout.parent = &GetLayout();
    m_label.layout.SetPos({0, kLabelDrop, 0}, {0.5f, 0.5f});
    m_clock.Start(kLife, true);
}

void ContrastMessage::Simulate(float dt) {
    if (m_clock.Simulate(dt, *this))
        Close();
}

void ContrastMessage::Render(Renderer& renderer) {
    Layout& l = GetLayout();
    m_clock.Animate(l);
    l.scale.x = 1; // the strip pops only vertically and keeps the full width
    m_strip.Render(renderer);
    m_label.Render(renderer);
}
