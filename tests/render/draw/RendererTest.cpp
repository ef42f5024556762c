/*
 * Checks how queued geometry becomes draw batches and how sprites turn their settings into
 * vertices. A test sets state on a Renderer, queues strips or sprites, then reads the batches, the
 * index memory or the vertex buffer directly; the last test goes on to the pixels. Queuing writes
 * vertices and indices at once, Render draws the batches and leaves them readable, and Clear
 * empties the queue. The sprite tests use the same fixture as the renderer tests, and with it one
 * stream buffer per test, whose ranges last until ResetStream.
 */
#include "render/draw/Renderer.h"

#include "render/device/Texture.h"
#include "render/draw/Sprite.h"
#include "support/DrawTest.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

class RendererTest : public DrawTest {
public:
    // The indices of a batch as written.
    static std::vector<int> Indices(const Renderer::RenderData& batch) {
        std::vector<int> out;
        const auto* memory = static_cast<const unsigned char*>(batch.indexBuffer->GetLockPointer());
        for (int i = 0; i < batch.indexCount; ++i) {
            // startIndex counts indices, not bytes, so the memory is cast to the batch's index
            // width before the offset is applied.
            const int at = batch.startIndex + i;
            out.push_back(batch.indexBuffer->GetIndexSize() == 2 ? reinterpret_cast<const std::uint16_t*>(memory)[at]
                                                                 : reinterpret_cast<const std::uint32_t*>(memory)[at]);
        }
        return out;
    }
    // GoogleTest builds a new fixture for each test, so ranges mapped in one test do not carry
    // over into the next.
    VertexBuffer* vb = MakeStreamBuffer(1024);
};

} // namespace

TEST_F(RendererTest, TurnsStripsFansAndGridsIntoTriangleLists) {
    struct Case {
        const char* form;
        std::vector<int> expected;
    };
    // A base other than zero shows that each form adds the first vertex to its indices; the list
    // {2, 0, 1} must come out as 12, 10, 11.
    const int b = 10;
    // The second strip triangle runs backwards, 13, 12, 11, so that it winds the same way as its
    // neighbours. The fan repeats vertex 10 in both triangles. The grid is 3 vertices wide and 2
    // high, so its second row starts at 13 and its two cells give four triangles.
    const Case cases[] = {
        {"strip", {b, b + 1, b + 2, b + 3, b + 2, b + 1, b + 2, b + 3, b + 4}},
        {"fan", {b, b + 1, b + 2, b, b + 2, b + 3}},
        {"grid", {b, b + 1, b + 3, b + 1, b + 4, b + 3, b + 1, b + 2, b + 4, b + 2, b + 5, b + 4}},
        {"list", {b + 2, b, b + 1}},
    };
    for (const Case& c : cases) {
        Renderer r(256);
        r.SetVertexBuffer(vb);
        r.SetShader(Shader::Texture);
        const std::string form = c.form;
        const int list[3] = {2, 0, 1};
        if (form == "strip")
            r.AddStrip(b, 3);
        else if (form == "fan")
            r.AddFan(b, 2);
        else if (form == "grid")
            r.AddGrid(b, 3, 2);
        else
            r.AddList(b, list, 1);
        ASSERT_EQ(r.GetBatches().Count(), 1) << c.form;
        EXPECT_EQ(Indices(r.GetBatches()[0]), c.expected) << c.form;
        r.Render();
        r.Clear();
    }
}

