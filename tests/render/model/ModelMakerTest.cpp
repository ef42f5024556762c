/*
 * Checks how ModelMaker turns resource parameters and an optional stream into a ModelResource.
 * Geometry comes from number lists in the parameters or from binary, COLLADA or OBJ data in the
 * stream, and the texture mapping from a named texture or animation. Helpers build the parameters
 * and own the result. Resources looked up by name must first be added to the shared Resources
 * singleton, which the fixture empties after each test.
 */
#include "render/model/ModelMaker.h"

#include "ModelFiles.h"
#include "core/io/MemoryStream.h"
#include "core/resources/RawResource.h"
#include "render/device/Surface.h"
#include "render/device/Texture.h"
#include "render/model/ImageMakers.h"
#include "support/DrawTest.h"

#include <gtest/gtest.h>

#include <cstring>
#include <initializer_list>
#include <memory>
#include <utility>

namespace {

ResourceParams Params(std::initializer_list<std::pair<const wchar_t*, const wchar_t*>> pairs) {
    ResourceParams p;
    for (const auto& [name, value] : pairs)
        p.AddParam(name, value);
    return p;
}

// The caller owns the result. A resource of another type, or none at all, records a failure and
// comes back as null.
std::unique_ptr<ModelResource> Make(const ResourceParams& params, IIOStream* stream = nullptr) {
    std::unique_ptr<IResource> made(ModelMaker().Create(params, stream));
    EXPECT_NE(dynamic_cast<ModelResource*>(made.get()), nullptr);
    return std::unique_ptr<ModelResource>(dynamic_cast<ModelResource*>(made.release()));
}

// The text takes the place of a file: the maker gets the path as a parameter and reads from a
// memory stream that lives only until this returns. The length comes from strlen, so the text ends
// at its first zero byte.
std::unique_ptr<ModelResource> MakeFromText(const char* path, const char* text) {
    // Kept in a named variable so that the pointer from Str() stays valid during the call.
    const CString<wchar_t> widePath = ModelFiles::Widen(path);
    MemoryStream stream(text, static_cast<int>(std::strlen(text)));
    return Make(Params({{L"name", L"m"}, {L"path", widePath.Str()}}), &stream);
}

class ModelMakerTest : public DrawTest {
public:
    // The singleton outlives a test, so what one test adds would otherwise be found by the next.
    // This body runs before the destructor of DrawTest, while the base part of the fixture still
    // exists.
    ~ModelMakerTest() override { Singleton<Resources>::GetInstance()->Purge(); }
};

// OBJ counts from 1, so 1/1 pairs the first position with the first UV.
const char* kTriangleObj = "v 0 0 0\nv 1 0 0\nv 0 1 0\nvt 0 0\nvt 1 0\nvt 0 1\nf 1/1 2/2 3/3\n";

// The XML declaration must be the very first thing in the document, so the raw string starts with
// it directly. With a stride of 3 the 12 floats make 4 positions, and the two triangles share the
// edge 1-2.
const char* kTriangleCollada = R"(<?xml version="1.0"?>
<COLLADA><library_geometries><geometry id="g"><mesh>
<source id="p"><float_array>0 0 0 1 0 0 0 1 0 1 1 0</float_array>
<technique_common><accessor stride="3"/></technique_common></source>
<vertices id="v"><input semantic="POSITION" source="#p"/></vertices>
<triangles count="2"><input semantic="VERTEX" source="#v" offset="0"/><p>0 1 2 1 3 2</p></triangles>
</mesh></geometry></library_geometries>
<library_visual_scenes><visual_scene id="s"><node><instance_geometry url="#g"/></node></visual_scene>
</library_visual_scenes><scene><instance_visual_scene url="#s"/></scene></COLLADA>)";

} // namespace

TEST_F(ModelMakerTest, BuildsAPolygonFromItsListsAndLeavesOutFacesThatPointOutside) {
    // Commas, spaces, tabs and line breaks all separate numbers, in any mix. Incomplete groups at
    // the end are dropped: 13 numbers give 4 positions and 9 give 4 UVs.
    const auto m = Make(Params({{L"name", L"quad"},
                                {L"pos", L"0,0,0, 10 0 0,\t0, 10,0 10 10 0 7"},
                                {L"uv", L"0 0 1 0\r\n0 1 1 1 0.5"},
                                {L"tri", L"0 1 2 1 3 2 2 3 4 0 1"}}));
    const QEL::Model& model = m->GetModel();
    EXPECT_EQ(model.GetPosCount(), 4); // the trailing 7 completes no position
    EXPECT_EQ(model.GetUVCount(), 4);
    ASSERT_EQ(model.GetFaceCount(), 2); // the face naming position 4 is left out, "0 1" is no face
    // Face 1 is 1 3 2, so its second corner is 3. One number in the triangle list selects both the
    // position and the UV; the normal stays -1, meaning none.
    EXPECT_EQ(model.GetVertex(model.GetFace(1).vertex[1]).position, 3);
    EXPECT_EQ(model.GetVertex(model.GetFace(1).vertex[1]).uv, 3);
    EXPECT_EQ(model.GetVertex(model.GetFace(1).vertex[1]).normal, -1);
    EXPECT_GT(model.GetMeshData().vertices.Count(), 0); // final geometry was computed

    // Lists are only read when all three are given; an empty model is still made.
    EXPECT_EQ(Make(Params({{L"name", L"q"}, {L"pos", L"0 0 0"}, {L"uv", L"0 0"}}))->GetModel().GetPosCount(), 0);
}

