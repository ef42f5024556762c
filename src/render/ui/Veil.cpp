/*
 * Stretches one coloured quad over the view, sized by ViewSize and centred by default on
 * ViewCentre.
 */
#include "render/ui/Veil.h"

#include "render/device/Graphics.h"
#include "render/device/VertexBuffer.h"
#include "render/ui/Layout.h"
#include "render/ui/Palette.h"
#include "render/ui/ViewArea.h"

void Veil::Init() {
    Init(VB::pMenuVB, Shader::Colour);
}

void Veil::Init(VertexBuffer* vb, int shader) {
    m_sprite.SetVertexBuffer(vb);
    m_sprite.SetShader(shader);
    m_sprite.SetColor(Palette::Veil);
    m_sprite.SetOrigin(Anchor::Centre);
    m_sprite.SetSize(ViewSize());
}

void Veil::Render(Renderer& renderer, Vec3 const& centre, float opacity) {
    if (opacity <= 0)
        return;
    // Sized again at each draw, so that the quad still covers the view after gMinPos or gMaxPos
    // change.
    m_sprite.SetSize(ViewSize());
    m_sprite.SetPos(centre);
    m_sprite.SetOpacity(opacity);
    m_sprite.Render(renderer);
}

void Veil::Render(Renderer& renderer, float opacity) {
    Render(renderer, ViewCentre(), opacity);
}
