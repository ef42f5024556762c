/*
 * Checks the operations on a mesh held as vertices plus a triangle index list: reversing,
 * reordering, merging, flattening, smoothing, bounds, transforms and recolouring. Each test builds
 * a small mesh from an index list, changes it in place and compares the indices or vertices with
 * results worked out by hand. Later steps of a test often depend on the mesh the earlier ones left
 * behind.
 */
#include "render/model/MeshData.h"

#include <gtest/gtest.h>

using QEL::MeshData;
using QEL::MeshVertex;

namespace {

// Vertex i lies on a lattice two wide, at (i % 2, i / 2, 0), so vertex 3 is at (1, 1, 0). Indices
// are not checked against vertexCount.
MeshData FromIndices(std::initializer_list<int> indices, int vertexCount) {
    MeshData m;
    for (int i : indices)
        m.indices.Push(i);
    for (int i = 0; i < vertexCount; ++i) {
        MeshVertex v;
        v.position = {float(i % 2), float(i / 2), 0};
        v.normal = {0, 0, 1};
        m.vertices.Push(v);
    }
    return m;
}

std::vector<int> Indices(const MeshData& m) {
    return {m.indices.begin(), m.indices.end()};
}

} // namespace

TEST(MeshData, IndexOrderOperations) {
    MeshData m = FromIndices({0, 1, 2, 3, 4, 5}, 6);
    m.ReverseFaces();
    // The list as a whole runs backwards, so the two triangles also trade places. Each winding
    // flips, and the stored normals flip with it.
    EXPECT_EQ(Indices(m), (std::vector<int>{5, 4, 3, 2, 1, 0}));
    EXPECT_EQ(m.vertices[0].normal, (Vec3{0, 0, -1}));

    MeshData quad = FromIndices({0, 1, 2, 2, 1, 3}, 4);
    quad.InitBaryQuads();
    // Each triangle is rotated, its winding kept, until the corner off the shared edge 1-2 is in
    // the middle: 0 1 2 becomes 2 0 1, and 2 1 3 becomes 1 3 2.
    EXPECT_EQ(Indices(quad), (std::vector<int>{2, 0, 1, 1, 3, 2}));
    MeshData apart = FromIndices({0, 1, 2, 3, 4, 5}, 6);
    apart.InitBaryQuads(); // no shared edge: left as it was
    EXPECT_EQ(Indices(apart), (std::vector<int>{0, 1, 2, 3, 4, 5}));
}

TEST(MeshData, MergingNearPositions) {
    MeshData m = FromIndices({0, 1, 2, 1, 3, 2}, 4);
    m.vertices[1].position = {0.005f, 0, 0}; // 0.005 from vertex 0
    m.vertices[3].position = {0.02f, 0, 0};  // 0.02 away: kept
    m.RemoveRedundantPos();
    EXPECT_EQ(m.vertices.Count(), 3);
    // Vertex 1 joins vertex 0, so the old 2 and 3 move down to 1 and 2. The first triangle
    // collapses to 0 0 1 but stays in the list.
    EXPECT_EQ(Indices(m), (std::vector<int>{0, 0, 1, 0, 2, 1}));
    EXPECT_EQ(m.vertices[2].position, (Vec3{0.02f, 0, 0}));
}

TEST(MeshData, SmoothingAndFlattening) {
    // Two triangles folded along the shared edge 1-2.
    MeshData m = FromIndices({0, 2, 1, 1, 2, 3}, 4);
    m.vertices[3].position = {1, 1, 1};
    MeshData flat = m;
    // Flattening gives each corner a vertex of its own, 2 x 3 = 6. With 0 the copies keep their
    // stored normals; with 1, below, they take the normal of their face.
    flat.Flatten(0);
    EXPECT_EQ(flat.vertices.Count(), 6);
    EXPECT_EQ(Indices(flat), (std::vector<int>{0, 1, 2, 3, 4, 5}));
    EXPECT_EQ(flat.vertices[4].normal, (Vec3{0, 0, 1}));

    flat = m;
    flat.Flatten(1);
    for (int t = 0; t < 2; ++t) {
        // Triangle t now owns vertices 3t to 3t + 2, so the index list can be bypassed.
        const Vec3 face = QEL::FaceNormal(flat.vertices[3 * t].position, flat.vertices[3 * t + 1].position,
                                          flat.vertices[3 * t + 2].position);
        for (int k = 0; k < 3; ++k)
            EXPECT_EQ(flat.vertices[3 * t + k].normal, face);
    }

    m.Smooth();
    // The shared corners average the two faces; each unit length.
    EXPECT_NEAR(VecLength(m.vertices[1].normal), 1, 1e-6f);
    // Above 0.5 means within 60 degrees of the first face's normal.
    EXPECT_GT(VecDot(m.vertices[1].normal,
                     QEL::FaceNormal(m.vertices[0].position, m.vertices[2].position, m.vertices[1].position)),
              0.5f);

    m.CalcBounds();
    EXPECT_EQ(m.minimum, (Vec3{0, 0, 0}));
    EXPECT_EQ(m.maximum, (Vec3{1, 1, 1}));
    QEL::Transform up;
    up.SetTranslation({0, 0, 5});
    m.ApplyTransform(up);
    m.SetVertexColor(0xff00ff00);
    EXPECT_EQ(m.vertices[3].position, (Vec3{1, 1, 6}));
    EXPECT_EQ(m.vertices[3].colour, 0xff00ff00u);
}
