/*
 * Runs the word banner as a small state machine on one clock. SetWord, SetMessage and the
 * reactions choose the state and most set m_time, sometimes below zero so that the reaction waits.
 * Simulate turns state and time into an opacity and an animation transform, and Render applies
 * both to banner, text and ribbon. A finished fade keeps its state at opacity 0 until the next
 * word or message.
 */
#include "game/puzzle/WordEnter.h"

#include "game/theme/Theme.h"
#include "render/device/Graphics.h"
#include "render/model/ImageMakers.h"
#include "render/text/FontMaker.h"
#include "render/ui/Fonts.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr unsigned kWhite = 0xffffffff;
constexpr float kHoldEmpty = 1; // an emptied selection keeps the word this long before the fade
constexpr float kFadeHold = 0.25f;
constexpr float kFadeTime = 0.2f;
constexpr float kShakeTime = 0.7f;
constexpr float kShakeWidth = 16;
constexpr float kShakeSwings = 10.210176f; // 3.25 half swings
constexpr float kRejectedHold = 0.95f;
constexpr float kExtraHold = 1.25f;
constexpr float kPopGrowth = 0.05f;
constexpr float kTextDrop = 4; // the text sits this far below the banner's centre
constexpr float kRibbonDrop = 42;

float FadeAfter(float time, float hold) {
    return 1 - std::clamp((time - hold) / kFadeTime, 0.0f, 1.0f);
}

} // namespace

void WordEnter::Initialize() {
    AnimationData const& pic = Theme::GetAnim(Theme::Pic::WordBanner);
    m_banner.SetVertexBuffer(VB::pGameVB);
    m_banner.SetShader(Shader::Texture);
    m_banner.SetAnimation(pic);
    m_banner.SetOrigin({0.5f, 0.5f});
    m_banner.SetFrame(0);
    m_banner.SetColor(0xff000000);
    m_extraBanner.SetVertexBuffer(VB::pGameVB);
    // Render draws the ribbon every time, so this shader decides whether it appears; only
    // StartExtraWord switches it on.
    m_extraBanner.SetShader(Shader::None);
    m_extraBanner.SetAnimation(GetAnimResource("banner_extraword"));
    m_extraBanner.SetOrigin({0.5f, 0.5f});
    m_extraBanner.SetColor(0xff000000);
    m_text.Initialize(VB::pGameVB, GetFontResource(Fonts::Large), TextFormat::Label);
    m_text.SetShader(Shader::Text);
    m_text.SetColor(kWhite);
    m_text.SetOrigin({0.5f, 0.5f});
    m_textScale = {1, 1};
    Layout& l = GetLayout();
    l.transform.Identity();
    l.origin = {0.5f, 0.5f};
    l.size = {static_cast<float>(pic.width), static_cast<float>(pic.height)};
    m_text.SetSize(l.size);
    m_state = None;
    m_opacity = 0;
    m_time = 0;
}

// Only shrinks: text 300 wide on a banner 240 wide gets 0.8, shorter text keeps 1. It measures the
// text now in the box, so it must follow SetText.
void WordEnter::FitText() {
    const float width = m_text.GetTextSize().x;
    const float s = width > 0 ? std::min(GetLayout().size.x / width, 1.0f) : 1.0f;
    m_textScale = {s, s};
}

void WordEnter::SetWord(CString<wchar_t> const& word) {
    if (word.IsEmpty()) {
        // When empty words arrive every frame, only the first finds Showing, so the clock is not
        // restarted and a running reaction is not cut short. Starting at -1 s, the fade begins
        // after 1.25 s and ends at 1.45 s.
        if (m_state == Showing) {
            m_state = Fading;
            m_time = -kHoldEmpty;
            m_extraBanner.SetShader(Shader::None);
        }
        return;
    }
    CString<wchar_t> upper = word;
    upper.MakeUpper();
    m_banner.SetFrame(0);
    if (!(m_text.GetText() == upper))
        m_text.SetText(upper);
    m_text.SetColor(kWhite);
    FitText();
    m_extraBanner.SetShader(Shader::None);
    m_animTransform.Identity();
    m_opacity = 1;
    m_state = Showing;
    m_time = 0;
}

