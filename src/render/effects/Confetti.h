// A confetti piece: a particle that tumbles in 3D, brightens as it faces the camera and flashes a glint then.
//
//     piece.Initialize(VB::pGameVB, GetAnimResource("glint"));
//     piece.SetShader(Shader::TintTwoSided);
//     piece.SetAnimation(GetAnimResource("confetti"));
//
// Drawn in two passes: the piece, then its glint; inside a pool every piece's quad comes before any glint.
// Main thread.
#pragma once

#include "render/draw/Sprite.h"
#include "render/effects/Particle.h"

class Confetti : public Particle {
public:
    static constexpr float kGlintGrowth = 4;
    static constexpr int kGlintSharpness = 12;

    using Particle::Initialize;
    void Initialize(VertexBuffer* vb, AnimationData const& glint);
    void Recycle() override;

    void Render(Renderer& renderer) override;
    int RenderPass(int pass, Renderer& renderer) override;

    // How squarely the piece faced the camera at its last draw, 0..1.
    float GetFacing() const { return m_facing; }
    Sprite const& GetGlint() const { return m_glint; }

private:
    Sprite m_glint;
    float m_facing = 0;
};
