/*
 * Draws a tumbling piece and, in a second pass, a glint over it. Pass 0 works out how squarely the
 * piece faces the camera and stores the glint's place, colour and opacity; pass 1 sizes and draws
 * the glint from that state, so it must follow pass 0 of the same draw.
 */
#include "render/effects/Confetti.h"

#include "core/math/Camera.h"
#include "render/device/Graphics.h"

#include <algorithm>
#include <cmath>

namespace {

unsigned Byte(float channel) {
    return static_cast<unsigned>(std::clamp(static_cast<int>(channel * 255), 0, 255));
}

} // namespace

void Confetti::Initialize(VertexBuffer* vb, AnimationData const& glint) {
    Particle::Initialize(vb);
    m_glint.SetVertexBuffer(vb);
    m_glint.SetAnimation(glint);
    m_glint.SetShader(Shader::ColourMaskGlow);
    m_glint.SetOrigin(Vec2{0.5f, 0.5f});
}

void Confetti::Recycle() {
    Particle::Recycle();
    // The fresh sprite has lost its buffer, picture and shader, so the glint needs Initialize
    // again before the next use.
    m_glint = Sprite();
    m_facing = 0;
}

void Confetti::Render(Renderer& renderer) {
    for (int pass = 0; RenderPass(pass, renderer) == 0; ++pass) {
    }
}

// Returns nonzero when the piece has no more passes, which ends Render's loop and takes the piece
// out of a pool's draw list.
int Confetti::RenderPass(int pass, Renderer& renderer) {
    if (!IsVisible())
        return 1;
    if (pass > 0) {
        const Vec2 size = GetSprite().GetSize();
        const float grow = kGlintGrowth * std::max(scale.x, scale.y);
        m_glint.SetSize(Vec2{size.x * grow, size.y * grow});
        m_glint.Render(renderer);
        return 1;
    }
    const QEL::Transform placement = Placement();
    const Vec3 toPiece = (position - gUICam.GetPos()).GetNormalized();
    // The absolute value makes both sides of the piece count alike.
    m_facing = std::min(1.0f, std::fabs(VecDot(placement.GetRow(2), toPiece)));
    // Each channel lightens by half of how squarely the piece faces the camera.
    auto lit = [this](float channel) { return std::min(1.0f, static_cast<float>(Byte(channel)) / 255 + m_facing / 2); };
    // With a channel of 0.5 and a facing of 1, Byte gives 127 and the lit channel is 127/255 +
    // 0.5, packed as 254. Alpha stays full, since the fade is handed to Draw separately.
    const unsigned color = 0xFF000000u | Byte(lit(colour.x)) << 16 | Byte(lit(colour.y)) << 8 | Byte(lit(colour.z));
    m_glint.SetPos(position);
    m_glint.SetColor(color);
    // The high power keeps the glint to a brief flash: a facing of 0.9 leaves about 0.28 of the
    // fade, 0.5 almost nothing.
    m_glint.SetOpacity(fade * std::pow(m_facing, static_cast<float>(kGlintSharpness)));
    Draw(placement, scale, fade, static_cast<int>(frame), color, renderer);
    return 0;
}