TEST_F(RendererTest, MergesEqualStatesAndSplitsOnChange) {
    Renderer r(256);
    auto texture = MakeTexture(1, 1, {0xffffffff});
    r.SetVertexBuffer(vb);
    r.SetTexture(0, texture.get());
    r.SetShader(Shader::Texture);
    r.AddStrip(0, 2);
    r.AddStrip(4, 2);
    ASSERT_EQ(r.GetBatches().Count(), 1);
    // Two strips of 2 triangles give 4 primitives of 3 indices. Each strip reads 4 vertices, 0 to
    // 3 and 4 to 7, so the merged batch spans 8 vertices from 0.
    EXPECT_EQ(r.GetBatches()[0].indexCount, 12);
    EXPECT_EQ(r.GetBatches()[0].primitiveCount, 4);
    EXPECT_EQ(r.GetBatches()[0].minVertex, 0);
    EXPECT_EQ(r.GetBatches()[0].vertexCount, 8);

    QEL::Transform moved;
    moved.SetTranslation({5, 0, 0});
    r.SetTransform(TT_WORLD, moved);
    r.AddStrip(8, 2);
    r.SetTransform(TT_WORLD, moved); // the same again: no new batch
    r.AddStrip(12, 2);
    r.uniforms.SetUniform("u_dodgeMult", 1.0f);
    r.AddStrip(16, 2);
    r.uniforms.SetUniform("u_dodgeMult", 1.0f); // set again unchanged: no new batch
    r.AddStrip(20, 2);
    r.AddStrip(24, 2);
    r.uniforms.SetUniform("u_dodgeMult", 2.0f); // changed after adds that joined without comparing
    r.AddStrip(28, 2);
    r.SetShader(Shader::None); // dropped
    r.AddStrip(32, 2);
    // The four batches hold the strips at 0 and 4, at 8 and 12, at 16, 20 and 24, and at 28. The
    // strip at 32 has no shader and is in none of them, which leaves 8 strips of 2 triangles, or
    // 16 primitives.
    EXPECT_EQ(r.GetBatches().Count(), 4);
    EXPECT_EQ(r.GetPrimitiveCount(), 16);
    // The device is given the uniforms only where they are not those of the batch before.
    std::vector<bool> same;
    for (const Renderer::RenderData& batch : r.GetBatches())
        same.push_back(batch.sameUniforms);
    // The second batch differs from the first only in its world transform, which is not part of
    // the uniforms, so it is the one marked as the same. The first batch has none before it to
    // match.
    EXPECT_EQ(same, (std::vector<bool>{false, true, false, false}));
    r.Render();
    EXPECT_EQ(graphics->GetUniforms(), r.GetBatches().Last().uniforms);

    r.Clear();
    r.SetVertexBuffer(vb);
    r.SetShader(Shader::Texture);
    r.AddStrip(0, 2);
    EXPECT_EQ(r.GetBatches().Count(), 1);
    EXPECT_EQ(r.GetBatches()[0].textures[0], nullptr); // Clear dropped the texture
    r.SetTexture(0, texture.get());
    // State is compared when geometry is added, not when a setter runs, so a change undone before
    // the next add costs nothing.
    r.SetTexture(0, nullptr); // changed and back: still the same batch
    r.AddStrip(4, 2);
    EXPECT_EQ(r.GetBatches().Count(), 1);
    r.SetTexture(0, texture.get());
    r.AddStrip(8, 2);
    r.SetDepthTest(DT_TEST);
    r.AddStrip(12, 2);
    // The texture starts the second batch and the depth test the third.
    EXPECT_EQ(r.GetBatches().Count(), 3);
}

TEST_F(RendererTest, PicksTheIndexSizeByVertexCountAndDropsWhatDoesNotFit) {
    // A buffer of 65536 vertices has 65535 as its highest index, the largest that 16 bits hold;
    // one vertex more needs 32 bits.
    VertexBuffer* big =
        graphics->CreateVertexBuffer(65536, VertexTraitBuilder<VT_XYZ>::GetTraits(), BU_STREAM, BP_DEFAULT);
    VertexBuffer* bigger =
        graphics->CreateVertexBuffer(65537, VertexTraitBuilder<VT_XYZ>::GetTraits(), BU_STREAM, BP_DEFAULT);
    // The capacity is 12 indices, which is two strips of 2 triangles. It holds for each index size
    // separately: the strip in the larger buffer takes nothing from the 16-bit indices.
    Renderer r(12);
    r.SetShader(Shader::Texture);
    r.SetVertexBuffer(big);
    r.AddStrip(0, 2);
    r.SetVertexBuffer(bigger);
    // These indices would still fit in 16 bits. The width follows the size of the vertex buffer,
    // not the values used.
    r.AddStrip(65000, 2);
    ASSERT_EQ(r.GetBatches().Count(), 2);
    EXPECT_EQ(r.GetBatches()[0].indexBuffer->GetIndexSize(), 2);
    EXPECT_EQ(r.GetBatches()[1].indexBuffer->GetIndexSize(), 4);
    EXPECT_EQ(Indices(r.GetBatches()[1]), (std::vector<int>{65000, 65001, 65002, 65003, 65002, 65001}));

    r.SetVertexBuffer(big);
    r.AddStrip(4, 2);  // 12 of 12 indices
    r.AddStrip(8, 2);  // would not fit: dropped whole
    r.AddStrip(12, 1); // nor would 3 more
    // The last batch keeps the 6 indices of the strip at 4, so a dropped strip leaves no part of
    // itself behind. Three strips of 2 triangles were accepted in all, hence 6 primitives.
    EXPECT_EQ(r.GetBatches().Last().indexCount, 6);
    EXPECT_EQ(r.GetPrimitiveCount(), 6);
}

using SpriteTest = RendererTest;

