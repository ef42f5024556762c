#include "game/topbar/Coin3D.h"

#include "render/device/Graphics.h"
#include "render/device/Texture.h"
#include "render/draw/Renderer.h"
#include "render/model/ImageMakers.h"
#include "render/model/ModelMaker.h"

#include <numbers>

namespace {

// A soft light from in front and a little to the right, so that the gold keeps its colour. There is no highlight
// of its own: the shine is the reflection map, tilted an eighth of a turn, mirrored in the gold as the coin spins.
const Vec3 kLightDir{-0.4472136f, 0, 0.8944272f};
const Vec3 kLightAmbient{0.6f, 0.6f, 0.6f};
const Vec3 kLightDiffuse{0.4f, 0.4f, 0.4f};
const Vec3 kLightSpecular{1, 1, 1};
constexpr float kSpecPower = 40;
constexpr float kSpecOpacity = 0;
constexpr float kReflectOpacity = 0.5f;
constexpr float kReflectTilt = std::numbers::pi_v<float> / 4;

QEL::Transform ReflectMatrix() {
    QEL::Transform tilt;
    tilt.RotateX(kReflectTilt);
    return tilt;
}

} // namespace

void CoinMesh::Initialize() {
    m_reflectMap = GetResource<ITexture>("avatar_reflect");

    SetVertexBuffer(VB::pMeshVB);
    SetAnimation(GetAnimResource("coin"));
    SetShader(Shader::LitShiny);
    const ModelResource* model = GetModelResource("model_coin");
    SetMeshData(model ? &model->GetModel().GetMeshData() : nullptr);

    m_glint.SetVertexBuffer(VB::pMenuVB);
    m_glint.SetAnimation(GetAnimResource("glint"));
    m_glint.SetShader(Shader::ColourMaskGlow);
    m_glint.SetColor(kGlintColour);
    m_glint.SetOrigin({0.5f, 0.5f});
}

void CoinMesh::Render(Renderer& renderer) {
    static const QEL::Transform reflectMatrix = ReflectMatrix();
    UniformData& u = renderer.uniforms;
    u.SetUniform("u_lightDir", kLightDir);
    u.SetUniform("u_lightPos", Vec3{0, 0, 0});
    u.SetUniform("u_lightRange", Vec2{0, 0});
    u.SetUniform("u_lightAmbient", kLightAmbient);
    u.SetUniform("u_lightDiffuse", kLightDiffuse);
    u.SetUniform("u_lightSpecular", kLightSpecular);
    u.SetUniform("u_specPower", kSpecPower);
    u.SetUniform("u_specOpacity", kSpecOpacity);
    u.SetUniform("u_reflectOpacity", kReflectOpacity);
    u.SetUniform("u_reflectMatrix", reflectMatrix);
    u.SetUniform("u_cubeMap", m_reflectMap);
    UIMesh::Render(renderer);
}
