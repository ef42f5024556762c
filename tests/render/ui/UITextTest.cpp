/*
 * Checks that a text sizes its layout from its font and string, and that a placed text stays tied
 * to the layout it was anchored to.
 */
#include "render/ui/UIText.h"

#include "render/text/TestTexture.h"
#include "render/ui/UIPlace.h"

#include <gtest/gtest.h>

namespace {

// The fixture's letters are 10 wide and a line is 16 - 4 = 12 high; lines are 24 apart.
TEST(UIText, TheLayoutTakesTheSizeOfTheText) {
    UIFixtureFont font;
    UIText title;
    title.Init(font.Get(), L"pause", 0xFF102030);
    EXPECT_EQ(title.GetLayout().size, (Vec2{50, 12}));
    EXPECT_EQ(title.GetLayout().origin, Anchor::Centre);
    EXPECT_EQ(title.GetColor(), 0xFF102030u);

    title.SetText(L"go");
    EXPECT_EQ(title.GetLayout().size, (Vec2{20, 12})) << "a new text fits the layout again";

    UIText help;
    help.InitParagraph(font.Get(), L"aaaa bbbb cccc", 0xFFFFFFFF, 100);
    // The twelve letters alone need 120 of the 100 allowed, so the paragraph must break; its
    // height is one step of 24 plus the last line's 12.
    EXPECT_EQ(help.GetLineCount(), 2);
    EXPECT_EQ(help.GetLayout().size, (Vec2{100, 12 + 24})) << "a paragraph keeps its width";
}

TEST(UIText, AMissingFontGivesAnEmptyText) {
    UIText text;
    text.Init(static_cast<Font*>(nullptr), L"abc", 0xFFFFFFFF);
    EXPECT_EQ(text.GetLayout().size, (Vec2{0, 0}));
    EXPECT_EQ(text.GetLineCount(), 0);
}

TEST(UIText, PlacedTextDrawsWhereItsAnchorWasPut) {
    UIFixtureFont font;
    Layout box(QEL::Transform(), Anchor::TopLeft, {400, 300});
    box.transform.SetTranslation({100, 50, 0});
    UIText title;
    title.Init(font.Get(), L"ab", 0xFFFFFFFF);
    Place(title, Anchor::Top, box, Anchor::Top, {0, 26});

    const QEL::TRect<float> rect = WorldRect(title.GetLayout());
    // The box's top centre is at 100 + 400 / 2 = 300, so the text, 20 wide, spans 290 to 310.
    EXPECT_FLOAT_EQ(rect.x + rect.width / 2, 100 + 200);
    EXPECT_FLOAT_EQ(rect.y, 50 + 26);
    EXPECT_FLOAT_EQ(rect.width, 20);

    // The opacity changes after Place, so the text's layout has to read it from the box when
    // asked.
    box.opacity = 0.5f;
    EXPECT_FLOAT_EQ(title.GetLayout().GetOpacity(), 0.5f) << "the text fades with its parent";
}

} // namespace
