/*
 * Feeds the COLLADA reader small documents built from strings and checks the faces, normals,
 * colours, transforms and skin that come out, then runs it over packaged model files. Document and
 * Source wrap a mesh in the markup around it, and Merged parses into one Model and calls
 * CalcFinalGeometry, after which final positions and mesh data can be read. Parsing into an array
 * of models instead keeps the parts separate, each with its own name and transform. For the
 * packaged files the expected triangle count comes from DeclaredTriangles, a plain text search
 * that shares no code with the reader.
 */
#include "render/model/ColladaParser.h"

#include "ModelFiles.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

using ModelFiles::Widen;
using QEL::Model;

namespace {

// A document of one geometry "g" whose mesh holds `mesh`, placed by a scene node with `placement`.
std::string Document(const std::string& mesh, const std::string& placement = "") {
    return "<?xml version=\"1.0\"?><COLLADA><library_geometries><geometry id=\"g\" name=\"thing\"><mesh>" + mesh +
           "</mesh></geometry></library_geometries><library_visual_scenes><visual_scene id=\"s\">"
           "<node name=\"placed\">" +
           placement + "<instance_geometry url=\"#g\"/></node></visual_scene></library_visual_scenes></COLLADA>";
}

std::string Source(const std::string& id, const std::string& values, int stride) {
    return "<source id=\"" + id + "\"><float_array>" + values + "</float_array><technique_common><accessor stride=\"" +
           std::to_string(stride) + "\"/></technique_common></source>";
}

// Primitives name #vtx, which leads on to #pos. The three normals differ, so a test can tell which
// corner each one went to.
const std::string kTriangle = Source("pos", "0 0 0  1 0 0  0 1 0", 3) + Source("nrm", "0 0 1  0 0 -1  1 0 0", 3) +
                              "<vertices id=\"vtx\"><input semantic=\"POSITION\" source=\"#pos\"/></vertices>";

Model Merged(const std::string& text) {
    Model m;
    ColladaParser().Parse(Widen(text.c_str()), m);
    m.CalcFinalGeometry();
    return m;
}

int CornerPosition(const Model& m, int face, int corner) {
    return m.GetVertex(m.GetFace(face).vertex[corner]).position;
}

} // namespace

TEST(ColladaParser, TrianglesReverseTheirWinding) {
    const Model m = Merged(Document(kTriangle + "<triangles><input semantic=\"VERTEX\" offset=\"0\" source=\"#vtx\"/>"
                                                "<input semantic=\"NORMAL\" offset=\"1\" source=\"#nrm\"/>"
                                                "<p>0 0 1 1 2 2</p></triangles>"));
    ASSERT_EQ(m.GetFaceCount(), 1);
    // The file's corners 0, 1, 2 come out as 2, 1, 0, and each normal moves with its corner:
    // corner 0 now has the file's third normal.
    EXPECT_EQ(CornerPosition(m, 0, 0), 2);
    EXPECT_EQ(CornerPosition(m, 0, 1), 1);
    EXPECT_EQ(CornerPosition(m, 0, 2), 0);
    EXPECT_EQ(m.GetNormal(m.GetVertex(m.GetFace(0).vertex[0]).normal), (Vec3{1, 0, 0}));
    // The array form names a part after the scene node that places it, not after the geometry,
    // which is called thing.
    QEL::Array<Model> parts;
    ColladaParser().Parse(Widen(Document(kTriangle + "<triangles><input semantic=\"VERTEX\" offset=\"0\" "
                                                     "source=\"#vtx\"/><p>0 1 2</p></triangles>")
                                    .c_str()),
                          parts);
    ASSERT_EQ(parts.Count(), 1);
    EXPECT_TRUE(parts[0].GetName() == L"placed");
}