void WordEnter::SetMessage(CString<wchar_t> const& text, unsigned colour) {
    m_banner.SetFrame(0);
    m_text.SetText(text);
    m_text.SetColor(colour);
    FitText();
    m_animTransform.Identity();
    // Starts transparent, since the ExtraWord branch of Simulate raises the opacity from 0.
    m_opacity = 0;
    m_state = ExtraWord;
    m_time = 0;
}

void WordEnter::StartInvalidWord() {
    if (m_state != Showing)
        return;
    m_state = Rejected;
    m_time = 0;
    m_text.SetColor(kWhite);
    m_banner.SetFrame(1);
    m_extraBanner.SetShader(Shader::None);
}

void WordEnter::StartExtraWord(unsigned colour, float delay) {
    if (m_state != Showing)
        return;
    m_state = ExtraWord;
    m_time = -delay;
    m_text.SetColor(colour);
    m_extraBanner.SetShader(Shader::Texture);
}

void WordEnter::Exit(unsigned colour, float delay) {
    if (m_state != Showing)
        return;
    m_state = Fading;
    m_time = -delay;
    m_text.SetColor(colour);
    m_extraBanner.SetShader(Shader::None);
}

void WordEnter::Exit() {
    m_state = Fading;
}

void WordEnter::Simulate(float dt) {
    m_time += dt;
    // Time up to zero is the delay: state and colour are already set, but opacity and transform
    // keep their last values.
    if (m_time <= 0)
        return;
    switch (m_state) {
    case Fading: m_opacity = FadeAfter(m_time, kFadeHold); break;
    case Rejected: {
        const float u = std::clamp(m_time / kShakeTime, 0.0f, 1.0f);
        const float v = 1 - u;
        m_animTransform.Identity();
        // The sine starts at 0 and v * v ends at 0, so the banner leaves and regains its centre
        // without a jump. At 0.35 s v is 0.5 and the shift about 1.25.
        m_animTransform.SetTranslation({kShakeWidth * v * v * std::sin((1 - std::pow(v, 1.5f)) * kShakeSwings), 0, 0});
        if (m_time > kRejectedHold)
            m_opacity = FadeAfter(m_time, kRejectedHold);
        break;
    }
    case ExtraWord: {
        // Fades in and settles over a quarter of a second: at 0.125 s, s is 0.5 and the scale
        // 1.0125.
        const float s = std::clamp(4 * m_time, 0.0f, 1.0f);
        const float pop = 1 + kPopGrowth * (1 - s) * (1 - s);
        m_animTransform.Identity();
        m_animTransform.Scale({pop, pop, pop});
        m_opacity = m_time < kExtraHold ? s : FadeAfter(m_time, kExtraHold);
        break;
    }
    default: break;
    }
}

void WordEnter::Render(Renderer& renderer) {
    if (m_text.GetText().IsEmpty())
        return;
    const Layout& l = GetLayout();
    const QEL::Transform t = l.GetTransform(m_animTransform);
    const float opacity = m_opacity * l.GetOpacity();
    m_banner.SetAnimation(Theme::GetAnim(Theme::Pic::WordBanner));
    m_banner.SetSize(l.size);
    m_banner.SetTransform(t);
    m_banner.SetOpacity(opacity);
    m_banner.Render(renderer);
    // Text and ribbon are offset along the banner's own second axis, so they stay attached if the
    // transform is turned.
    const Vec3 down = t.GetRow(1);
    QEL::Transform textAt = t;
    textAt.SetTranslation(t.GetTranslation() + down * kTextDrop);
    m_text.SetTransform(textAt);
    m_text.SetScale(m_textScale);
    m_text.SetOpacity(opacity);
    m_text.Render(renderer);
    QEL::Transform ribbonAt = t;
    ribbonAt.SetTranslation(t.GetTranslation() + down * kRibbonDrop);
    m_extraBanner.SetTransform(ribbonAt);
    m_extraBanner.SetOpacity(opacity);
    m_extraBanner.Render(renderer);
}
