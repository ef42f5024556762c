/*
 * Checks the functions that create, slice, subdivide, clip, project and collide models. Total
 * surface area serves as the main invariant: cutting a face may add triangles and vertices but
 * must not change the sum. Most tests start from a cube or a flat grid whose UVs are a simple
 * function of position, so that values at newly made vertices can be predicted.
 */
#include "render/model/ModelGeometry.h"

#include <gtest/gtest.h>

#include <cmath>

using QEL::Model;

namespace {

// Half the length of the cross product of two edges is a triangle's area. Winding does not matter,
// and overlapping faces count twice.
float Area(const Model& m) {
    float area = 0;
    for (int f = 0; f < m.GetFaceCount(); ++f) {
        const int* v = m.GetFace(f).vertex;
        const Vec3 a = m.CornerPos(v[0]), b = m.CornerPos(v[1]), c = m.CornerPos(v[2]);
        area += 0.5f * VecLength(VecCross(b - a, c - a));
    }
    return area;
}

// A flat grid of 2 x 2 unit squares in the z = 0 plane, from (0, 0) to (2, 2), with UVs.
Model Grid() {
    Model m;
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 3; ++x) {
            // Position and UV are added in step, so the point at column x, row y has index y * 3 +
            // x in both lists.
            m.AddPos({float(x), float(y), 0});
            m.AddUV({float(x) / 2, float(y) / 2});
        }
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 2; ++x) {
            QEL::Array<QEL::ModelVertex> quad;
            // The corners go round the cell, not row by row: cell (0, 0) gives 0, 1, 4, 3. Row
            // order would make a polygon that crosses itself.
            for (int corner : {y * 3 + x, y * 3 + x + 1, y * 3 + x + 4, y * 3 + x + 3})
                quad.Push({corner, corner, -1, -1});
            // Each four-cornered cell is stored as two triangles, so the grid has 8 faces.
            m.AddFace(quad);
        }
    m.CalcFinalGeometry();
    return m;
}

} // namespace

TEST(ModelGeometry, Shapes) {
    Model cube;
    // The argument is the edge length and the cube is centred on the origin, hence bounds of -1
    // and 1 and an area of 6 x 4 = 24.
    QEL::CreateCube(2, cube);
    EXPECT_EQ(cube.GetPosCount(), 8);
    EXPECT_EQ(cube.GetNormalCount(), 6);
    EXPECT_EQ(cube.GetFaceCount(), 12);
    EXPECT_EQ(cube.GetMeshData().minimum, (Vec3{-1, -1, -1}));
    EXPECT_EQ(cube.GetMeshData().maximum, (Vec3{1, 1, 1}));
    EXPECT_FLOAT_EQ(Area(cube), 24);
    // Outward normals: each face's normal points away from the centre.
    for (int f = 0; f < cube.GetFaceCount(); ++f)
        EXPECT_GT(VecDot(cube.GetFace(f).normal, cube.CornerPos(cube.GetFace(f).vertex[0])), 0) << f;

    Model cylinder;
    QEL::CreateCylinder(4, 1, 2, cylinder);
    EXPECT_EQ(cylinder.GetVertexCount(), 16);
    // Two triangles for each four-cornered cap and two for each of the four sides.
    EXPECT_EQ(cylinder.GetFaceCount(), 2 + 2 + 8);
    // Four sides of a square of half-diagonal 1, height 2; caps of area 2 each.
    EXPECT_NEAR(Area(cylinder), 4 * std::sqrt(2.0f) * 2 + 4, 1e-4f);

    QEL::CreateUVSphere(8, 8, 1, cube);
    EXPECT_EQ(cube.GetFaceCount(), 0);
}

TEST(ModelGeometry, SlicingSplitsCrossingFacesAndKeepsTheArea) {
    Model tri;
    tri.AddPos({-1, 0, 0});
    tri.AddPos({1, 0, 0});
    tri.AddPos({1, 1, 0});
    const int corners[3] = {tri.AddVertex({0, -1, -1, -1}), tri.AddVertex({1, -1, -1, -1}),
                            tri.AddVertex({2, -1, -1, -1})};
    tri.AddFace(corners, 3);
    tri.CalcFinalGeometry();
    QEL::SliceModel({0, 0, 0}, {1, 0, 0}, tri); // d = -1, 1, 1
    EXPECT_EQ(tri.GetFaceCount(), 3);           // one triangle below, a quad above
    EXPECT_EQ(tri.GetVertexCount(), 5);         // two new vertices
    // The cut at x = 0 meets the edges at (0, 0, 0) and (0, 0.5, 0), leaving 0.25 on the left and
    // 0.75 on the right.
    EXPECT_NEAR(Area(tri), 1, 1e-6f);

    Model grid = Grid();
    const float before = Area(grid);
    QEL::SliceModel({0.5f, 0, 0}, {1, 0.3f, 0}, grid);
    EXPECT_GT(grid.GetFaceCount(), 8);
    EXPECT_NEAR(Area(grid), before, 1e-5f);
    // No face straddles the cut any more.
    for (int f = 0; f < grid.GetFaceCount(); ++f) {
        // The limits start beyond any real distance, so the first corner sets both.
        float lo = 1e9f, hi = -1e9f;
        for (int v : grid.GetFace(f).vertex) {
            const float d = VecDot(grid.CornerPos(v) - Vec3{0.5f, 0, 0}, Vec3{1, 0.3f, 0});
            lo = std::min(lo, d);
            hi = std::max(hi, d);
        }
        // New corners lie on the plane only up to rounding, so a face counts as straddling only if
        // it reaches more than 1e-3 to both sides.
        EXPECT_FALSE(lo < -1e-3f && hi > 1e-3f) << f;
    }
}