TEST(ColladaParser, PolylistsAreFansAndColoursAreBytes) {
    const std::string mesh = Source("pos", "0 0 0  1 0 0  1 1 0  0 1 0", 3) +
                             Source("col", "1 0.5 0 0.2  2 -1 0 1", 4) +
                             "<vertices id=\"vtx\"><input semantic=\"POSITION\" source=\"#pos\"/></vertices>"
                             "<polylist><input semantic=\"VERTEX\" offset=\"0\" source=\"#vtx\"/>"
                             "<input semantic=\"COLOR\" offset=\"1\" source=\"#col\"/>"
                             "<vcount>4</vcount><p>0 0 1 1 2 0 3 1</p></polylist>";
    // The index list holds pairs of position and colour. One polygon of four corners becomes a fan
    // of 4 - 2 = 2 triangles.
    const Model m = Merged(Document(mesh));
    EXPECT_EQ(m.GetFaceCount(), 2);
    ASSERT_EQ(m.GetDiffuseCount(), 2);
    // 0.5 of 255 is 127.5, cut to 7F. The file's alpha of 0.2 is dropped and the top byte is FF.
    EXPECT_EQ(m.GetDiffuse(0), 0xFFFF7F00u);
    EXPECT_EQ(m.GetDiffuse(1), 0xFFFF0000u); // out-of-range parts are held to 0..255
}

TEST(ColladaParser, NormalsOnePerPositionFollowTheVertexIndex) {
    // The NORMAL input stands inside the vertices element and has no offset, so the one index per
    // corner picks both position and normal.
    const std::string mesh =
        Source("pos", "0 0 0  1 0 0  0 1 0", 3) + Source("nrm", "0 0 1  0 1 0  1 0 0", 3) +
        "<vertices id=\"vtx\"><input semantic=\"POSITION\" source=\"#pos\"/>"
        "<input semantic=\"NORMAL\" source=\"#nrm\"/></vertices>"
        "<triangles><input semantic=\"VERTEX\" offset=\"0\" source=\"#vtx\"/><p>0 1 2</p></triangles>";
    const Model m = Merged(Document(mesh));
    ASSERT_EQ(m.GetFaceCount(), 1);
    for (int k = 0; k < 3; ++k) {
        const QEL::ModelVertex& v = m.GetVertex(m.GetFace(0).vertex[k]);
        ASSERT_GE(v.normal, 0);
        const Vec3 expected[] = {{0, 0, 1}, {0, 1, 0}, {1, 0, 0}};
        // Reversed winding means corner k is not the file's corner k, so the expected normal is
        // looked up by position.
        EXPECT_EQ(m.GetNormal(v.normal), expected[v.position]);
    }
}

TEST(ColladaParser, SceneTransformsAreBakedInWithRotationsInDegrees) {
    const std::string triangles = "<triangles><input semantic=\"VERTEX\" offset=\"0\" source=\"#vtx\"/>"
                                  "<input semantic=\"NORMAL\" offset=\"0\" source=\"#nrm\"/><p>0 1 2</p></triangles>";
    // The elements apply from last to first: doubling gives (2, 0, 0), the turn (0, -2, 0) and the
    // move (10, -2, 0). Moving first would double and turn the 10 as well.
    const Model m = Merged(Document(kTriangle + triangles, "<translate>10 0 0</translate><rotate>0 0 1 90</rotate>"
                                                           "<scale>2 2 2</scale>"));
    // (1, 0, 0): its X axis row turned a quarter about Z, doubled, then moved.
    EXPECT_NEAR(m.GetFinalPos(1).x, 10, 1e-5f);
    EXPECT_NEAR(m.GetFinalPos(1).y, -2, 1e-5f);
    // The node's transform is already in the positions, so leaving it on the model too would apply
    // it twice.
    EXPECT_EQ(m.GetTransform(), QEL::Transform());

    QEL::Array<Model> parts;
    // Separate parts keep the transform beside the geometry: position 1 stays at (1, 0, 0) and the
    // move of 10 is found on the part.
    ColladaParser().Parse(Widen(Document(kTriangle + triangles, "<translate>10 0 0</translate>").c_str()), parts);
    ASSERT_EQ(parts.Count(), 1);
    EXPECT_EQ(parts[0].GetTransform().GetTranslation(), (Vec3{10, 0, 0}));
    EXPECT_EQ(parts[0].GetPos(1), (Vec3{1, 0, 0}));
}

