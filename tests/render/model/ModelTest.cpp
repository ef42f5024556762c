/*
 * Checks Model, whose vertices are sets of indices into separate lists of positions, UVs and
 * normals, and whose geometry vertices are shared by vertices with equal position and normal. The
 * tests cover building faces, skinning, joining models, merging duplicates, the binary file form
 * and joint animation. Edits to positions, normals or the transform reach the final geometry only
 * through CalcFinalGeometry, so the tests call it before reading results.
 */
#include "render/model/Model.h"

#include "core/io/MemoryStream.h"

#include <gtest/gtest.h>

#include <cmath>

using QEL::MeshData;
using QEL::Model;
using QEL::ModelVertex;

namespace {

// The first three numbers of a corner are the indices of its position, UV and normal, in that
// order; -1 means it has none.
QEL::Array<ModelVertex> Corners(std::initializer_list<ModelVertex> list) {
    QEL::Array<ModelVertex> corners;
    for (const ModelVertex& v : list)
        corners.Push(v);
    return corners;
}

// A unit square in the z = 0 plane as one polygon with a shared normal and UVs.
Model Square() {
    Model m;
    m.AddPos({0, 0, 0});
    m.AddPos({1, 0, 0});
    m.AddPos({1, 1, 0});
    m.AddPos({0, 1, 0});
    // Length 2 on purpose: a later test expects the final normal to have length 1.
    m.AddNormal({0, 0, 2});
    for (int i = 0; i < 4; ++i)
        m.AddUV({float(i), 0.5f});
    // Four corners make two triangles, 0 1 2 and 0 2 3.
    m.AddFace(Corners({{0, 0, 0, -1}, {1, 1, 0, -1}, {2, 2, 0, -1}, {3, 3, 0, -1}}));
    m.CalcFinalGeometry();
    return m;
}

void ExpectNear(const Vec3& a, const Vec3& b, float tolerance = 1e-5f) {
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
    EXPECT_NEAR(a.z, b.z, tolerance);
}

} // namespace

TEST(Model, FacesAreFansAndEqualVerticesAreShared) {
    Model m;
    for (int i = 0; i < 5; ++i)
        m.AddPos({float(i), float(i * i), 0});
    const auto pentagon =
        Corners({{0, -1, -1, -1}, {1, -1, -1, -1}, {2, -1, -1, -1}, {3, -1, -1, -1}, {4, -1, -1, -1}});
    m.AddFace(pentagon);
    ASSERT_EQ(m.GetFaceCount(), 3);
    const int expected[3][3] = {{0, 1, 2}, {0, 2, 3}, {0, 3, 4}};
    for (int f = 0; f < 3; ++f)
        for (int k = 0; k < 3; ++k)
            EXPECT_EQ(m.GetFace(f).vertex[k], expected[f][k]);
    // The second pentagon finds all five of its vertices already there, so only the face count
    // grows, from 3 to 6.
    m.AddFace(pentagon);
    EXPECT_EQ(m.GetVertexCount(), 5);
    EXPECT_EQ(m.GetFaceCount(), 6);

    // A vertex that differs only in its UV is new, but shares the geometry vertex of its position and normal.
    m.AddUV({0, 0});
    const int other = m.AddVertex({0, 0, -1, -1});
    EXPECT_EQ(other, 5);
    EXPECT_EQ(m.GetGeomIndex(other), m.GetGeomIndex(0));
    EXPECT_EQ(m.GetGeomVertexCount(), 5);
    // PushVertex never looks for equals.
    EXPECT_EQ(m.PushVertex({0, -1, -1, -1}), 6);
    // The pushed vertex gets a geometry vertex of its own too, although an equal one exists.
    EXPECT_EQ(m.GetGeomVertexCount(), 6);
    // After an edit of an existing vertex the lookup still finds the right one.
    m.SetVertex(1, {4, -1, -1, -1});
    // Vertices 1 and 4 are now equal, and the lookup returns the lower index.
    EXPECT_EQ(m.AddVertex({4, -1, -1, -1}), 1);
    // No vertex uses position 1 any more, so this one is new. Indices 0 to 6 are taken, which
    // makes it 7.
    EXPECT_EQ(m.AddVertex({1, -1, -1, -1}), 7);
    // Two corners form no triangle, so the face count stays at 6.
    m.AddFace(Corners({{0, -1, -1, -1}, {1, -1, -1, -1}}));
    EXPECT_EQ(m.GetFaceCount(), 6);
}

