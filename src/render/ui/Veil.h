// The dark shade laid over the whole view behind dialogs, overlays and transitions.
//
//     m_veil.Init();                                        // the menu buffer, flat colour
//     m_veil.Render(renderer, Veil::kPopupShade * GetLayout().GetOpacity());   // centred on the view
//
// Owns its quad; the vertex buffer is borrowed. Main thread.
#pragma once

#include "core/math/Vector.h"
#include "render/draw/Sprite.h"

class Renderer;
class VertexBuffer;

class Veil {
public:
    // How dark each kind of overlay makes the view at full opacity.
    static constexpr float kPopupShade = 0.9f;
    static constexpr float kRequestShade = 0.75f;
    static constexpr float kTransitionShade = 0.6f;

    // Without arguments: the menu buffer and the flat-colour state.
    void Init();
    void Init(VertexBuffer* vb, int shader);
    void SetShader(int shader) { m_sprite.SetShader(shader); }
    int GetShader() const { return m_sprite.GetShader(); }
    // Covers the visible area around centre; nothing at zero opacity.
    void Render(Renderer& renderer, Vec3 const& centre, float opacity);
    void Render(Renderer& renderer, float opacity);
    Sprite const& GetSprite() const { return m_sprite; }

private:
    Sprite m_sprite;
};