TEST(ColladaParser, EachPolygonListKeepsItsOwnNormalsAndTextureCoordinates) {
    // Both lists use index 0 for their normal and texture coordinate, but each means its own
    // source. In the merged model the two must end up as different entries, or the second face
    // would take the first one's normal.
    const std::string mesh =
        Source("pos", "0 0 0  1 0 0  0 1 0  1 1 0", 3) + Source("up", "0 0 1", 3) + Source("down", "0 0 -1", 3) +
        Source("uvA", "0 0", 2) + Source("uvB", "0.5 0.25", 2) +
        "<vertices id=\"vtx\"><input semantic=\"POSITION\" source=\"#pos\"/></vertices>"
        "<triangles><input semantic=\"VERTEX\" offset=\"0\" source=\"#vtx\"/>"
        "<input semantic=\"NORMAL\" offset=\"1\" source=\"#up\"/><input semantic=\"TEXCOORD\" offset=\"1\" "
        "source=\"#uvA\"/><p>0 0 1 0 2 0</p></triangles>"
        "<triangles><input semantic=\"VERTEX\" offset=\"0\" source=\"#vtx\"/>"
        "<input semantic=\"NORMAL\" offset=\"1\" source=\"#down\"/><input semantic=\"TEXCOORD\" offset=\"1\" "
        "source=\"#uvB\"/><p>1 0 3 0 2 0</p></triangles>";
    const Model m = Merged(Document(mesh));
    ASSERT_EQ(m.GetFaceCount(), 2);
    const QEL::ModelVertex& first = m.GetVertex(m.GetFace(0).vertex[0]);
    const QEL::ModelVertex& second = m.GetVertex(m.GetFace(1).vertex[0]);
    EXPECT_EQ(m.GetNormal(first.normal), (Vec3{0, 0, 1}));
    EXPECT_EQ(m.GetNormal(second.normal), (Vec3{0, 0, -1}));
    // v is turned over as 1 - v: 0 becomes 1, and 0.25 becomes 0.75.
    EXPECT_EQ(m.GetUV(first.uv), (Vec2{0, 1}));
    EXPECT_EQ(m.GetUV(second.uv), (Vec2{0.5f, 0.75f}));
    EXPECT_EQ(m.GetMeshData().vertices[m.GetFace(1).vertex[0]].normal, (Vec3{0, 0, -1}));
}

TEST(ColladaParser, DamagedReferencesEnd) {
    // A vertices element that names itself, a face with an index past its source, and a short index list.
    const std::string mesh = Source("pos", "0 0 0  1 0 0  0 1 0", 3) +
                             "<vertices id=\"vtx\"><input semantic=\"POSITION\" source=\"#pos\"/>"
                             "<input semantic=\"VERTEX\" source=\"#vtx\"/></vertices>"
                             "<triangles><input semantic=\"VERTEX\" offset=\"0\" source=\"#vtx\"/>"
                             "<p>0 1 2  0 1 7  2 1</p></triangles>";
    const Model m = Merged(Document(mesh));
    EXPECT_EQ(m.GetPosCount(), 3);
    // Of the eight indices, 0 1 2 make a face, 0 1 7 are dropped because 7 is past the three
    // positions, and 2 1 are too few.
    EXPECT_EQ(m.GetFaceCount(), 1);

    for (const char* text : {"", "<", "<COLLADA>", "<COLLADA><library_geometries><geometry/></library_geometries>",
                             "<a><library_visual_scenes><visual_scene><node><rotate/><instance_geometry url=\"\"/>"
                             "</node></visual_scene></library_visual_scenes></a>"}) {
        Model empty;
        ColladaParser().Parse(Widen(text), empty);
        EXPECT_EQ(empty.GetFaceCount(), 0) << text;
    }
}

