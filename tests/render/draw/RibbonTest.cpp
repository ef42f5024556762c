/*
 * Checks the triangles, colours and opacity of ribbons, and the outline and tube helpers for
 * meshes. A ribbon is built by adding nodes, rows of evenly spaced vertices between two end
 * points, and rendering joins neighbouring rows and queues them. The mesh test needs no renderer
 * and reads the generated arrays.
 */
#include "render/draw/Ribbon.h"

#include "render/draw/Renderer.h"
#include "render/draw/Sprite.h"
#include "support/DrawTest.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

std::vector<int> Indices(const Ribbon& r) {
    return {r.GetIndices().begin(), r.GetIndices().end()};
}

} // namespace

using RibbonTest = DrawTest;

TEST_F(RibbonTest, JoinsNodesOfAnySizeByTriangles) {
    VertexBuffer* vb = MakeStreamBuffer(256);
    Renderer r(256);
    Ribbon quad;
    quad.SetVertexBuffer(vb);
    quad.AddNode({0, 0, 0}, {10, 0, 0}, 0xffffffff, 0xffffffff, 2);
    quad.AddNode({0, 10, 0}, {10, 10, 0}, 0xffffffff, 0xffffffff, 2);
    quad.Render(r);
    EXPECT_EQ(Indices(quad), (std::vector<int>{0, 2, 1, 1, 2, 3}));

    Ribbon uneven;
    uneven.SetVertexBuffer(vb);
    uneven.AddNode({0, 0, 0}, {10, 0, 0}, 0xff000000, 0xff0000ff, 3);
    uneven.AddNode({0, 10, 0}, {10, 10, 0}, 0xffffffff, 0xffffffff, 2);
    uneven.Render(r);
    // The first row is vertices 0 to 2 and the second 3 and 4. Once the shorter row has no vertex
    // left to step to, or while it waits, triangles share one of its vertices; rows of 3 and 2
    // give 3 triangles.
    EXPECT_EQ(Indices(uneven), (std::vector<int>{0, 3, 1, 1, 3, 2, 2, 3, 4}));
    EXPECT_FLOAT_EQ(uneven.GetVertices()[1].position.x, 5);
    EXPECT_EQ(uneven.GetVertices()[1].color, 0xff00007fu); // each byte blended and truncated

    Ribbon single;
    // A row of one vertex has no spacing to divide by and takes the first end's position, colour
    // and texture coordinate.
    single.AddNode({3, 4, 0}, {10, 0, 0}, {0.25f, 0.5f}, {1, 1}, 0x80112233, 0xffffffff, 1);
    EXPECT_EQ(single.GetVertices()[0].position, (Vec3{3, 4, 0}));
    EXPECT_EQ(single.GetVertices()[0].color, 0x80112233u);
    EXPECT_FLOAT_EQ(single.GetVertices()[0].u, 0.25f);
}

TEST_F(RibbonTest, OpacityScalesEveryAlpha) {
    VertexBuffer* vb = MakeStreamBuffer(256);
    Renderer r(256);
    Ribbon line;
    line.SetVertexBuffer(vb);
    line.SetOpacity(0.5f);
    line.AddNode({0, 0, 0}, {10, 0, 0}, 0xffffffff, 0xffffffff, 2);
    line.AddNode({0, 10, 0}, {10, 10, 0}, 0xffffffff, 0xffffffff, 2);
    line.Render(r);
    const auto* v = reinterpret_cast<const Sprite::Vertex*>(vb->GetData()) + line.GetMap().GetFirst();
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(reinterpret_cast<const unsigned char*>(&v[i].color)[3], 127);
    EXPECT_EQ(r.GetPrimitiveCount(), 2);
}

TEST(BevelRect, CutsTheCornersAndRunsTheTextureAlongTheOutline) {
    QEL::MeshData ring;
    QEL::BevelRect(10, 6, 2, ring);
    ASSERT_EQ(ring.vertices.Count(), 9);
    // The cut of 2 takes 1 from each side of a corner: half of 10 by 6 is 5 by 3, so the top edge
    // runs from -4 to 4 and the next point is at 5, -2.
    EXPECT_EQ(ring.vertices[0].position, (Vec3{-4, 0, -3}));
    EXPECT_EQ(ring.vertices[1].position, (Vec3{4, 0, -3}));
    EXPECT_EQ(ring.vertices[2].position, (Vec3{5, 0, -2}));
    // The first corner is repeated as a ninth vertex so that the texture can end at 1 there while
    // it starts anew at the first.
    EXPECT_EQ(ring.vertices[8].position, ring.vertices[0].position);
    EXPECT_FLOAT_EQ(ring.vertices[8].u, 1);
    QEL::MeshData tube;
    QEL::Connect(ring, tube);
    QEL::Connect(ring, tube);
    EXPECT_EQ(tube.vertices.Count(), 18);
    // The first ring has nothing to join. The second adds 6 indices for each of its 9 vertices,
    // starting with its own first vertex, 9.
    EXPECT_EQ(tube.indices.Count(), 9 * 6);
    EXPECT_EQ(tube.indices[0], 9);
    EXPECT_EQ(tube.indices[2], 0);
}
