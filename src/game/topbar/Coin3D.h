#pragma once

// The spinning gold coin the top bar throws when coins are paid: the coin model under its own light, with half
// of the reflection cube map on its face, and a glint sprite its owner draws over it.
//
//     CoinMesh coin;
//     coin.Initialize();                 // after the loading screen made "avatar_reflect"
//     coin.SetSize({56, 56});            // the model is one unit wide
//     coin.SetTransform(spin);
//     coin.Render(renderer);             // sets the coin's light in the renderer's uniforms, then draws
//     coin.GetGlint().Render(renderer);  // the owner's business
//
// The light stays set in the renderer's uniform set for the rest of the frame, until the scene sets its defaults
// again. Without the model the coin draws nothing; without the reflection map its face shows no reflection.
// Borrows the model, pictures and map from the resource registry. Main thread only.

#include "render/draw/Sprite.h"
#include "render/ui/EffectUI.h"

class ITexture;

class CoinMesh : public UIMesh {
public:
    static constexpr unsigned kGlintColour = 0xffc2ff96;

    CoinMesh() = default;
    CoinMesh(const CoinMesh&) = default;
    CoinMesh& operator=(const CoinMesh&) = default;
    ~CoinMesh() override = default;

    /// Takes the model "model_coin", its picture "coin", the glint "glint" and the map "avatar_reflect".
    void Initialize();
    void Render(Renderer& renderer) override;

    Sprite& GetGlint() { return m_glint; }
    const Sprite& GetGlint() const { return m_glint; }
    ITexture* GetReflectMap() const { return m_reflectMap; }

private:
    ITexture* m_reflectMap = nullptr;
    Sprite m_glint;
};
