/*
 * Checks what a mesh writes into its vertex buffer, reading the buffer's memory directly instead
 * of drawing. In a stream buffer the vertices are written already placed, coloured and mapped to
 * their animation frame, with children following their parent. In a static buffer they are written
 * once as they are, and the placement goes to the renderer as the batch's world transform. In both
 * cases the mesh's map tells where its vertices start.
 */
#include "render/draw/Mesh.h"

#include "render/draw/Renderer.h"
#include "support/DrawTest.h"

#include <gtest/gtest.h>

namespace {

// Must match the vertex traits used below in order and size, since the buffer's bytes are read
// through it: 12 + 12 + 4 + 8 = 36 bytes.
struct LitVertex {
    float x, y, z, nx, ny, nz;
    unsigned char rgba[4];
    float u, v;
};

QEL::MeshData Triangle() {
    QEL::MeshData d;
    for (int i = 0; i < 3; ++i) {
        QEL::MeshVertex& v = d.vertices.Push();
        v = QEL::MeshVertex{};
        // The corners are (0, 0), (1, 0) and (0, 1). Every UV is the middle of the picture, so a
        // frame's offset and size both show in the result.
        v.position = {static_cast<float>(i == 1), static_cast<float>(i == 2), 0};
        v.normal = {0, 0, -1};
        v.u = v.v = 0.5f;
        v.colour = 0xff102030;
    }
    for (int i : {0, 1, 2})
        d.indices.Push(i);
    return d;
}

} // namespace

using MeshTest = DrawTest;

TEST_F(MeshTest, WritesChildrenUnderTheParentsPlacement) {
    VertexBuffer* vb = graphics->CreateVertexBuffer(
        64, VertexTraitBuilder<VT_XYZ, VT_NORMAL, VT_COLOR_U32, VT_UV>::GetTraits(), BU_STREAM, BP_DEFAULT);
    const QEL::MeshData data = Triangle();
    QEL::Mesh parent, child;
    for (QEL::Mesh* m : {&parent, &child}) {
        m->SetVertexBuffer(vb);
        m->SetMeshData(&data);
        m->SetShader(Shader::LitShiny);
    }
    parent.SetPos({10, 0, 0});
    parent.SetScale({2, 2, 2});
    parent.SetOpacity(0.5f);
    child.SetPos({0, 5, 0});
    AnimationData anim;
    anim.Initialize(nullptr, 0, 0, 8, 8, 8, 4, 2); // 32 x 32 without a texture: du = dv = 0.25
    child.SetAnimation(anim);
    // With four columns, 5 is 1 x 4 + 1. The UV 0.5 then becomes 0.25 + 0.5 x 0.25 = 0.375 in both
    // directions.
    child.SetFrame(5); // column 1, row 1
    parent.AddChild(&child);
    Renderer r(64);
    parent.Render(r);
    // One triangle from each mesh: rendering the parent renders the child as well.
    EXPECT_EQ(r.GetPrimitiveCount(), 2);
    const auto* c = reinterpret_cast<const LitVertex*>(vb->GetData()) + child.GetMap().GetFirst();
    EXPECT_FLOAT_EQ(c[1].x, 12); // 1 x 2 (scales) + 10
    // The parent's scale enlarges the child's vertices but not its offset; scaling the 5 too would
    // give 12.
    EXPECT_FLOAT_EQ(c[2].y, 7);  // 1 x 2 + 5
    EXPECT_FLOAT_EQ(c[0].u, 0.25f + 0.5f * 0.25f);
    EXPECT_FLOAT_EQ(c[0].v, 0.25f + 0.5f * 0.25f);
    const auto* p = reinterpret_cast<const LitVertex*>(vb->GetData()) + parent.GetMap().GetFirst();
    EXPECT_EQ(p[0].rgba[0], 0x10);
    // Opacity 0.5 becomes 127 of 255, and 255 x 127 >> 8 is 126.
    EXPECT_EQ(p[0].rgba[3], (255 * 127) >> 8);
    EXPECT_FLOAT_EQ(p[0].nz, -1); // normals turn with the transform; the scale is for positions
}

TEST_F(MeshTest, StaticBuffersAreWrittenOnceAndPlacedByTheRenderer) {
    VertexBuffer* vb = graphics->CreateVertexBuffer(64, VertexTraitBuilder<VT_XYZ, VT_COLOR_U32, VT_UV>::GetTraits(),
                                                    BU_STATIC, BP_DEFAULT);
    const QEL::MeshData data = Triangle();
    QEL::Mesh mesh;
    mesh.SetVertexBuffer(vb);
    mesh.SetMeshData(&data);
    mesh.SetShader(Shader::Colour);
    mesh.SetPos({3, 0, 0});
    Renderer r(64);
    mesh.Render(r);
    // The second 24 skips one whole vertex, to the corner whose own x is 1; with the position
    // applied it would be 4.
    const float* x = reinterpret_cast<const float*>(vb->GetData() + 24 * mesh.GetMap().GetFirst() + 24);
    EXPECT_FLOAT_EQ(*x, 1); // untransformed
    EXPECT_FLOAT_EQ(r.GetBatches()[0].transforms[TT_WORLD].m[12], 3);
    const auto* colour = vb->GetData() + 24 * mesh.GetMap().GetFirst() + 12;
    // Full opacity gives 254, not 255, because the shift divides by 256.
    EXPECT_EQ(colour[3], (255 * 255) >> 8);
    // A later opacity change does not reach vertices already in a static buffer: the alpha byte
    // keeps its first value.
    mesh.SetOpacity(0.0f);
    mesh.Render(r);
    EXPECT_EQ(colour[3], (255 * 255) >> 8); // not written again
}