TEST_F(SpriteTest, WritesCornersColoursAndFrameCells) {
    Renderer r(64);
    auto texture = MakeTexture(4, 4, std::vector<std::uint32_t>(16, 0xffffffff));
    Sprite s;
    s.SetVertexBuffer(vb);
    AnimationData anim;
    anim.Initialize(texture.get(), 0, 0, 4, 4, 8, 4, 2);
    // Eight frames in 4 columns and 2 rows cut the 4 by 4 texture into cells of 1 by 2 texels,
    // which the sprite takes as its size until SetSize. In texture coordinates a cell is 0.25 wide
    // and 0.5 high.
    anim.InitFrames(8, 4, 2);
    s.SetAnimation(anim);
    EXPECT_EQ(s.GetSize(), (Vec2{1, 2}));
    s.SetShader(Shader::Texture);
    s.SetOrigin({0.5f, 0.5f});
    s.SetSize({100, 50});
    s.SetScale({2, 1});
    // The alpha byte is zero on purpose of the check below: the opacity alone decides the alpha
    // written.
    s.SetColor(0x00ff8040);
    s.SetOpacity(0.5f);
    s.SetFrame(6); // column 2, row 1
    s.Render(r);
    ASSERT_TRUE(s.GetMap().IsValid());
    // GetFirst counts vertices, so it is added after the cast. The pointer stays good for the
    // second Render below because the sprite keeps its range within a frame.
    const auto* v = reinterpret_cast<const Sprite::Vertex*>(vb->GetData()) + s.GetMap().GetFirst();
    // Size 100 by 50 at scale 2 by 1 is 200 by 50, and an origin of one half centres it, giving
    // 100 and 25 to either side. The order is top left, top right, bottom left, bottom right.
    const float corners[4][2] = {{-100, -25}, {100, -25}, {-100, 25}, {100, 25}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_FLOAT_EQ(v[i].x, corners[i][0]);
        EXPECT_FLOAT_EQ(v[i].y, corners[i][1]);
        const auto* bytes = reinterpret_cast<const unsigned char*>(&v[i].color);
        // The bytes lie in memory as red, green, blue, alpha. Half of 255 is 127.5, which is
        // truncated to 127.
        EXPECT_EQ(std::vector<int>(bytes, bytes + 4), (std::vector<int>{255, 128, 64, 127}));
    }
    // Column 2 of 4 runs from 0.5 to 0.75 across, and row 1 of 2 from 0.5 to 1 down.
    EXPECT_FLOAT_EQ(v[0].u, 0.5f);
    EXPECT_FLOAT_EQ(v[1].u, 0.75f);
    EXPECT_FLOAT_EQ(v[0].v, 0.5f);
    EXPECT_FLOAT_EQ(v[2].v, 1.0f);

    s.SetFrame(9); // wraps to column 1, row 0
    s.SetFlipX(true);
    s.Render(r);
    EXPECT_FLOAT_EQ(v[0].u, 0.5f); // flipped: from the right edge of column 1 down to its left
    EXPECT_FLOAT_EQ(v[1].u, 0.25f);
    EXPECT_FLOAT_EQ(v[0].v, 0.0f);
}

TEST_F(SpriteTest, MapsAgainInEachFrameOfTheStreamBuffer) {
    Renderer r(64);
    Sprite s;
    s.SetVertexBuffer(vb);
    s.SetShader(Shader::Texture);
    s.Render(r);
    s.Render(r); // same frame: the range stays
    EXPECT_EQ(vb->GetMaps().Count(), 1);
    vb->ResetStream();
    EXPECT_FALSE(s.GetMap().IsValid());
    s.Render(r);
    EXPECT_TRUE(s.GetMap().IsValid());
    Sprite noBuffer;
    noBuffer.SetShader(Shader::Texture);
    noBuffer.Render(r);
    // Three renders of the first sprite give 2 triangles each; the sprite without a buffer is
    // skipped and adds none.
    EXPECT_EQ(r.GetPrimitiveCount(), 6);
}

