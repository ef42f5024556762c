/*
 * Asks the player a yes or no question in a box that animates in and out. Open builds the parts,
 * each placed against the one before, and takes the input focus; Simulate then moves and fades
 * them by the time spent in the current state. ProcessMessage turns a released button into the
 * result and starts the closing, and Simulate calls Close when that has run out. The result
 * outlives Close, until ResetInput or the next Open clears it.
 */
#include "game/theme/NotifyPopup.h"

#include "core/sound/Sound.h"
#include "core/sound/SoundIds.h"
#include "core/system/FrameTime.h"
#include "game/data/GameStrings.h"
#include "render/device/Graphics.h"
#include "render/device/VertexBuffer.h"
#include "render/text/FontMaker.h"
#include "render/text/TextFormat.h"
#include "render/ui/Fonts.h"
#include "render/ui/Palette.h"
#include "render/ui/UIPlace.h"
#include "render/ui/ViewArea.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr Vec2 kBox{528, 360};
constexpr float kTitleDrop = 58;
constexpr float kMessageGap = 16;
constexpr float kMessageWidth = 496;
// Half the box less 64 gives a width of 200. Set 16 from the middle, each button ends 48 short of
// the box's side.
constexpr Vec2 kAnswer{kBox.x / 2 - 64, 88};
constexpr float kRise = 128;
constexpr float kAnswerRise = 80;
constexpr float kYesDelay = 0.1f;
constexpr float kNoDelay = 0.25f;
constexpr float kAnswerSeconds = 0.8f;
constexpr float kCloseSeconds = 0.1f;
constexpr int kAnswerType = 1;

// A spring pulled to 1 from rest, sampled every 1/120 s until it has settled.
void InitSpring(Parametric& curve) {
    constexpr float step = kSimulationStep;
    constexpr int kMaxSamples = 600;
    QEL::Array<float> samples;
    float x = 0;
    float v = 0;
    while (samples.Count() < kMaxSamples && !(std::fabs(1 - x) < 0.01f && std::fabs(v) < 0.01f)) {
        samples.Push(x);
        const float a = (1 - x) * 32 - v * 6;
        x += v * step + a * step * step / 2;
        v += a * step;
    }
    curve.InitData(samples);
}

float Clamp01(float t) {
    return std::clamp(t, 0.0f, 1.0f);
}

void InitText(UIBit<TextBox>& text, char const* font, unsigned format, wchar_t const* key, float width) {
    text.Initialize(VB::pMenuVB, GetFontResource(font), format);
    text.SetShader(Shader::Text);
    text.SetColor(Palette::DialogText);
    // The tall size leaves room for the lines to wrap. The box is then cut to the measured height,
    // so whatever is placed under its bottom edge sits right below the text.
    text.SetSize({width, 4096});
    text.SetText(GameStrings::GetInstance()->Get(key));
    Shape(text, Anchor::Top, {width, text.GetTextSize().y});
}

} // namespace

void NotifyPopup::InitAnswer(UIBit<Button>& button, wchar_t const* key, Vec2 const& corner, Vec2 const& offset) {
    button.Initialize(VB::pGameVB, kAnswerType);
    button.AddText(GetFontResource(Fonts::Medium), GameStrings::GetInstance()->Get(key).Str(), Palette::White);
    Shape(button, Anchor::Centre, kAnswer);
    button.SetSize(kAnswer);
    Place(button, corner, m_box, Anchor::Bottom, offset);
    // Clears a release left from an earlier showing, which ProcessMessage would otherwise take as
    // an answer.
    button.ResetInput();
    button.Open(this);
}

void NotifyPopup::Open(UIElement* parent) {
    // InitAnswer opens both buttons as children on every call, so those of the last showing must
    // go first.
    RemoveChildren();
    UIElement::Open(parent);
    TakeInputFocus(m_savedFocus);

    m_dim.Init(VB::pMenuVB, Shader::Colour);
    Shape(*this, Anchor::Centre, kBox);
    GetLayout().opacity = 0;
    m_box.InitBox(kBox);
    Shape(m_box, Anchor::Centre, kBox);
    Place(m_box, Anchor::Centre, *this, Anchor::Centre);

    InitText(m_title, Fonts::Large, TextFormat::Centre | TextFormat::Top, L"RateTitle", kBox.x);
    Place(m_title, Anchor::Top, m_box, Anchor::Top, {0, kTitleDrop});
    InitText(m_message, Fonts::Medium, TextFormat::MultiLine | TextFormat::Centre | TextFormat::Top, L"RequestNotify",
             kMessageWidth);
    Place(m_message, Anchor::Top, m_title, Anchor::Bottom, {0, kMessageGap});

    InitAnswer(m_no, L"NoThanks", Anchor::BottomRight, {-16, -32});
    InitAnswer(m_yes, L"Yes", Anchor::BottomLeft, {16, -32});

    InitSpring(m_spring);
    m_state = Showing;
    m_stateTime = 0;
    m_age = 0;
    m_fade = 0;
    m_result = None;
    Sound::PostEvent(Sfx::DialogOpen);
}

void NotifyPopup::Close() {
    RestoreInputFocus(m_savedFocus);
    UIElement::Close();
    m_state = Closed;
    m_stateTime = 0;
}

void NotifyPopup::Rise(UIBit<Button>& button, float t) {
    // `t` is negative until the button's delay is over; the clamps then hold it invisible and at
    // its full 80 units of offset. At 0.2 s into the showing, Yes has t = 0.1 and opacity 0.2,
    // while No has -0.05 and opacity 0.
    button.layout.opacity = Clamp01(2 * t);
    button.layout.offset = {0, (1 - m_spring.Interpolate(Clamp01(t / kAnswerSeconds))) * kAnswerRise, 0};
}

void NotifyPopup::Simulate(float dt) {
    m_age += dt;
    m_stateTime += dt;
    const float t = m_stateTime;
    Layout& layout = GetLayout();
    if (m_state == Showing && t > 0) {
        m_fade = Clamp01(2 * t);
        layout.opacity = m_fade;
        // Fade and rise both take half a second, as 2 * t reaches 1 at t = 0.5.
        const float b = Curve_bezierX(std::min(2 * t, 1.0f), {0.25f, 1}, {0.5f, 1});
        layout.offset = {0, (1 - b) * kRise, 0};
        Rise(m_yes, t - kYesDelay);
        Rise(m_no, t - kNoDelay);
    } else if (m_state == Closing) {
        m_fade = 1 - std::min(t / kCloseSeconds, 1.0f);
        layout.opacity = m_fade;
        if (t >= kCloseSeconds)
            Close();
    }
}

int NotifyPopup::ProcessMessage(InputMessage const& /*msg*/) {
    if (m_state == Closed)
        return 0;
    // The message itself is not looked at; the buttons hold their own release state. Yes is asked
    // first, so it wins should both be released.
    for (auto [button, answer] : {std::pair{&m_yes, Accepted}, std::pair{&m_no, Declined}}) {
        if (button->GetButtonReleased()) {
            button->ResetInput();
            m_result = answer;
            m_state = Closing;
            m_stateTime = 0;
            return 1;
        }
    }
    return 0;
}

void NotifyPopup::Render(Renderer& renderer) {
    if (m_state == Closed)
        return;
    const Vec3 centre = ViewCentre();
    // Set on each draw, so the dialog stays centred when the view changes.
    GetLayout().transform.SetTranslation(centre);
    m_dim.Render(renderer, centre, m_fade * Veil::kRequestShade);
    m_box.Render(renderer);
    m_title.Render(renderer);
    m_message.Render(renderer);
}