TEST(Model, FinalGeometrySkinsAndTransforms) {
    Model plain = Square();
    ExpectNear(plain.GetFinalPos(2), {1, 1, 0});
    ExpectNear(plain.GetGeomNormal(0), {0, 0, 1}); // normalised

    QEL::Transform turn;
    turn.RotateZ(QEL::kPi / 2);
    // The point is turned first and moved afterwards: (1, 0, 0) turns to (0, -1, 0), then moves to
    // (10, -1, 0).
    turn.SetTranslation({10, 0, 0});
    plain.SetTransform(turn);
    plain.CalcFinalGeometry();
    ExpectNear(plain.GetFinalPos(1), {10, -1, 0});
    // The translation does not affect normals, and a turn about z leaves this one as it was.
    ExpectNear(plain.GetGeomNormal(0), {0, 0, 1});

    // One influence of weight 0.5 on a joint that moves the point to q: 0.5 (0.5 q) + 0.5 p.
    Model skinned;
    skinned.AddPos({1, 2, 3});
    skinned.AddJoint(L"bone");
    QEL::Transform move;
    move.SetTranslation({4, 0, 0});
    skinned.SetJointAnimation(0, move);
    skinned.AddWeight(0.5f);
    skinned.AddSkin(0, 0, 0);
    skinned.CalcFinalGeometry();
    const Vec3 q{5, 2, 3}, p{1, 2, 3};
    ExpectNear(skinned.GetFinalPos(0), q * 0.25f + p * 0.5f);
}

TEST(Model, SkinsKeepTheirStrongestInfluences) {
    Model m;
    for (float w : {0.1f, 0.4f, 0.3f, 0.2f, 0.35f, 0.05f})
        m.AddWeight(w);
    // The last argument of AddSkin is an index into the weight list, not a weight. Joints 0 to 3
    // get 0.1, 0.4, 0.3 and 0.2, which fills the four places of a skin.
    for (int j = 0; j < 4; ++j)
        m.AddSkin(2, j, j);
    // Adding to skin 2 creates skins 0 and 1 as well, both empty.
    EXPECT_EQ(m.GetSkinCount(), 3);
    // The new influence does not push out the weakest one, 0.1, but takes over the place of 0.3.
    m.AddSkin(2, 9, 4); // 0.35 replaces 0.3, the closest weight below it
    EXPECT_EQ(m.GetSkin(2).joint[2], 9);
    EXPECT_FLOAT_EQ(m.GetSkin(2).weight[2], 0.35f);
    // With no smaller weight to replace, the influence is dropped and joint 0 keeps its place.
    m.AddSkin(2, 8, 5); // 0.05 is below them all
    EXPECT_EQ(m.GetSkin(2).joint[0], 0);
    // An influence of -1, -1 adds nothing and leaves the skin empty.
    m.AddSkin(1, -1, -1);
    EXPECT_EQ(m.GetSkin(1).count, 0);
    // The weights are now 0.1, 0.4, 0.35 and 0.2, a sum of 1.05, which normalising scales to 1.
    m.NormalizeSkinWeights();
    EXPECT_NEAR(m.GetSkin(2).weight[0] + m.GetSkin(2).weight[1] + m.GetSkin(2).weight[2] + m.GetSkin(2).weight[3], 1,
                1e-6f);
}