TEST_F(ModelMakerTest, ReadsTheFormatThePathAndTextCallFor) {
    const auto fromLists =
        Make(Params({{L"name", L"t"}, {L"pos", L"0 0 0 1 0 0 0 1 0"}, {L"uv", L"0 0 1 0 0 1"}, {L"tri", L"0 1 2"}}));
    MemoryStream file(FileName(), 256, 0, IIOStream::kReadWrite);
    fromLists->GetModel().Serialize(file);
    // Writing leaves the stream at its end; without the rewind there would be nothing to read.
    file.Seek(0, IIOStream::kSeekStart);
    // The extension is in capitals here and in small letters below; both are taken for the binary
    // format.
    const auto binary = Make(Params({{L"name", L"b"}, {L"path", L"models/Star.QDM"}}), &file);
    EXPECT_EQ(binary->GetModel().GetFaceCount(), 1);

    EXPECT_EQ(MakeFromText("models/tri.dae", kTriangleCollada)->GetModel().GetFaceCount(), 2);
    EXPECT_EQ(MakeFromText("models/tri.txt", kTriangleCollada)->GetModel().GetFaceCount(), 2); // text with '<'
    EXPECT_EQ(MakeFromText("models/tri.obj", kTriangleObj)->GetModel().GetFaceCount(), 1);
    // Binary garbage under the model file's extension gives an empty model, not a crash.
    EXPECT_EQ(MakeFromText("models/junk.qdm", "\xff\xff\xff\x7f garbage")->GetModel().GetFaceCount(), 0);
}

TEST_F(ModelMakerTest, MapsTheWholeTextureOrAnAnimationsFrames) {
    // The sizes are chosen so that 16-pixel frames fit four times across: du is 16 / 64 = 0.25 for
    // the animation and 1 for the whole texture.
    Surface pixels(64, 16, PIXELFORMAT::ARGB32());
    Singleton<Resources>::GetInstance()->Add(
        TextureMaker().CreateTextureFromSurface(Params({{L"name", L"skin"}, {L"type", L"texture"}}), &pixels));
    // The animation refers to the texture by its name, so the texture is added first.
    Singleton<Resources>::GetInstance()->Add(AnimationMaker().Create(
        Params({{L"name", L"cell"}, {L"texture", L"skin"}, {L"w", L"16"}, {L"framesX", L"4"}}), nullptr));
    ITexture* skin = GetResource<ITexture>("skin");
    ASSERT_NE(skin, nullptr);

    const AnimationData whole = Make(Params({{L"name", L"a"}, {L"texture", L"skin"}}))->GetMapping();
    EXPECT_EQ(whole.texture, skin);
    EXPECT_EQ(whole.width, 64);
    EXPECT_EQ(whole.height, 16);
    EXPECT_FLOAT_EQ(whole.du, 1);

    // An unknown texture name still makes a model, with a null texture and a width of 32.
    const AnimationData missing = Make(Params({{L"name", L"a"}, {L"texture", L"nothing"}}))->GetMapping();
    EXPECT_EQ(missing.texture, nullptr);
    EXPECT_EQ(missing.width, 32);

    // When both are given, the animation's frames take precedence over the whole texture.
    const AnimationData cell = Make(Params({{L"name", L"a"}, {L"texture", L"skin"}, {L"anim", L"cell"}}))->GetMapping();
    EXPECT_EQ(cell.framesX, 4);
    EXPECT_FLOAT_EQ(cell.du, 0.25f);

    EXPECT_EQ(Make(Params({{L"name", L"a"}}))->GetMapping().texture, nullptr);
    EXPECT_EQ(TextureMaker().CreateTextureFromSurface(Params({{L"name", L"n"}}), nullptr), nullptr);
}

TEST_F(ModelMakerTest, FindsModelsAndReadsRawCollada) {
    RegisterModelMaker();
    Singleton<Resources>::GetInstance()->Add(Make(Params({{L"name", L"star"}, {L"type", L"model"}})).release());
    EXPECT_NE(GetModelResource("star"), nullptr);
    EXPECT_EQ(GetModelResource("nothing"), nullptr);

    // The terminating zero is not counted, so only the text itself is copied into the resource.
    const auto length = static_cast<int>(std::strlen(kTriangleCollada));
    auto* raw = new RawResource(Params({{L"name", L"dae"}, {L"type", L"raw"}}), length);
    std::memcpy(raw->GetData(), kTriangleCollada, static_cast<size_t>(length));
    Singleton<Resources>::GetInstance()->Add(raw);
    QEL::Array<QEL::Model> models;
    // One model is already in the array, so a count of 2 shows that reading appends, and that the
    // unknown name adds nothing.
    models.Push(QEL::Model());
    GetModelResource("dae", models);
    GetModelResource("nothing", models);
    ASSERT_EQ(models.Count(), 2); // appended
    EXPECT_EQ(models[1].GetFaceCount(), 2);
    EXPECT_EQ(GetModelResource("dae"), nullptr); // raw, not a model
}
