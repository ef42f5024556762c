/*
 * Fades a plate in and out behind a spinning ring, with the undrawn text's opacity as the one fade
 * value: Simulate moves it and Render copies it to the plate. Enable starts or stops the ring at
 * once, while the plate follows over the next steps. Initialize must run first, since it attaches
 * the vertex buffers and sets the fade to zero.
 */
#include "shell/social/ConnectingIndicator.h"

#include "game/data/GameStrings.h"
#include "render/device/Graphics.h"
#include "render/device/VertexBuffer.h"
#include "render/model/ImageMakers.h"
#include "render/text/FontMaker.h"
#include "render/ui/Fonts.h"
#include "render/ui/ViewArea.h"

#include <algorithm>

namespace {

const Vec3 kInset{38, 38, 0};
const Vec2 kPlate{64, 64};
const Vec2 kTextBox{512, 64};
constexpr float kRingRadius = 20;

} // namespace

void GameCenter::Initialize() {
    const Vec3 at = gMinPos + kInset;
    m_text.Initialize(VB::pMenuVB, GetFontResource(Fonts::Medium), TextFormat::Centre | TextFormat::Top);
    m_text.SetOrigin({0.5f, 0});
    m_text.SetSize(kTextBox);
    m_text.SetText(Strings("Connecting"));
    m_text.SetOpacity(0);
    m_text.SetPos(at);
    m_background.SetVertexBuffer(VB::pMenuVB);
    m_background.SetAnimation(GetAnimResource("gamecenter_bg"));
    // The plate is drawn as painted, so that the ring stands out on it.
    m_background.SetShader(Shader::Texture);
    m_background.SetSize(kPlate);
    m_background.SetOrigin({0.5f, 0.5f});
    m_background.SetPos(at);
    m_icon.Initialize(VB::pMenuVB);
    m_icon.SetPos(at);
    m_icon.SetActive(false);
    m_clock = 0;
    m_enabled = false;
    SetActive(true);
}

void GameCenter::Enable(bool on) {
    // The test is on the ring, not on m_enabled, so enabling twice leaves the give-up clock where
    // it was.
    if (on && !m_icon.IsActive()) {
        m_icon.Start(kRingRadius);
        m_clock = 0;
    } else if (!on) {
        m_icon.Stop();
    }
    m_enabled = on;
}

void GameCenter::Simulate(float dt) {
    if (!IsActive())
        return;
    m_clock += dt;
    float fade = m_text.GetOpacity();
    if (m_enabled) {
        fade = std::min(1.0f, fade + dt / kFadeSeconds);
        // Enable(false) comes after this step has raised the fade, so fading out starts with the
        // next step; a clock of exactly 10 still runs.
        if (m_clock > kGiveUpSeconds)
            Enable(false);
    } else {
        fade = std::max(0.0f, fade - dt / kFadeSeconds);
    }
    m_text.SetOpacity(fade);
    m_icon.Simulate(dt);
}

void GameCenter::Render(Renderer& renderer) {
    if (!IsActive())
        return;
    m_background.SetOpacity(m_text.GetOpacity());
    if (m_text.GetOpacity() > 0)
        m_background.Render(renderer);
    if (m_icon.IsActive())
        m_icon.Render(renderer);
}
