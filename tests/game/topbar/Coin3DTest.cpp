#include "game/topbar/Coin3D.h"

#include "core/io/MemoryStream.h"
#include "platform/assets/Files.h"
#include "render/device/Texture.h"
#include "render/draw/Renderer.h"
#include "render/model/ImageMakers.h"
#include "render/model/ModelMaker.h"
#include "support/DrawTest.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

constexpr std::uint32_t kGold = 0xffc89628;
constexpr std::uint32_t kSky = 0xff2060ff;
constexpr std::uint32_t kBackground = 0xff000000;

ResourceParams Named(const wchar_t* name) {
    ResourceParams params;
    params.AddParam(L"name", name);
    return params;
}

// The shipped coin model on a plain gold picture, under a sky-blue reflection map, in the game's buffers.
class Coin3DTest : public DrawTest {
public:
    Coin3DTest() {
        VB::pMeshVB = graphics->CreateVertexBuffer(
            4096, VertexTraitBuilder<VT_XYZ, VT_NORMAL, VT_COLOR_U32, VT_UV>::GetTraits(), BU_STREAM, BP_DEFAULT);
        VB::pMenuVB = MakeStreamBuffer(64);
        Resources* registry = Singleton<Resources>::GetInstance();
        registry->Add(new AnimationResource(Named(L"coin"), MakeTexture(1, 1, {kGold}).release()));
        registry->Add(new AnimationResource(Named(L"glint"), MakeTexture(1, 1, {0xffffffff}).release()));

        std::vector<unsigned char> obj;
        EXPECT_TRUE(Engine::Files::ReadData(Engine::Files::Get().FullPathForFilename("models/coin.obj"), obj));
        MemoryStream stream(obj.data(), static_cast<int>(obj.size()));
        ResourceParams model = Named(L"model_coin");
        model.AddParam(L"path", L"models/coin.obj");
        model.AddParam(L"anim", L"coin");
        registry->Add(ModelMaker().Create(model, &stream));
    }
    ~Coin3DTest() override {
        Singleton<Resources>::GetInstance()->Purge();
        VB::pMeshVB = VB::pMenuVB = nullptr;
    }

    void AddReflectMap(std::uint32_t argb) {
        std::string faces[6];
        for (int i = 0; i < 6; ++i) {
            faces[i] = dir.File("face" + std::to_string(i) + ".png");
            WritePixelPng(faces[i], argb);
        }
        auto* cube = new TextureCubeGL(Named(L"avatar_reflect"));
        ASSERT_TRUE(cube->CreateFromFiles(faces));
        Singleton<Resources>::GetInstance()->Add(cube);
    }

    // Draws the coin, 56 units wide, face on at the middle of the view, turned about its upright axis by `turn`.
    void Draw(CoinMesh& coin, float turn = 0) {
        QEL::Transform placement;
        placement.RotateY(turn);
        placement.SetTranslation({32, 32, 0});
        coin.SetTransform(placement);
        coin.SetSize({56, 56});
        renderer.SetTransform(TT_PROJECTION, PixelProjection());
        // The scene's fog lies far beyond the coin.
        renderer.uniforms.SetUniform("u_fogMin", 3900.0f);
        renderer.uniforms.SetUniform("u_fogMax", 4000.0f);
        renderer.uniforms.SetUniform("u_fogPower", 2.0f);
        Clear(kBackground);
        coin.Render(renderer);
        renderer.Render();
        renderer.Clear();
        VB::pMeshVB->ResetStream();
    }

    TempDir dir;
    Renderer renderer{8192};
};

} // namespace

