/*
 * Checks how vertex and index buffers hand out, take back and track their memory, using buffers
 * made by the device of the DrawTest fixture. Space is asked for with CreateMap and comes back as
 * a VertexBufferMap, which holds a reference to its block until it is released. Stream buffers are
 * rewound as a whole, while the dynamic ones keep a list of blocks that the tests read through
 * GetMaps. Writes widen a dirty byte range, which Synchronize empties again.
 */
#include "render/device/Graphics.h"
#include "support/DrawTest.h"

#include <gtest/gtest.h>

#include <array>
#include <utility>
#include <vector>

namespace {

class BuffersTest : public DrawTest {
public:
    VertexBuffer* Make(int vertices, BUFFERUSAGE usage) {
        return graphics->CreateVertexBuffer(vertices, VertexTraitBuilder<VT_XYZ, VT_COLOR_U32, VT_UV>::GetTraits(),
                                            usage, BP_DEFAULT);
    }
    // The blocks of a first-fit buffer as {first, count, references}.
    static std::vector<std::array<int, 3>> Blocks(const VertexBuffer& vb) {
        std::vector<std::array<int, 3>> out;
        for (const VertexBuffer::Map& m : vb.GetMaps())
            out.push_back({m.first, m.count, m.references > 0 ? 1 : 0});
        return out;
    }
};

} // namespace

TEST_F(BuffersTest, StreamBufferHandsOutOneVertexLessThanItHolds) {
    VertexBuffer* vb = Make(VB::kMenuVertices, BU_STREAM);
    // Three position floats, four colour bytes and two UV floats: 12 + 4 + 8 = 24 bytes.
    EXPECT_EQ(vb->GetStride(), 24);
    int granted = 0;
    // Runs until the first refusal. The maps are dropped at once, yet their space does not come
    // back: in a stream buffer only ResetStream rewinds.
    while (vb->CreateMap(4).IsValid())
        ++granted;
    EXPECT_EQ(granted, 4095);
    vb->ResetStream();
    VertexBufferMap again = vb->CreateMap(4);
    EXPECT_TRUE(again.IsValid());
    EXPECT_EQ(again.GetFirst(), 0);
}

TEST_F(BuffersTest, FirstFitReusesAndMergesFreedBlocks) {
    VertexBuffer* vb = Make(100, BU_DYNAMIC);
    VertexBufferMap a = vb->CreateMap(30);
    VertexBufferMap b = vb->CreateMap(50);
    EXPECT_EQ(b.GetFirst(), 30);
    a.Release();
    EXPECT_EQ(Blocks(*vb), (std::vector<std::array<int, 3>>{{0, 30, 0}, {30, 50, 1}, {80, 20, 0}}));
    // First fit, not best fit: the 20 vertices come from the front of the free 30 at 0, although
    // the free block at 80 has exactly the right size. Releasing them joins the 20 with the 10
    // left over, so there are three blocks again.
    VertexBufferMap c = vb->CreateMap(20);
    EXPECT_EQ(c.GetFirst(), 0);
    c.Release();
    // Freeing the middle block merges it with both free neighbours.
    VertexBufferMap copy = b;             // a second reference: the block stays taken until both go
    VertexBufferMap moved = std::move(b); // b's reference goes with it
    b.Release();                          // holds nothing now
    EXPECT_EQ(Blocks(*vb).size(), 3u);
    moved.Release();
    EXPECT_EQ(Blocks(*vb).size(), 3u);
    copy.Release();
    EXPECT_EQ(Blocks(*vb), (std::vector<std::array<int, 3>>{{0, 100, 0}}));
    EXPECT_FALSE(vb->CreateMap(101).IsValid());
}

TEST_F(BuffersTest, InvalidationEndsEveryMap) {
    VertexBuffer* vb = Make(100, BU_DYNAMIC);
    VertexBufferMap a = vb->CreateMap(10);
    // Read while the map is still valid, to have a stale generation to hand back after the
    // invalidation.
    const unsigned old = a.GetGeneration();
    vb->Invalidate();
    EXPECT_FALSE(a.IsValid());
    vb->ReleaseMap(old, 0); // belongs to no block any more: nothing happens
    EXPECT_TRUE(vb->GetMaps().IsEmpty());
    vb->Restore();
    EXPECT_TRUE(vb->CreateMap(100).IsValid());
}

TEST_F(BuffersTest, DirtyRangeCoversWhatWasWrittenUntilUploaded) {
    VertexBuffer* vb = Make(100, BU_DYNAMIC);
    vb->Desynchronize(10, 5);
    // The range is in bytes: vertex 10 starts at 10 x 24 = 240 and the five vertices end at 15 x
    // 24 = 360.
    EXPECT_EQ(vb->GetDirtyStart(), 240);
    EXPECT_EQ(vb->GetDirtyEnd(), 360);
    vb->Synchronize();
    // A start at or past the end stands for nothing to upload.
    EXPECT_GE(vb->GetDirtyStart(), vb->GetDirtyEnd());
    VertexBufferMap m = vb->CreateMap(4);
    // Iterating from vertex 1 of a four-vertex map leaves 3 and marks them dirty without a call to
    // Desynchronize: bytes 24 to 4 x 24 = 96.
    VertexIterator<float> it = m.Iterate<float>(1);
    EXPECT_EQ(it.count, 3);
    EXPECT_EQ(it.pointer, vb->GetData() + 24);
    EXPECT_EQ(vb->GetDirtyStart(), 24);
    EXPECT_EQ(vb->GetDirtyEnd(), 96);
}

TEST_F(BuffersTest, IndexBuffersAreSixteenOrThirtyTwoBits) {
    // An index size of 1 is asked for here, and the buffer still uses 2 bytes per index.
    IndexBuffer* narrow = graphics->CreateIndexBuffer(8, 1, BU_DYNAMIC, BP_DEFAULT);
    IndexBuffer* wide = graphics->CreateIndexBuffer(8, 4, BU_DYNAMIC, BP_DEFAULT);
    EXPECT_EQ(narrow->GetIndexSize(), 2);
    EXPECT_EQ(wide->GetIndexSize(), 4);
    void* memory = narrow->Lock(0);
    EXPECT_NE(memory, nullptr);
    EXPECT_EQ(narrow->Lock(0), nullptr); // one lock at a time
    narrow->Unlock();
    EXPECT_EQ(narrow->Lock(0), memory);
}
