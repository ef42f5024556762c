/*
 * Parses small OBJ texts and whole model files with ObjParser and compares the resulting Model
 * with values worked out by hand or counted separately. Parse turns a literal into a model, and
 * Corners flattens a face into index triples that compare with plain lists. The small cases pin
 * down indexing, skipping and fan splitting; the packaged models check the relations between
 * faces, vertices and indices on large input, and are skipped when the package is absent.
 */
#include "render/model/ObjParser.h"

#include "ModelFiles.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

using ModelFiles::Widen;
using QEL::Model;

namespace {

Model Parse(const char* text) {
    Model m;
    ObjParser().Parse(Widen(text), m);
    return m;
}

// The corners of face f, as (position, UV, normal) triples.
std::vector<std::array<int, 3>> Corners(const Model& m, int f) {
    std::vector<std::array<int, 3>> corners;
    for (int v : m.GetFace(f).vertex) {
        const QEL::ModelVertex& mv = m.GetVertex(v);
        // The indices count from 0, one less than in the text, and -1 marks a part that the corner
        // did not give.
        corners.push_back({mv.position, mv.uv, mv.normal});
    }
    return corners;
}

// Seven positions, eight UVs and nine normals, so that the corner 7/8/9 uses the last entry of its
// lists.
const char* kNine = "v 1 2 3\nv 4 5 6\nv 7 8 9\nv 0 0 0\nv 0 0 1\nv 0 1 0\nv 1 0 0\n"
                    "vt 0.25 0.25\nvt 0 0\nvt 0 1\nvt 1 1\nvt 1 0\nvt 0.5 0.5\nvt 0.1 0.1\nvt 0.2 0.2\n"
                    "vn 0 0 1\nvn 0 1 0\nvn 1 0 0\nvn 0 0 -1\nvn 0 -1 0\nvn -1 0 0\nvn 1 1 0\nvn 0 1 1\nvn 1 0 1\n";

} // namespace

// Lines with too few numbers ("v 1 2", "vt 5") and unknown keywords ("vx") add nothing, so one
// entry per list remains. A position's y changes sign, and a texture coordinate's second value
// becomes 1 - v: 0.25 turns into 0.75.
TEST(ObjParser, ReadsPositionsTexturesAndComments) {
    const Model m =
        Parse("# a comment\nv 1 2 3 # trailing\r\nv 1 2\n\nvt 0.25 0.25\nvt 5\nvn 0 0 1\ng part\nvx 1 2 3\n");
    ASSERT_EQ(m.GetPosCount(), 1);
    EXPECT_EQ(m.GetPos(0), (Vec3{1, -2, 3}));
    ASSERT_EQ(m.GetUVCount(), 1);
    EXPECT_EQ(m.GetUV(0), (Vec2{0.25f, 0.75f}));
    EXPECT_EQ(m.GetNormal(0), (Vec3{0, 0, 1}));
    EXPECT_EQ(m.GetFaceCount(), 0);
}

TEST(ObjParser, FacesAndTheirCorners) {
    std::string text = kNine;
    text += "f 1/2/3 4/5/6 7/8/9\n"
            "f 1//3 2//3 3//3\n"
            "f 1 2 3 4\n"
            "f\t5/1\t6/1 \x0b 7/1\n";
    const Model m = Parse(text.c_str());
    // The quad counts as two faces: "f 1 2 3 4" becomes the fan 0, 1, 2 and 0, 2, 3 around its
    // first corner.
    ASSERT_EQ(m.GetFaceCount(), 1 + 1 + 2 + 1);
    using C = std::array<int, 3>;
    EXPECT_EQ(Corners(m, 0), (std::vector<C>{{0, 1, 2}, {3, 4, 5}, {6, 7, 8}}));
    EXPECT_EQ(Corners(m, 1), (std::vector<C>{{0, -1, 2}, {1, -1, 2}, {2, -1, 2}}));
    EXPECT_EQ(Corners(m, 2), (std::vector<C>{{0, -1, -1}, {1, -1, -1}, {2, -1, -1}}));
    EXPECT_EQ(Corners(m, 3), (std::vector<C>{{0, -1, -1}, {2, -1, -1}, {3, -1, -1}}));
    EXPECT_EQ(Corners(m, 4), (std::vector<C>{{4, 0, -1}, {5, 0, -1}, {6, 0, -1}}));
    // The corners of "f 1 2 3 4" reuse the vertices of the face before.
    EXPECT_EQ(m.GetFace(2).vertex[0], m.GetFace(3).vertex[0]);
    // Final geometry and mesh data come with the parse.
    EXPECT_EQ(m.GetMeshData().indices.Count(), 15);
    EXPECT_EQ(m.GetMeshData().vertices[0].position, (Vec3{1, -2, 3}));
}