TEST(ColladaParser, SkinsJointsAndTheirArmature) {
    // The skin names its geometry by its source, #g, so the scene can still place plain #g. Each
    // bind matrix is 16 numbers in rows, with the move in the fourth column: the knee's is -5 in
    // x.
    const std::string controllers =
        "<library_controllers><controller><skin source=\"#g\">"
        "<source id=\"names\"><Name_array>hip knee</Name_array><technique_common><accessor stride=\"1\"/>"
        "</technique_common></source>" +
        Source("binds", "1 0 0 0 0 1 0 0 0 0 1 0 0 0 0 1  1 0 0 -5 0 1 0 0 0 0 1 0 0 0 0 1", 16) +
        Source("w", "1 0.25 0.75", 1) +
        "<joints><input semantic=\"JOINT\" source=\"#names\"/><input semantic=\"INV_BIND_MATRIX\" "
        "source=\"#binds\"/></joints>"
        "<vertex_weights><input semantic=\"JOINT\" offset=\"0\" source=\"#names\"/>"
        "<input semantic=\"WEIGHT\" offset=\"1\" source=\"#w\"/><vcount>1 2 0</vcount><v>0 0  0 1 1 2</v>"
        "</vertex_weights></skin></controller></library_controllers>";
    std::string text = Document(kTriangle + "<triangles><input semantic=\"VERTEX\" offset=\"0\" source=\"#vtx\"/>"
                                            "<p>0 1 2</p></triangles>");
    // Both finds are made on the text as it stands at that moment, so the first insertion does not
    // spoil the second position.
    text.insert(text.find("<library_visual_scenes>"), controllers);
    text.insert(text.find("<node name=\"placed\">"),
                "<node name=\"Armature\" id=\"arm\"><node id=\"hip\" type=\"JOINT\"><matrix>1 0 0 3 0 1 0 0 0 0 1 0 0 "
                "0 0 1</matrix><node id=\"knee\" type=\"JOINT\"/></node></node>");
    Model m;
    ColladaParser().Parse(Widen(text.c_str()), m);
    ASSERT_EQ(m.GetJointCount(), 2);
    EXPECT_EQ(m.GetJointParent(1), 0);
    EXPECT_EQ(m.GetJointScenePose(0).GetTranslation(), (Vec3{3, 0, 0}));
    EXPECT_EQ(m.GetJointInvBindPose(1).GetTranslation(), (Vec3{-5, 0, 0}));
    // The vcount of 1 2 0 deals out the pairs of joint and weight index: vertex 0 gets hip at 1,
    // vertex 1 hip at 0.25 and knee at 0.75, and vertex 2 nothing, yet it still has a record.
    ASSERT_EQ(m.GetSkinCount(), 3);
    EXPECT_EQ(m.GetSkin(0).count, 1);
    EXPECT_EQ(m.GetSkin(1).count, 2);
    EXPECT_FLOAT_EQ(m.GetSkin(1).weight[0], 0.25f);
    EXPECT_EQ(m.GetSkin(1).joint[1], 1);
    EXPECT_EQ(m.GetSkin(2).count, 0);
}