TEST(Model, AddModelShiftsIndicesAndKeepsMissingOnes) {
    Model a = Square();
    Model b;
    b.AddPos({5, 5, 5});
    b.AddPos({6, 5, 5});
    b.AddPos({5, 6, 5});
    b.AddFace(Corners({{0, -1, -1, -1}, {1, -1, -1, -1}, {2, -1, -1, -1}}));
    b.CalcFinalGeometry();
    a.AddModel(b);
    EXPECT_EQ(a.GetPosCount(), 7);
    // The square has 4 vertices and 4 positions, so b's indices shift by 4 and its vertex 0
    // becomes 4. A missing index must stay -1; shifted, it would point at entry 3.
    EXPECT_EQ(a.GetVertex(4).position, 4);
    EXPECT_EQ(a.GetVertex(4).uv, -1);
    // The square's two triangles come first, so face 2 is b's, and its last corner moves from 2 to
    // 6.
    EXPECT_EQ(a.GetFace(2).vertex[2], 6);
    a.CalcFinalGeometry();
    const MeshData& mesh = a.GetMeshData();
    EXPECT_EQ(mesh.indices.Count(), 9);
    EXPECT_EQ(mesh.vertices[6].position, (Vec3{5, 6, 5}));
    EXPECT_EQ(mesh.vertices[6].colour, MeshData::kWhite);
    EXPECT_EQ(mesh.vertices[6].u, 0);
    // The maximum is taken for each axis separately: x = 6 comes from (6, 5, 5) and y = 6 from (5,
    // 6, 5), so no vertex lies at this point.
    EXPECT_EQ(mesh.maximum, (Vec3{6, 6, 5}));
}

TEST(Model, RemoveRedundanciesMergesEqualEntries) {
    Model m;
    m.AddPos({0, 0, 0});
    m.AddPos({1, 0, 0});
    m.AddPos({0, 1, 0});
    m.AddNormal({0, 0, 1});
    m.AddNormal({0, 0, 1});
    m.AddUV({0.5f, 0.5f});
    m.AddUV({0.5f, 0.5f});
    // PushVertex is used because it keeps duplicates, which AddVertex would look up and share.
    m.PushVertex({0, 0, 0, -1});
    m.PushVertex({1, 1, 1, -1});
    m.PushVertex({2, 0, 1, -1});
    m.PushVertex({0, 1, 1, -1}); // equal to vertex 0 once normals and UVs merge
    // The face starts at the duplicate, vertex 3. Once that merges into vertex 0, the face must be
    // redirected there or it would name a vertex that no longer exists.
    const int quad[] = {3, 1, 2};
    m.AddFace(quad, 3);
    m.RemoveRedundancies();
    EXPECT_EQ(m.GetNormalCount(), 1);
    EXPECT_EQ(m.GetUVCount(), 1);
    EXPECT_EQ(m.GetVertexCount(), 3);
    EXPECT_EQ(m.GetFace(0).vertex[0], 0);
    EXPECT_EQ(m.GetGeomVertexCount(), 3);
    EXPECT_EQ(m.GetGeomIndexCount(), 3);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(m.GetGeomVertex(m.GetGeomIndex(i)).position, i);
    m.CalcFinalGeometry();
    m.CalculateFaceNormals();
    // The face normal follows from the winding, not from the stored normals, which point to +z.
    // Corners that run counter-clockwise seen from +z give a normal towards -z.
    ExpectNear(m.GetFace(0).normal, {0, 0, -1});
}