// A sprite left alone copies the vertices it worked out into the range of each new frame; a setting that changes
// any of them has them worked out again, and a setter given the value already held changes nothing.
TEST_F(SpriteTest, KeepsItsVerticesOnlyWhileNothingChanges) {
    Renderer r(1024);
    auto texture = MakeTexture(4, 4, std::vector<std::uint32_t>(16, 0xffffffff));
    AnimationData grid;
    grid.Initialize(texture.get(), 0, 0, 4, 4, 4, 2, 2);
    grid.InitFrames(4, 2, 2);
    // Differs from the grid in its texture coordinate alone, so the last case shows that an
    // animation is compared by its contents.
    AnimationData other = grid;
    other.u = 0.25f;
    QEL::Transform turned;
    turned.RotateZ(0.5f);
    struct Case {
        const char* setting;
        std::function<void(Sprite&)> change;
    };
    // Each change must alter at least one byte of the vertices set up below, or the comparison
    // with the first frame would fail.
    const std::vector<Case> cases = {
        {"position",
         [](Sprite& s) {
             s.SetPos(Vec3{3, 4, 0});
         }},
        {"transform", [&](Sprite& s) { s.SetTransform(turned); }},
        {"opacity", [](Sprite& s) { s.SetOpacity(0.5f); }},
        {"corner opacity", [](Sprite& s) { s.SetOpacity(2, 0.25f); }},
        {"colour", [](Sprite& s) { s.SetColor(0xff405060); }},
        {"corner colour", [](Sprite& s) { s.SetColor(1, 0xff000000); }},
        {"scale",
         [](Sprite& s) {
             s.SetScale(Vec2{2, 1});
         }},
        {"origin",
         [](Sprite& s) {
             s.SetOrigin(Vec2{0.5f, 0.5f});
         }},
        {"size",
         [](Sprite& s) {
             s.SetSize(Vec2{7, 7});
         }},
        {"frame", [](Sprite& s) { s.SetFrame(3); }},
        {"flip", [](Sprite& s) { s.SetFlipY(true); }},
        {"uv offset",
         [](Sprite& s) {
             s.SetUVOffset(Vec2{0.125f, 0});
         }},
        {"uv scale",
         [](Sprite& s) {
             s.SetUVScale(Vec2{0.5f, 0.5f});
         }},
        {"animation", [&](Sprite& s) { s.SetAnimation(other); }},
    };
    for (const Case& c : cases) {
        Sprite s;
        s.SetVertexBuffer(vb);
        s.SetShader(Shader::Texture);
        s.SetAnimation(grid);
        s.SetSize({10, 10});
        s.SetColor(0xff102030);
        s.SetOpacity(1);
        // The vertices of the sprite's range as bytes.
        const auto written = [&] {
            // The range is looked up at each call, since the sprite maps a new one after every
            // ResetStream.
            const auto* v = reinterpret_cast<const Sprite::Vertex*>(vb->GetData()) + s.GetMap().GetFirst();
            const auto* bytes = reinterpret_cast<const unsigned char*>(v);
            return std::vector<unsigned char>(bytes, bytes + 4 * sizeof(Sprite::Vertex));
        };
        // Overwriting the old range matters: if the sprite wrote nothing in the new frame, its
        // former bytes would still be there and the comparison would pass by accident.
        const auto nextFrame = [&] {
            vb->ResetStream();
            Sprite before; // takes the range the sprite had, and writes over it
            before.SetVertexBuffer(vb);
            before.SetShader(Shader::Texture);
            before.SetPos({900, 900, 0});
            before.Render(r);
        };
        vb->ResetStream();
        s.Render(r);
        const std::vector<unsigned char> first = written();
        nextFrame();
        s.SetAnimation(grid); // the same values again
        s.SetSize({10, 10});
        s.SetOpacity(1);
        s.Render(r);
        EXPECT_EQ(written(), first) << c.setting;
        nextFrame();
        c.change(s);
        s.Render(r);
        const std::vector<unsigned char> changed = written();
        EXPECT_NE(changed, first) << c.setting;
        nextFrame();
        s.Render(r);
        // Nothing was set since the change, so this frame must repeat the changed vertices and not
        // fall back to the first ones.
        EXPECT_EQ(written(), changed) << c.setting;
        r.Clear();
    }
}

// Sprites drawn through the renderer end up on the screen, blended over what is below.
TEST_F(SpriteTest, DrawsAndBlendsOnScreen) {
    Renderer r(64);
    auto red = MakeTexture(1, 1, {0xffff0000});
    AnimationData anim;
    anim.Initialize(red.get(), 0, 0, 1, 1, 1, 1, 1);
    Sprite back, front;
    for (Sprite* s : {&back, &front}) {
        s->SetVertexBuffer(vb);
        s->SetAnimation(anim);
        s->SetShader(Shader::Texture);
        s->SetSize({32, 32});
    }
    // The back sprite covers 0 to 32 and the front one 16 to 48 on both axes, so the pixels read
    // below lie in the back alone, the front alone, the overlap and neither.
    front.SetPos({16, 16, 0});
    front.SetOpacity(0.5f);
    r.SetTransform(TT_PROJECTION, PixelProjection());
    Clear(0xff0000ff);
    back.Render(r);
    front.Render(r);
    // Position and opacity go into the vertices, so sprites that differ only in these share a
    // batch.
    EXPECT_EQ(r.GetBatches().Count(), 1);
    r.Render();
    r.Clear();
    EXPECT_TRUE(Near(gl.Pixel(8, 8), 0xffff0000));
    // Half red over the blue background leaves about half of each.
    EXPECT_TRUE(Near(gl.Pixel(40, 40), 0xff7f0080));
    EXPECT_TRUE(Near(gl.Pixel(24, 24), 0xffff0000)); // half red over red
    EXPECT_TRUE(Near(gl.Pixel(60, 4), 0xff0000ff));
}