TEST(ModelGeometry, SubdividingKeepsTheAreaAndSharesMidpoints) {
    Model grid = Grid();
    const float before = Area(grid);
    grid.Subdivide();
    grid.CalcFinalGeometry();
    // Midpoints split each of the 8 triangles into 4.
    EXPECT_EQ(grid.GetFaceCount(), 32);
    EXPECT_NEAR(Area(grid), before, 1e-5f);
    // Neighbouring faces share their corners and the midpoints of their common edges.
    EXPECT_LT(grid.GetVertexCount(), 3 * grid.GetFaceCount() / 2);
    // Face normals are still zero after CalcFinalGeometry; CalculateFaceNormals fills them, as the
    // collision test below does.
    EXPECT_EQ(grid.GetFace(0).normal, Vec3{});
}

TEST(ModelGeometry, AClippedModelLiesInsideItsClip) {
    const Model grid = Grid();
    Model box;
    // Edge length 1 puts the faces of the box at -0.5 and 0.5, while the grid begins at the
    // origin.
    QEL::CreateCube(1, box);
    Model out;
    QEL::ClipModel(grid, box, out);
    ASSERT_GT(out.GetFaceCount(), 0);
    for (int i = 0; i < out.GetFinalPosCount(); ++i) {
        const Vec3 p = out.GetFinalPos(i);
        for (int k = 0; k < 3; ++k)
            EXPECT_LE(std::fabs(p[k]), 0.5f + 1e-5f) << i;
    }
    // The part of the grid inside the cube is the square (0, 0) to (0.5, 0.5).
    EXPECT_NEAR(Area(out), 0.25f, 1e-5f);
    // UVs follow the positions.
    for (int v = 0; v < out.GetVertexCount(); ++v) {
        // Grid() sets each UV to half the position, so a vertex cut at x = 0.5 must have an
        // interpolated u of 0.25.
        const Vec3 p = out.CornerPos(v);
        const Vec2 uv = out.GetUV(out.GetVertex(v).uv);
        EXPECT_NEAR(uv.x, p.x / 2, 1e-5f);
        EXPECT_NEAR(uv.y, p.y / 2, 1e-5f);
    }

    QEL::Transform projector;
    projector.SetTranslation({0.25f, 0.25f, 0});
    QEL::CreateProjection(grid, box, projector, 0.5f, out);
    for (int v = 0; v < out.GetVertexCount(); ++v) {
        const Vec2 uv = out.GetUV(out.GetVertex(v).uv);
        EXPECT_GE(uv.x, -1e-5f);
        EXPECT_LE(uv.x, 1 + 1e-5f);
        // The projection is 0.5 wide around y = 0.25, so y = 0 maps to 0 and y = 0.5 to 1. These
        // UVs replace the grid's own.
        EXPECT_NEAR(uv.y, 0.5f + (out.CornerPos(v).y - 0.25f) / 0.5f, 1e-5f);
    }
}

TEST(ModelGeometry, SweptCollisions) {
    Model a, b;
    QEL::CreateCube(1, a);
    QEL::CreateCube(1, b);
    // Starts at -1 so that the check for 0 shows the call has written it.
    float time = -1;
    Vec3 normals;
    EXPECT_EQ(QEL::TestCollision(a, b, {1, 0, 0}, {0, 0, 0}, 1, time, normals), 1); // overlapping at once
    EXPECT_EQ(time, 0);

    QEL::Transform apart;
    apart.SetTranslation({3, 0, 0});
    b.SetTransform(apart);
    // Setting the transform is not enough: the final positions are recomputed from it first, then
    // the face normals of the moved cube.
    b.CalcFinalGeometry();
    b.CalculateFaceNormals();
    // The gap of 2 closes at speed 4: contact after 0.5.
    EXPECT_EQ(QEL::TestCollision(a, b, {4, 0, 0}, {0, 0, 0}, 1, time, normals), 1);
    EXPECT_NEAR(time, 0.5f, 0.01f);
    EXPECT_GT(normals.x, 0); // the faces that met face along +x
    // At speed 1 the cube covers only 1 of the gap of 2 within the time limit of 1.
    EXPECT_EQ(QEL::TestCollision(a, b, {1, 0, 0}, {0, 0, 0}, 1, time, normals), 0);
    // Motion along y never closes a gap that lies along x.
    EXPECT_EQ(QEL::TestCollision(a, b, {0, 4, 0}, {0, 0, 0}, 1, time, normals), 0);
}