TEST(Model, FileRoundTripAndTheSmallestFile) {
    Model m = Square();
    // The name goes beyond ASCII to show that wide characters survive the round trip.
    m.SetName(L"square\u00e9");
    m.AddJoint(L"root");
    m.AddKeyFrame(0, 0.5f, QEL::Transform());
    m.AddWeight(1);
    m.AddSkin(3, 0, 0);
    MemoryStream out(FileName(), 256, 0, IIOStream::kReadWrite);
    const int written = m.Serialize(out);
    EXPECT_EQ(written, out.GetSize());

    // A second stream over the same bytes starts reading at the beginning.
    MemoryStream in(out.GetData(), out.GetSize());
    Model back;
    EXPECT_EQ(back.Deserialize(in), written);
    EXPECT_TRUE(back.GetName() == L"square\u00e9");
    EXPECT_EQ(back.GetFaceCount(), 2);
    EXPECT_EQ(back.GetJointFrameCount(0), 1);
    EXPECT_EQ(back.GetSkin(3).count, 1);
    // Reading rebuilds the mesh data by itself; CalcFinalGeometry is not called on the copy.
    EXPECT_EQ(back.GetMeshData().vertices.Count(), 4);
    EXPECT_EQ(back.GetMeshData().vertices[2].position, (Vec3{1, 1, 0}));

    // Every way of cutting the file short gives a partial model and no more.
    for (int size = 0; size < written; size += 7) {
        // A step of 7 is no multiple of 4, so the cuts fall inside 32-bit words as well as between
        // them.
        MemoryStream part(out.GetData(), size);
        Model cut;
        EXPECT_LE(cut.Deserialize(part), size);
    }

    // One position, one vertex (0, -1, -1, -1) with its geometry, one final position and nothing else.
    const uint32_t words[] = {0,          /* transform */ 0x3f800000,
                              0,          0,
                              0,          0,
                              0x3f800000, 0,
                              0,          0,
                              0,          0x3f800000,
                              0,          0,
                              0,          0,
                              0x3f800000, 1,
                              0x40000000, 0,
                              0, // positions: (2, 0, 0)
                              0,          0,
                              0,          0,
                              0,          0, // normals, UVs, colours, joints, weights, skins
                              1,          0,
                              0xffffffff, 0xffffffff,
                              0xffffffff,    // vertices
                              1,          0, // geometry index
                              1,          0,
                              0xffffffff, // geometry vertices
                              1,          0x40400000,
                              0,          0,  // final positions: (3, 0, 0)
                              0,          0}; // final normals, faces
    MemoryStream tiny(words, int(sizeof words));
    Model small;
    EXPECT_EQ(small.Deserialize(tiny), int(sizeof words));
    const MeshData& mesh = small.GetMeshData();
    ASSERT_EQ(mesh.vertices.Count(), 1);
    // The file gives the position as (2, 0, 0) and the final position as (3, 0, 0). The mesh shows
    // 3, so final positions are taken from the file, not recomputed.
    EXPECT_EQ(mesh.vertices[0].position, (Vec3{3, 0, 0}));
    // The file holds no final normals, so the normal is zero; the missing colour becomes white.
    EXPECT_EQ(mesh.vertices[0].normal, Vec3{});
    EXPECT_EQ(mesh.vertices[0].colour, MeshData::kWhite);
    EXPECT_EQ(mesh.indices.Count(), 0);

    // A count far beyond the file's size reads what is there and stops.
    uint32_t lying[4] = {0xfffffff0, 'a', 'b', 0};
    // The stream holds 16 bytes, while its first word announces 0xfffffff0 entries.
    MemoryStream liar(lying, int(sizeof lying));
    Model damaged;
    EXPECT_LE(damaged.Deserialize(liar), int(sizeof lying));
}

TEST(Model, JointPosesComposeDownTheHierarchy) {
    Model m;
    m.AddJoint(L"root");
    m.AddJoint(L"arm");
    m.AddJoint(L"root"); // exists: nothing added
    EXPECT_EQ(m.GetJointCount(), 2);
    EXPECT_EQ(m.GetJointIndex(L"arm"), 1);
    EXPECT_EQ(m.GetJointIndex(L"leg"), -1);
    m.SetJointParent(1, 0);
    QEL::Transform a, b;
    a.SetTranslation({0, 10, 0});
    b.SetTranslation({0, 20, 0});
    m.AddKeyFrame(0, 0, a);
    m.AddKeyFrame(0, 1, b);
    QEL::Transform local;
    // The arm has no key frames, so its fixed scene pose is used below its parent.
    local.SetTranslation({1, 0, 0});
    m.SetJointScenePose(1, local);
    // A quarter of the way from y = 10 to y = 20 is 12.5. The arm adds its own x = 1 to the root's
    // movement, which gives (1, 12.5, 0).
    m.CalcAnimationTransform(0.25f);
    EXPECT_EQ(m.GetJointAnimation(0).GetTranslation(), (Vec3{0, 12.5f, 0}));
    EXPECT_EQ(m.GetJointAnimation(1).GetTranslation(), (Vec3{1, 12.5f, 0}));
    m.CalcAnimationTransform(5); // past the last key: the last pair, clamped
    EXPECT_EQ(m.GetJointAnimation(0).GetTranslation(), (Vec3{0, 20, 0}));

    // After the reset the root contributes 10, the value of its key at time 0, and no longer the
    // 20 left by the last animation step.
    m.ResetTransformHeirarchy();
    QEL::Transform chain;
    m.CalcTransformHeirarchy(1, chain);
    EXPECT_EQ(chain.GetTranslation(), (Vec3{1, 10, 0}));

    // A parent chain that loops ends.
    m.SetJointParent(0, 1);
    // Root and arm are now each other's parent. There is nothing to compare: the test passes if
    // both calls return.
    m.CalcTransformHeirarchy();
    m.CalcTransformHeirarchy(1, chain);
}
