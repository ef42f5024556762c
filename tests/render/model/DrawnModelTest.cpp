// A model that nobody here wrote, read by the COLLADA reader and drawn lit through the renderer: its outline sits
// where it was placed, and the light shades it from its normals. Skipped without the test-model package.
#include "ModelFiles.h"
#include "render/draw/Renderer.h"
#include "render/model/ColladaParser.h"
#include "render/model/Model.h"
#include "render/ui/EffectUI.h"
#include "support/DrawTest.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

constexpr int kSide = 128;
constexpr std::uint32_t kBackground = 0xff000000;

class DrawnModel : public DrawTest {
public:
    DrawnModel() : DrawTest(kSide, kSide) {}
};

int Brightness(std::uint32_t argb) {
    return static_cast<int>(((argb >> 16) & 0xff) + ((argb >> 8) & 0xff) + (argb & 0xff)) / 3;
}

TEST_F(DrawnModel, APackagedColladaModelDrawsLitWhereItIsPlaced) {
    const std::string path = ModelFiles::Packaged("Collada/duck.dae");
    if (path.empty())
        GTEST_SKIP() << "the test-model package is not installed";
    QEL::Model model;
    ColladaParser().Parse(ModelFiles::LoadText(path), model);
    model.CalcFinalGeometry();
    QEL::MeshData data = model.GetMeshData();
    ASSERT_GT(data.indices.Count(), 0);

    // Into a unit box about the origin, turned upright for a y that grows downwards (a half turn, so that the
    // winding stays as it was).
    data.CalcBounds();
    const Vec3 centre = (data.minimum + data.maximum) * 0.5f;
    const Vec3 extent = data.maximum - data.minimum;
    const float scale = 1.0f / std::max({extent.x, extent.y, extent.z});
    QEL::Transform fit;
    fit.SetTranslation(centre * -1.0f);
    QEL::Transform turn;
    turn.Scale({scale, scale, scale});
    turn.RotateZ(static_cast<float>(M_PI));
    data.ApplyTransform(fit * turn);
    data.CalcBounds();

    VertexBuffer* lit = graphics->CreateVertexBuffer(
        3 * data.indices.Count(), VertexTraitBuilder<VT_XYZ, VT_NORMAL, VT_COLOR_U32, VT_UV>::GetTraits(), BU_STREAM,
        BP_DEFAULT);
    UIMesh duck;
    duck.SetVertexBuffer(lit);
    duck.SetMeshData(&data);
    duck.SetShader(Shader::LitColourOpaque);
    duck.SetSize({96, 96});
    duck.SetPos({64, 64, 0});

    Renderer r(3 * data.indices.Count());
    r.SetTransform(TT_PROJECTION, PixelProjection(kSide, kSide));
    r.uniforms.SetUniform("u_fogMin", 3900.0f);
    r.uniforms.SetUniform("u_fogMax", 4000.0f);
    r.uniforms.SetUniform("u_fogPower", 2.0f);
    r.uniforms.SetUniform("u_lightDir", Vec3{-0.4472136f, 0, 0.8944272f});
    r.uniforms.SetUniform("u_lightAmbient", Vec3{0.3f, 0.3f, 0.3f});
    r.uniforms.SetUniform("u_lightDiffuse", Vec3{0.7f, 0.7f, 0.7f});
    Clear(kBackground);
    duck.Render(r);
    r.Render();

    int covered = 0, darkest = 255, brightest = 0;
    for (int y = 0; y < kSide; ++y) {
        for (int x = 0; x < kSide; ++x) {
            const std::uint32_t p = gl.Pixel(x, y);
            if (p == kBackground)
                continue;
            ++covered;
            darkest = std::min(darkest, Brightness(p));
            brightest = std::max(brightest, Brightness(p));
        }
    }
    EXPECT_EQ(gl.Pixel(2, 2), kBackground); // outside the 96-unit box about (64, 64)
    EXPECT_EQ(gl.Pixel(kSide - 3, kSide - 3), kBackground);
    EXPECT_NE(gl.Pixel(64, 64), kBackground);
    EXPECT_GT(covered, kSide * kSide / 8);
    EXPECT_LT(covered, kSide * kSide * 3 / 4);
    EXPECT_GT(brightest - darkest, 60) << "the light shades the model from its normals";
}

} // namespace
