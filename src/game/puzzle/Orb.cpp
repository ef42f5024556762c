/*
 * Draws a letter piece in two passes, the letter first and its active sparkles second, both
 * following the owner's transform and scale. RenderPass returns 0 after the letter and 1 when
 * nothing is left to draw, which for an inactive orb is at once. Initialize sets up the sprite and
 * particles that the passes rely on, and Recycle undoes the sprite's part.
 */
#include "game/puzzle/Orb.h"

#include "game/theme/Theme.h"
#include "render/device/Graphics.h"
#include "render/device/VertexBuffer.h"
#include "render/model/ImageMakers.h"

#include <algorithm>

namespace {
constexpr int kHighlightedBase = L'A';
constexpr float kVisible = 0.0001f;
} // namespace

// Takes the lower-case code in both cases: 'k' is 107, so plain gives 107 - 97 = 10 and
// highlighted 107 - 65 = 42.
int Orb::LetterFrame(int letter, bool highlighted) {
    return letter - (highlighted ? kHighlightedBase : L'a');
}

// Leaves the active flag alone, so a recycled orb must also be activated before it draws.
void Orb::Initialize(OrbSparkles sparkles) {
    transform.Identity();
    const float size = Theme::GetLetterSize();
    scale = Vec3{size, size, size};
    opacity = 1;
    pulse = 0;
    letter = kNoLetter;
    highlighted = 0;
    flashColor = 0;
    m_sprite.SetVertexBuffer(VB::pGameVB);
    m_sprite.SetSize({kSpriteSize, kSpriteSize});
    m_sprite.SetOrigin({0.5f, 0.5f});
    m_sprite.SetShader(Shader::Texture);
    if (sparkles == OrbSparkles::Off) {
        m_sparkles.RemoveAll();
        return;
    }
    m_sparkles.Refill(kSparkles);
    const AnimationData anim = GetAnimResource("sparkles");
    for (int i = 0; i < kSparkles; ++i) {
        Particle& p = m_sparkles.GetItem(i);
        p.Initialize(VB::pGameVB);
        p.SetAnimation(anim);
        p.SetShader(Shader::ColourMaskGlow);
    }
}

void Orb::Recycle() {
    SetActive(false);
    SetSortKey(0);
    transform.Identity();
    scale = Vec3{};
    opacity = 1;
    pulse = 0;
    letter = kNoLetter;
    highlighted = 0;
    flashColor = 0;
    // The fresh sprite has lost its vertex buffer, size and shader, so Initialize must run before
    // the next draw.
    m_sprite = Sprite();
}

int Orb::RenderPass(int pass, Renderer& renderer) {
    if (!IsActive())
        return 1;
    const float size = Theme::GetLetterSize();
    // scale holds a size, not a multiple: at the theme's letter size the factor is 1, at half of
    // it 0.5.
    const float factor = scale.x / size;
    if (pass == 0) {
        const float shown = std::clamp(opacity, 0.0f, 1.0f);
        // A faded letter skips only its own drawing; the pass still returns 0, so sparkles can
        // outlast it.
        if (shown > kVisible) {
            AnimationData const& letters = Theme::GetAnim(Theme::Pic::WheelLetters);
            m_sprite.SetAnimation(letters);
            m_sprite.SetFrame(LetterFrame(letter, highlighted != 0));
            QEL::Transform t = transform;
            t.SetTranslation(t.GetTranslation() + Theme::GetLetterOffset() * factor);
            m_sprite.SetTransform(t);
            m_sprite.SetScale({scale.x / size, scale.y / size});
            m_sprite.SetColor(0xff000000);
            m_sprite.SetOpacity(shown);
            m_sprite.Render(renderer);
        }
        return 0;
    }
    // Only the sparkles that are out draw, and each is placed again before it does.
    QEL::Transform t = transform;
    t.Scale({factor, factor, factor});
    int out = 0;
    for (int i = 0; i < m_sparkles.GetCount(); ++i) {
        if (m_sparkles.GetItem(i).IsActive()) {
            m_sparkles.GetItem(i).SetTransform(t);
            ++out;
        }
    }
    if (out > 0)
        m_sparkles.Render(renderer);
    return 1;
}
