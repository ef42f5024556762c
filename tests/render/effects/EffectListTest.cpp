/*
 * Checks how a pool of effects orders, draws, advances, reuses and copies its items. The items are
 * marks that write their name and pass number into a list owned by the fixture, so the draw order
 * can be compared as text. A mark becomes active first; drawing then runs pass by pass over the
 * active ones until each reports that it is done.
 */
#include "render/effects/Effect.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Points at the running fixture's list and is null outside it, so a mark can be rendered only
// between SetUp and TearDown.
std::vector<std::string>* gDrawn = nullptr;

// An effect that records its passes and is done after `passes` of them.
class Mark : public Effect {
public:
    void Simulate(float dt) override { age += dt; }
    void Frame() override { ++frames; }
    void ActiveStateChange(bool active) override { changes.push_back(active); }
    // Leaves the name and pass count as they are, which lets a test tell a recycled mark from a
    // newly built one.
    void Recycle() {
        SetActive(false);
        age = 0;
        frames = 0;
        ++recycled;
    }
    int RenderPass(int pass, Renderer& /*renderer*/) override {
        gDrawn->push_back(name + std::to_string(pass));
        // Passes count from 0, so a mark with 2 passes returns 0 for pass 0 and 1, meaning done,
        // for pass 1.
        return pass + 1 >= passes ? 1 : 0;
    }

    std::string name;
    int passes = 1;
    float age = 0;
    int frames = 0;
    int recycled = 0;
    std::vector<bool> changes;
};

class EffectListTest : public ::testing::Test {
protected:
    void SetUp() override {
        gDrawn = &m_drawn;
        m_pool.Push(4);
        // Items 0 to 3 are named a to d, so "d0" is item 3 in its first pass.
        for (int i = 0; i < 4; ++i)
            m_pool.GetItem(i).name = std::string(1, static_cast<char>('a' + i));
    }
    void TearDown() override { gDrawn = nullptr; }
    void Draw() {
        m_drawn.clear();
        m_pool.Render(*reinterpret_cast<Renderer*>(this)); // the marks never touch the renderer
    }

    std::vector<std::string> m_drawn;
    EffectList<Mark> m_pool;
};

TEST_F(EffectListTest, DrawsActiveItemsByDescendingKey) {
    Draw();
    EXPECT_TRUE(m_drawn.empty()) << "nothing is active";

    for (int i : {0, 1, 3})
        m_pool.GetItem(i).SetActive(true);
    Draw();
    EXPECT_EQ(m_drawn, (std::vector<std::string>{"d0", "b0", "a0"})) << "keys default to the indices";

    m_pool.GetItem(0).SetSortKey(5);
    m_pool.GetItem(3).SetSortKey(5);
    // Items 0 and 3 now tie at 5 and item 1 still has its default key of 1.
    Draw();
    EXPECT_EQ(m_drawn, (std::vector<std::string>{"a0", "d0", "b0"})) << "equal keys keep array order";
    EXPECT_EQ(m_pool.GetOrderCount(), 0);
}

TEST_F(EffectListTest, RunsPassesAcrossAllItemsAndDropsEndlessOnes) {
    m_pool.GetItem(0).SetActive(true);
    m_pool.GetItem(0).passes = 2;
    m_pool.GetItem(1).SetActive(true);
    m_pool.GetItem(1).passes = 100;
    Draw();
    std::vector<std::string> expected = {"b0", "a0", "b1", "a1"};
    // The first item is done after pass 1. The second asks for 100 passes but is cut off after
    // pass 9, ten in all.
    for (int pass = 2; pass < 10; ++pass)
        expected.push_back(std::string("b").append(std::to_string(pass)));
    EXPECT_EQ(m_drawn, expected);
}

TEST_F(EffectListTest, HandsOutInactiveItemsInOrder) {
    // Each item is activated before the next request, so that the request moves on to another one.
    for (int i = 0; i < 4; ++i)
        m_pool.GetInactive()->SetActive(true);
    EXPECT_EQ(m_pool.GetInactive(), nullptr);
    EXPECT_EQ(m_pool.GetActiveCount(), 4);
    m_pool.GetItem(2).SetActive(false);
    EXPECT_EQ(m_pool.GetInactive(), &m_pool.GetItem(2));

    m_pool.Simulate(0.5f);
    m_pool.Frame();
    EXPECT_FLOAT_EQ(m_pool.GetItem(0).age, 0.5f);
    EXPECT_FLOAT_EQ(m_pool.GetItem(2).age, 0) << "inactive items are not advanced";
    EXPECT_EQ(m_pool.GetItem(2).frames, 0);

    m_pool.Push(2);
    EXPECT_EQ(m_pool.GetCount(), 6);
    // The default key is the index in the whole pool, not within the items just pushed.
    EXPECT_FLOAT_EQ(m_pool.GetItem(5).GetSortKey(), 5);
}

TEST_F(EffectListTest, RefillingKeepsItemsOfTheSameCountAndMakesThemNew) {
    m_pool.SetActive(true);
    for (int i = 0; i < 4; ++i) {
        m_pool.GetItem(i).SetActive(true);
        // Mark::Recycle does not touch the key, so its return to the index below shows that
        // refilling resets more than that method does.
        m_pool.GetItem(i).SetSortKey(10);
    }
    m_pool.Simulate(0.5f);
    Mark* first = &m_pool.GetItem(0);
    m_pool.Refill(4);
    ASSERT_EQ(m_pool.GetCount(), 4);
    EXPECT_EQ(&m_pool.GetItem(0), first) << "kept in place";
    EXPECT_FALSE(m_pool.IsActive());
    EXPECT_EQ(m_pool.GetActiveCount(), 0);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(m_pool.GetItem(i).recycled, 1) << i;
        EXPECT_FLOAT_EQ(m_pool.GetItem(i).age, 0) << i;
        EXPECT_FLOAT_EQ(m_pool.GetItem(i).GetSortKey(), static_cast<float>(i)) << i;
    }
    m_pool.GetItem(1).SetActive(true);
    Draw();
    // The name given in SetUp is still there, as the mark was kept and not rebuilt.
    EXPECT_EQ(m_drawn, (std::vector<std::string>{"b0"}));

    m_pool.Refill(2);
    ASSERT_EQ(m_pool.GetCount(), 2) << "another count builds the pool again";
    EXPECT_EQ(m_pool.GetItem(0).recycled, 0);
    EXPECT_TRUE(m_pool.GetItem(0).name.empty());
}

TEST(Effect, TheHookSeesOnlyRealChanges) {
    Mark mark;
    mark.SetActive(false);
    mark.SetActive(true);
    mark.SetActive(true);
    mark.SetActive(false);
    // A mark starts inactive, so of the four calls only the second and the last change anything.
    EXPECT_EQ(mark.changes, (std::vector<bool>{true, false}));
}

TEST_F(EffectListTest, CopiesOwnTheirItems) {
    m_pool.GetItem(1).SetActive(true);
    EffectList<Mark> copy = m_pool;
    // Emptying the source must leave the copy with its own marks, including their names and active
    // state.
    m_pool.RemoveAll();
    m_drawn.clear();
    copy.Render(*reinterpret_cast<Renderer*>(this));
    EXPECT_EQ(m_drawn, (std::vector<std::string>{"b0"}));
}

} // namespace
