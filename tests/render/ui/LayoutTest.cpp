/*
 * Checks how a rectangle is placed by a transform, an origin and a size, and how parents act on
 * it. Anchors and origins are fractions of the size, so a point is found from the translation plus
 * (anchor - origin) * size, and a parent then scales and moves the result. Place builds on this by
 * tying a child to an anchor of its parent.
 */
#include "render/ui/Layout.h"

#include "render/ui/UIPlace.h"

#include <gtest/gtest.h>

namespace {

Layout Translated(Vec3 const& at, Vec2 const& origin, Vec2 const& size) {
    QEL::Transform t;
    t.SetTranslation(at);
    return Layout(t, origin, size);
}

// The point is taken by value because TransformPos writes its result into its argument.
Vec3 Through(QEL::Transform const& t, Vec3 p) {
    t.TransformPos(p);
    return p;
}

TEST(Layout, AnchorsAreFractionsOfTheRectangle) {
    // The top left is (10 - 50, 20 - 20) = (-40, 0). The rectangle is half open, so x 60 and y 40
    // are already outside.
    const Layout l = Translated({10, 20, 0}, Anchor::Centre, {100, 40});
    EXPECT_EQ(l.GetPos(Anchor::TopLeft), (Vec3{-40, 0, 0}));
    EXPECT_EQ(l.GetPos(Anchor::BottomRight), (Vec3{60, 40, 0}));
    EXPECT_TRUE(l.Contains({-40, 0, 0}));
    EXPECT_TRUE(l.Contains({59.9f, 39.9f, 0}));
    EXPECT_FALSE(l.Contains({60, 20, 0}));
    EXPECT_FALSE(l.Contains({0, 40, 0}));
}

TEST(Layout, SetPosPutsTheAnchorWhereAsked) {
    // An origin off the centre makes SetPos allow for it. For the centre anchor the point lies
    // (0.25 * 80, -0.25 * 60) = (20, -15) from the origin, so the translation has to become (-9,
    // 8).
    Layout l = Translated({3, 4, 0}, {0.25f, 0.75f}, {80, 60});
    for (Vec2 anchor : {Anchor::TopLeft, Anchor::Centre, Anchor::BottomRight, Vec2{0.7f, 0.3f}}) {
        l.SetPos({11, -7, 0}, anchor);
        EXPECT_EQ(l.GetPos(anchor), (Vec3{11, -7, 0})) << anchor.x << "," << anchor.y;
    }
}

TEST(Layout, ChildrenFollowTheirParents) {
    Layout parent = Translated({100, 0, 0}, Anchor::Centre, {200, 100});
    parent.opacity = 0.5f;
    parent.scale = {2, 2, 1};
    Layout child = Translated({10, 0, 0}, Anchor::Centre, {20, 20});
    child.parent = &parent;
    child.opacity = 0.5f;
    // The child alone would put its origin at (10, 5). The parent doubles that to (20, 10) and
    // adds its own 100, which gives (120, 10).
    child.offset = {0, 5, 0};

    EXPECT_FLOAT_EQ(child.GetOpacity(), 0.25f);
    // The child's offset runs along its own axes, then the parent scales and moves it.
    EXPECT_EQ(Through(child.GetTransform(), {0, 0, 0}), (Vec3{120, 10, 0}));
    // Flattening folds the parent in, so the result has no parent left that could apply scale or
    // opacity a second time.
    const Layout world = child.GetTransformed();
    EXPECT_EQ(world.parent, nullptr);
    EXPECT_FLOAT_EQ(world.opacity, 0.25f);
    EXPECT_EQ(Through(world.GetTransform(), {1, 0, 0}), Through(child.GetTransform(), {1, 0, 0}));
}

TEST(Layout, ABasePlacementIsScaledButNotItsOffset) {
    Layout l = Translated({10, 0, 0}, Anchor::TopLeft, {1, 1});
    l.scale = {2, 2, 1};
    // The point is scaled to 2 and then moved by 10, which gives 12.
    EXPECT_EQ(Through(l.GetTransform(QEL::Transform()), {1, 0, 0}), (Vec3{12, 0, 0}));
    l.offset = {3, 0, 0};
    EXPECT_EQ(Through(l.GetTransform(QEL::Transform()), {0, 0, 0}), (Vec3{13, 0, 0}))
        << "the offset moves the base and is not scaled";
}

TEST(Place, HangsAnAnchorOnAPointOfTheParent) {
    Layout box = Translated({0, 0, 0}, Anchor::Centre, {400, 300});
    Layout title;
    title.origin = Anchor::Centre;
    title.size = {200, 40};
    // The box's top is 300 / 2 = 150 above its centre, and the title's top edge goes 26 below
    // that. The title keeps the address of the box, so the box has to outlive it.
    Place(title, Anchor::Top, box, Anchor::Top, {0, 26});
    EXPECT_EQ(title.parent, &box);
    EXPECT_EQ(Through(title.GetTransformed().GetTransform(), title.GetLocal(Anchor::Top)), (Vec3{0, -150 + 26, 0}));
    // Moving the parent carries the child.
    box.transform.SetTranslation({50, 60, 0});
    EXPECT_EQ(Through(title.GetTransform(), title.GetLocal(Anchor::Top)), (Vec3{50, 60 - 150 + 26, 0}));
}

} // namespace