// One index outside its list drops the whole face. Position 4 is past the three given, UV 2 past
// the single one, normal 1 has no list to point into, and zero or negative numbers are refused
// too. Only the last line survives.
TEST(ObjParser, FacesOutsideTheListsAreSkipped) {
    const Model m = Parse("v 0 0 0\nv 1 0 0\nv 0 1 0\nvt 0 0\n"
                          "f 1 2 4\nf 1/2 2 3\nf 1//1 2 3\nf 0 1 2\nf -1 -2 -3\nf 1/1 2/1 3/1\n");
    ASSERT_EQ(m.GetFaceCount(), 1);
    EXPECT_EQ(m.GetVertex(m.GetFace(0).vertex[1]).uv, 0);
    EXPECT_EQ(m.GetMeshData().indices.Count(), 3);
}

namespace {

// Triangles a file's faces make as fans: each "f" line of n corners gives n - 2.
int FanTriangles(const std::string& path) {
    std::ifstream in(path);
    std::string line;
    int triangles = 0;
    while (std::getline(in, line)) {
        std::istringstream words(line);
        std::string kind, corner;
        words >> kind;
        if (kind != "f")
            continue;
        int corners = 0;
        while (words >> corner)
            ++corners;
        // Without the check a line with a single corner would lower the total by 1.
        triangles += corners > 2 ? corners - 2 : 0;
    }
    return triangles;
}

} // namespace

TEST(ObjParser, PackagedModels) {
    for (const char* name : {"OBJ/spider.obj", "OBJ/WusonOBJ.obj"}) {
        const std::string path = ModelFiles::Packaged(name);
        if (path.empty())
            GTEST_SKIP() << "the test-model package is not installed";
        Model m;
        ObjParser().Parse(ModelFiles::LoadText(path), m);
        const int expected = FanTriangles(path);
        // An unreadable file would count 0 triangles and match an empty model; the lower bound
        // rules that out.
        EXPECT_GT(expected, 1000) << name;
        EXPECT_EQ(m.GetFaceCount(), expected) << name;
        EXPECT_EQ(m.GetMeshData().indices.Count(), 3 * expected) << name;
        EXPECT_LT(m.GetVertexCount(), 3 * expected) << name; // corners are shared
        const QEL::MeshData& mesh = m.GetMeshData();
        EXPECT_LT(mesh.minimum.x, mesh.maximum.x) << name;
    }
}

TEST(ObjParser, EveryPackagedTextEndsWithoutCrashing) {
    const std::string folder = ModelFiles::Packaged("OBJ");
    if (folder.empty())
        GTEST_SKIP() << "the test-model package is not installed";
    std::vector<std::string> paths;
    for (const char* sub : {"OBJ", "invalid", "Collada"})
        for (const auto& entry : std::filesystem::directory_iterator(std::string(ModelFiles::kRoot) + sub))
            if (entry.is_regular_file() && entry.file_size() < 4'000'000)
                paths.push_back(entry.path().string());
    for (const std::string& path : paths) {
        Model m;
        ObjParser().Parse(ModelFiles::LoadText(path), m);
        // Collada text is not OBJ, so no face count can be foretold here; three indices per face
        // must hold whatever was parsed.
        EXPECT_EQ(m.GetMeshData().indices.Count(), 3 * m.GetFaceCount()) << path;
    }
}
