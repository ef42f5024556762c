/*
 * Draws the current picture opaque and, during a fade, the next one over it with rising opacity.
 * SetBG starts or cancels a fade, Simulate advances it and makes the next kind current at its end,
 * and Render draws what the two kinds say. The shader of m_fade doubles as the flag that a fade is
 * running.
 */
#include "game/theme/GameBG.h"

#include "game/theme/Theme.h"
#include "render/device/Graphics.h"
#include "render/device/VertexBuffer.h"
#include "render/model/ImageMakers.h"
#include "render/ui/ViewArea.h"

#include <algorithm>

namespace {

// Also keeps m_fadeDuration above zero, since Simulate divides by it.
constexpr float kInstant = 0.001f;
// The first picture of every theme is the puzzle's background.
constexpr int kThemeBackground = 0;

} // namespace

void GameBG::Open(UIElement* parent) {
    UIElement::Open(parent);
    m_back.SetVertexBuffer(VB::pGameVB);
    m_back.SetAnimation(AnimationData());
    m_back.SetShader(Shader::TextureOpaque);
    m_back.SetOrigin(Anchor::Centre);
    // The copy takes over the buffer and origin, so it must follow the setup of m_back.
    m_fade = m_back;
    m_fade.SetShader(Shader::None);
    m_menu = GetAnimResource("bg_menu");
    m_chapters = GetAnimResource("bg_chapterselect");
    m_calendar = GetAnimResource("bg_calendar");
    m_challenge = GetAnimResource("bg_challenge");
    m_age = 0;
    m_fadeTime = 1;
    m_fadeDuration = 1;
    m_kind = Menu;
    m_next = None;
}

void GameBG::SetBG(int kind, float seconds) {
    if (seconds < kInstant || kind == m_kind) {
        m_kind = kind;
        m_next = None;
        m_fadeTime = 1;
        m_fadeDuration = 1;
        m_fade.SetShader(Shader::None);
        return;
    }
    if (kind == m_next)
        return;
    // A new target during a fade starts again from m_kind at opacity 0; the half-risen picture is
    // dropped.
    m_next = kind;
    m_fadeTime = 0;
    m_fadeDuration = seconds;
    m_fade.SetShader(Shader::Texture);
    m_fade.SetOpacity(0);
}

void GameBG::Simulate(float dt) {
    m_age += dt;
    m_fadeTime += dt;
    m_fade.SetOpacity(std::clamp(m_fadeTime / m_fadeDuration, 0.0f, 1.0f));
    // m_fadeTime runs on when idle, so without IsFading m_kind would become None and no picture
    // would be drawn.
    if (m_fadeTime >= m_fadeDuration && IsFading()) {
        m_kind = m_next;
        m_next = None;
        m_fade.SetShader(Shader::None);
    }
}

AnimationData GameBG::GetAnim(int kind) const {
    switch (kind) {
    case Chapters: return m_chapters;
    case Puzzle: return Theme::GetAnim(kThemeBackground);
    case Calendar: return m_calendar;
    case Challenge: return m_challenge;
    default: return m_menu;
    }
}

void GameBG::Draw(Sprite& sprite, int kind, Renderer& renderer) {
    const AnimationData picture = GetAnim(kind);
    sprite.SetAnimation(picture);
    // Cover the view: a screen of another shape than the picture's crops it, never shows an edge.
    const Vec2 view = ViewSize();
    const float width = static_cast<float>(std::max(picture.width, 1));
    const float height = static_cast<float>(std::max(picture.height, 1));
    // The larger ratio covers both sides: a 500 by 500 picture in a 1000 by 2000 view scales by 4
    // to 2000 by 2000, losing 500 on the left and right.
    const float scale = std::max(view.x / width, view.y / height);
    sprite.SetSize({width * scale, height * scale});
    sprite.SetPos(ViewCentre());
    sprite.Render(renderer);
}

void GameBG::Render(Renderer& renderer) {
    if (m_kind >= 0)
        Draw(m_back, m_kind, renderer);
    if (m_next >= 0)
        Draw(m_fade, m_next, renderer);
}