TEST_F(Coin3DTest, TakesItsModelPicturesAndMapFromTheRegistry) {
    AddReflectMap(kSky);
    CoinMesh coin;
    coin.Initialize();
    EXPECT_EQ(coin.GetShader(), Shader::LitShiny);
    EXPECT_EQ(coin.GetVertexBuffer(), VB::pMeshVB);
    EXPECT_EQ(coin.GetMeshData(), &GetModelResource("model_coin")->GetModel().GetMeshData());
    EXPECT_GT(coin.GetMeshData()->indices.Count(), 0);
    EXPECT_EQ(coin.GetAnimation().texture, GetAnimResource("coin").texture);
    EXPECT_EQ(coin.GetReflectMap(), GetResource<ITexture>("avatar_reflect"));
    EXPECT_EQ(coin.GetGlint().GetShader(), Shader::ColourMaskGlow);
    EXPECT_EQ(coin.GetGlint().GetColor(), CoinMesh::kGlintColour);
    EXPECT_EQ(coin.GetGlint().GetVertexBuffer(), VB::pMenuVB);

    const CoinMesh copy = coin; // the top bar keeps coins by value
    EXPECT_EQ(copy.GetReflectMap(), coin.GetReflectMap());
    EXPECT_EQ(copy.GetGlint().GetColor(), CoinMesh::kGlintColour);
}

// The shipped coin is a solid whose every triangle turns the same way, outward, like its face: culling then keeps
// the near side of its rim and drops the far side.
TEST_F(Coin3DTest, EveryTriangleOfTheModelTurnsOutward) {
    const QEL::MeshData& mesh = GetModelResource("model_coin")->GetModel().GetMeshData();
    const int triangles = mesh.indices.Count() / 3;
    ASSERT_GT(triangles, 0);
    int outward = 0;
    for (int t = 0; t < triangles; ++t) {
        const Vec3& a = mesh.vertices[mesh.indices[3 * t]].position;
        const Vec3& b = mesh.vertices[mesh.indices[3 * t + 1]].position;
        const Vec3& c = mesh.vertices[mesh.indices[3 * t + 2]].position;
        const Vec3 centre = (a + b + c) * (1.0f / 3); // the coin is centred on the origin
        outward += VecDot(VecCross(b - a, c - a), centre) > 0 ? 1 : 0;
    }
    EXPECT_TRUE(outward == 0 || outward == triangles) << outward << " of " << triangles;
}

// Face on, the gold is lit by the ambient light and most of the diffuse light, and mirrors half of the map's sky
// in its own colour; the coin is round and 56 units wide.
TEST_F(Coin3DTest, ItsFaceCatchesTheLightAndTheReflection) {
    AddReflectMap(kSky);
    CoinMesh coin;
    coin.Initialize();
    Draw(coin);
    const std::uint32_t lit = gl.Pixel(32, 32);
    // gold x (0.6 + 0.4 x 0.894 + sky / 2)
    EXPECT_TRUE(Near(lit, 0xffcbab3a, 4));
    EXPECT_TRUE(Near(gl.Pixel(32, 6), lit, 24));     // the whole face, up to near the rim
    EXPECT_TRUE(Near(gl.Pixel(32, 1), kBackground)); // round: nothing beyond its radius
    EXPECT_TRUE(Near(gl.Pixel(8, 8), kBackground));  // nor in the corners of its square
    const UniformData::Entry* map = renderer.uniforms.Find("u_cubeMap");
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(map->texture, coin.GetReflectMap());
    EXPECT_FLOAT_EQ(renderer.uniforms.Find("u_reflectOpacity")->value[0], 0.5f);

    // Turned most of the way round the light, the coin shows its rim: a narrow band, still gold.
    Draw(coin, 1.4f);
    EXPECT_TRUE(Near(gl.Pixel(20, 32), kBackground));
    EXPECT_FALSE(Near(gl.Pixel(32, 32), kBackground, 40));
}

TEST_F(Coin3DTest, WithoutTheMapItShowsNoReflectionAndWithoutTheModelNothing) {
    CoinMesh coin;
    coin.Initialize();
    EXPECT_EQ(coin.GetReflectMap(), nullptr);
    Draw(coin);
    EXPECT_TRUE(Near(gl.Pixel(32, 32), 0xffbf8f26, 4)); // the lit gold alone
    const UniformData::Entry* map = renderer.uniforms.Find("u_cubeMap");
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(map->texture, nullptr);

    Singleton<Resources>::GetInstance()->RemoveAndDelete(GetModelResource("model_coin"));
    CoinMesh bare;
    bare.Initialize();
    Draw(bare);
    EXPECT_TRUE(Near(gl.Pixel(32, 32), kBackground));
}