namespace {

// Triangles a COLLADA file declares: each "triangles" element its count, each "polylist" the fans of its vcount,
// each "polygons" element one fan per "p" (corners = numbers / inputs).
int DeclaredTriangles(const std::string& text) {
    // The text between `open` and `close` from `from` on, with `from` moved past it; empty when there is none.
    auto between = [&text](size_t& from, const std::string& open, const std::string& close) {
        const size_t a = text.find(open, from);
        const size_t b = a == std::string::npos ? a : text.find(close, a + open.size());
        if (b == std::string::npos) {
            from = std::string::npos;
            return std::string();
        }
        from = b + close.size();
        return text.substr(a + open.size(), b - a - open.size());
    };
    auto words = [](const std::string& s) {
        std::istringstream in(s);
        int n = 0;
        for (std::string w; in >> w;)
            ++n;
        return n;
    };
    int triangles = 0;
    // Once nothing more is found, between sets at to npos, which ends the loop, and its empty
    // result adds nothing.
    for (size_t at = 0; at != std::string::npos;) {
        const std::string head = between(at, "<triangles", ">");
        const size_t count = head.find("count=\"");
        // 7 is the length of the text searched for, up to and including the quote, and stoi stops
        // at the closing quote.
        if (count != std::string::npos)
            triangles += std::stoi(head.substr(count + 7));
    }
    for (size_t at = 0; at != std::string::npos;) {
        std::istringstream counts(between(at, "<vcount>", "</vcount>"));
        for (int n; counts >> n;)
            triangles += n - 2;
    }
    for (size_t at = 0; at != std::string::npos;) {
        const std::string block = between(at, "<polygons", "</polygons>");
        int inputs = 0;
        for (size_t i = block.find("<input"); i != std::string::npos; i = block.find("<input", i + 1))
            ++inputs;
        // Each corner has one number per input: 12 numbers with 3 inputs are 4 corners, so a fan
        // of 2 triangles.
        for (size_t i = block.find("<p>"); i != std::string::npos; i = block.find("<p>", i + 1))
            triangles += words(block.substr(i + 3, block.find("</p>", i) - i - 3)) / inputs - 2;
    }
    return triangles;
}

std::string Utf8Of(const CString<wchar_t>& text) {
    std::string narrow;
    // Characters past ASCII become question marks. The tags and numbers that get counted are
    // ASCII, so the count is not changed.
    for (int i = 0; i < text.Length(); ++i)
        narrow += text.Str()[i] < 128 ? char(text.Str()[i]) : '?';
    return narrow;
}

} // namespace

TEST(ColladaParser, PackagedModelsHaveTheirDeclaredTriangles) {
    for (const char* name : {"Collada/duck.dae", "Collada/cube_UTF16LE.dae", "Collada/teapots.DAE"}) {
        const std::string path = ModelFiles::Packaged(name);
        if (path.empty())
            GTEST_SKIP() << "the test-model package is not installed";
        const CString<wchar_t> text = ModelFiles::LoadText(path);
        Model m;
        ColladaParser().Parse(text, m);
        m.CalcFinalGeometry();
        const int declared = DeclaredTriangles(Utf8Of(text));
        // A text search that found nothing would give 0, and 0 could match a reader that also
        // found nothing.
        EXPECT_GT(declared, 0) << name;
        EXPECT_EQ(m.GetFaceCount(), declared) << name;
        EXPECT_EQ(m.GetMeshData().indices.Count(), 3 * declared) << name;
    }
}

TEST(ColladaParser, EveryPackagedDocumentEndsWithoutCrashing) {
    const std::string folder = ModelFiles::Packaged("Collada");
    if (folder.empty())
        GTEST_SKIP() << "the test-model package is not installed";
    std::vector<std::string> paths;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        paths.push_back(entry.path().string());
    // kRoot is joined without a separator, so it has to end in one.
    for (const auto& entry : std::filesystem::directory_iterator(std::string(ModelFiles::kRoot) + "invalid"))
        paths.push_back(entry.path().string());
    for (const std::string& path : paths) {
        if (std::filesystem::file_size(path) > 4'000'000)
            continue;
        Model m;
        ColladaParser().Parse(ModelFiles::LoadText(path), m);
        m.CalcFinalGeometry();
        // An upper bound, unlike the exact count for the three named models: these documents need
        // not yield three indices for each face.
        EXPECT_LE(m.GetMeshData().indices.Count(), 3 * m.GetFaceCount()) << path;
    }
}
