// The readers of the drawing layer: bitmap fonts and the three model formats.

#include "FuzzTargets.h"
#include "core/io/MemoryStream.h"
#include "render/model/ColladaParser.h"
#include "render/model/Model.h"
#include "render/model/ObjParser.h"
#include "render/text/FontFixture.h"
#include "render/text/TestTexture.h"

#include <filesystem>
#include <fstream>
#include <iterator>

namespace Fuzz {

namespace {

// Where the system's package of test models puts its files, when it is installed.
constexpr char const* kPackagedModels = "/usr/share/assimp/models/";

// A file that cannot be opened gives no characters and so an empty result, not an error.
Bytes PackagedFile(char const* relative) {
    std::ifstream in(std::string(kPackagedModels) + relative, std::ios::binary);
    return Bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Empty seeds are dropped, so without the package of test models the targets just start from fewer
// seeds.
void Add(std::vector<Bytes>& seeds, Bytes bytes) {
    if (!bytes.empty())
        seeds.push_back(std::move(bytes));
}

void RunFont(uint8_t const* data, size_t size) {
    // The font is given a pointer to this texture, so the texture is declared first and outlives
    // it.
    TestTexture texture(256, 256);
    auto font = LoadBytes(std::vector<unsigned char>(data, data + size), &texture);
    // Packing and scaling come before the lookups, so that these work on the changed glyphs.
    font->SetTexturePacking(16, 32, 128, 64);
    font->ScaleGlyphs(0.5f);
    // The 288 codes cover ASCII, Latin-1 and the first 32 beyond it, whether or not the font has
    // them.
    for (int c = 0; c < 0x120; ++c) {
        font->GetGlyph(static_cast<wchar_t>(c));
        font->GetKerning(static_cast<wchar_t>(c), L'A');
    }
    // Where wchar_t has 16 bits this becomes 0x41, the letter A; where it has 32 it stays beyond
    // the 16-bit range.
    font->GetGlyph(static_cast<wchar_t>(0x10041));
    font->GetGlyph(static_cast<wchar_t>(-1));
}

std::vector<Bytes> FontSeeds() {
    FixtureFont latin = FixtureFont::Latin();
    // The pair is given in both orders with different amounts, one of them almost zero.
    latin.kerning = {{KerningData::Key('A', 'V'), -2.5f}, {KerningData::Key('V', 'A'), 1e-9f}};
    FixtureFont few;
    few.glyphs = {{65, 11}, {32, 5, 0, 0}, {0xFFFF, 13, 9, 14, 0.25f, 0.5f, 0.75f, 1}};
    return {latin.Bytes(), few.Bytes()};
}

// A model is put through everything that turns it into drawable geometry.
void Finish(QEL::Model& model) {
    // The steps work on the caller's own model, so a caller that still needs it as it was read
    // must pass a copy, as RunModel does.
    model.CalcFinalGeometry();
    model.RemoveRedundancies();
    model.CalculateFaceNormals();
}

void RunModel(uint8_t const* data, size_t size) {
    MemoryStream in(data, static_cast<int>(size));
    QEL::Model model;
    // The result is not looked at, so a model read only in part goes through the same steps as a
    // whole one.
    model.Deserialize(in);
    QEL::Model copy(model);
    Finish(copy);
    MemoryStream out(FileName(), 1 << 12, 0, IIOStream::kReadWrite);
    // The model is written as it was read, since only the copy went through Finish.
    model.Serialize(out);
}

std::vector<Bytes> ModelSeeds() {
    QEL::Model model;
    // The Add calls return the indices by which the skins and the face below refer to these parts,
    // so the parts must be added first.
    const int a = model.AddPos({0, 0, 0});
    const int b = model.AddPos({1, 0, 0});
    const int c = model.AddPos({0, 1, 0});
    const int n = model.AddNormal({0, 0, 1});
    const int uv = model.AddUV({0.5f, 0.5f});
    const int colour = model.AddDiffuse(0xFF8040FF);
    model.AddJoint(L"root");
    model.AddJoint(L"tip");
    model.SetJointParent(1, 0);
    model.AddKeyFrame(1, 0.5f, QEL::Transform());
    const int weight = model.AddWeight(1.0f);
    // Two corners get a skin, sharing one weight, and the third gets none, so the seed holds both
    // kinds of position.
    model.AddSkin(a, 0, weight);
    model.AddSkin(b, 1, weight);
    QEL::Array<QEL::ModelVertex> corners;
    // The corners differ only in position; texture coordinate, normal and colour are shared by
    // index.
    for (int p : {a, b, c})
        corners.Push(QEL::ModelVertex{p, uv, n, colour});
    model.AddFace(corners);
    MemoryStream out(FileName(), 1 << 12, 0, IIOStream::kReadWrite);
    model.Serialize(out);
    return {Bytes(out.GetData(), out.GetData() + out.GetSize())};
}

void RunCollada(uint8_t const* data, size_t size) {
    const CString<wchar_t> text = DecodeText(std::string_view(reinterpret_cast<char const*>(data), size));
    ColladaParser reader;
    QEL::Model merged;
    reader.Parse(text, merged);
    Finish(merged);
    QEL::Array<QEL::Model> parts;
    // The same reader parses the text a second time, now into separate models, so anything left
    // over from the first parse would meet the second.
    reader.Parse(text, parts);
    for (QEL::Model& part : parts)
        Finish(part);
}

std::vector<Bytes> ColladaSeeds() {
    std::vector<Bytes> seeds;
    for (char const* file :
         {"Collada/cube_triangulate.dae", "Collada/box_nested_animation.dae", "Collada/kwxport_test_vcolors.dae",
          "Collada/ConcavePolygon.dae", "Collada/cube_with_2UVs.DAE", "Collada/cube_UTF16LE.dae"})
        Add(seeds, PackagedFile(file));
    // This seed needs no installed package. Its 9 numbers make 3 points at a stride of 3, reached
    // from the triangle through the vertices and the source, and the node moves them by 1, 2 and
    // 3.
    Add(seeds, ToBytes("<COLLADA><library_geometries><geometry id=\"g\"><mesh>"
                       "<source id=\"p\"><float_array id=\"pa\" count=\"9\">0 0 0 1 0 0 0 1 0</float_array>"
                       "<technique_common><accessor source=\"#pa\" count=\"3\" stride=\"3\"/></technique_common>"
                       "</source><vertices id=\"v\"><input semantic=\"POSITION\" source=\"#p\"/></vertices>"
                       "<triangles count=\"1\"><input semantic=\"VERTEX\" source=\"#v\" offset=\"0\"/><p>0 1 2</p>"
                       "</triangles></mesh></geometry></library_geometries><library_visual_scenes><visual_scene>"
                       "<node><translate>1 2 3</translate><instance_geometry url=\"#g\"/></node></visual_scene>"
                       "</library_visual_scenes></COLLADA>"));
    return seeds;
}

void RunObj(uint8_t const* data, size_t size) {
    const CString<wchar_t> text = DecodeText(std::string_view(reinterpret_cast<char const*>(data), size));
    ObjParser reader;
    QEL::Model model;
    reader.Parse(text, model);
    // Finish runs whatever the parser made of the text, so a malformed file's partial model is
    // tried too.
    Finish(model);
}

std::vector<Bytes> ObjSeeds() {
    std::vector<Bytes> seeds;
    Add(seeds, SourceLines("content/models/coin.obj", 120));
    for (char const* file : {"OBJ/number_formats.obj", "OBJ/testmixed.obj", "OBJ/box_without_lineending.obj",
                             "invalid/malformed.obj", "invalid/malformed2.obj"})
        Add(seeds, PackagedFile(file));
    // Negative indices count back from the latest vertex, so the second face is 3, 2, 1, the first
    // one reversed. The last face leaves out texture coordinates, and its fourth corner names a
    // vertex that does not exist.
    Add(seeds,
        ToBytes("v 0 0 0\nv 1 0 0\nv 0 1 0\nvt 0 0\nvn 0 0 1\nf 1/1/1 2/1/1 3/1/1\nf -1 -2 -3\nf 1//1 2//1 3//1 4\n"));
    return seeds;
}

} // namespace

void AddRenderTargets(std::vector<Target>& targets) {
    // Each entry ties a name to its run function and to the function that makes its starting
    // inputs.
    targets.push_back({"font", RunFont, FontSeeds});
    targets.push_back({"model", RunModel, ModelSeeds});
    targets.push_back({"collada", RunCollada, ColladaSeeds});
    targets.push_back({"obj", RunObj, ObjSeeds});
}

} // namespace Fuzz
