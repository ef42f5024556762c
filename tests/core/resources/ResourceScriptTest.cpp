/*
 * Checks how XML turns into a flat, ordered list of resource entries, and what can be done with
 * that list. The script tests build their lists through ScriptOf, then read entries by index,
 * combine them as sets or write them back as markup. The sheet tests run a parser that appends to
 * a script passed in, so a sprite or font sheet ends up as the same kind of entries as a
 * hand-written script. Since entries are read by index, their order is part of what is checked.
 */
#include "core/resources/ResourceScript.h"

#include "core/resources/SpriteSheet.h"
#include "core/textio/Xml.h"

#include <gtest/gtest.h>

namespace {

// The parsed document dies on return, so the entries must stay readable without it.
ResourceScript ScriptOf(wchar_t const* xml, wchar_t const* path) {
    const XMLParser doc{WString(xml)};
    ResourceScript script;
    script.AddNode(doc.FindNode(path));
    return script;
}

TEST(ResourceScript, NamesDifferingInCaseShareOneEntry) {
    const ResourceScript script = ScriptOf(L"<R><S>"
                                           L"<Resource type='raw' name='Words' path='a.txt'/>"
                                           L"<Resource type='raw' name='other' path='o.txt'/>"
                                           L"<Resource type='texture' name='WORDS' path='b.png' extra='1'/>"
                                           L"<resource type='raw' name='lower' path='x'/>"
                                           L"<Other type='raw' name='ignored' path='x'/>"
                                           L"</S></R>",
                                           L"R/S");
    // The later WORDS replaces Words as a whole but keeps its place at index 0. Tag names do
    // respect case, so the lower-case resource element is passed over, as is Other.
    ASSERT_EQ(script.GetResourceCount(), 2);
    ResourceParams const& words = script.GetParams(0);
    EXPECT_EQ(words.GetName(), L"WORDS");
    EXPECT_EQ(words.GetType(), L"texture");
    EXPECT_EQ(words.GetParamValue(L"path"), L"b.png");
    EXPECT_EQ(words.GetParamValue(L"extra"), L"1");
    EXPECT_EQ(words.GetParamCount(), 4);
    EXPECT_EQ(script.GetParams(1).GetName(), L"other");
}

TEST(ResourceScript, GroupsExpandOnceEvenInCycles) {
    const wchar_t* xml = L"<Resources>"
                         L"<A><Resource type='raw' name='a' path='a'/><Resource type='Group' path='Resources/B'/>"
                         L"<Resource type='group' path='Resources/A'/></A>"
                         L"<B><Resource type='raw' name='b' path='b'/><Resource type='GROUP' path='Resources/A'/>"
                         L"<Resource type='group' path='Resources/Missing'/></B>"
                         L"</Resources>";
    // A gives a, then its group leads to B, which gives b and points back to A. Unless a group
    // already visited is skipped, this would never end. The group type matches in any case, and a
    // path that leads nowhere adds nothing.
    const ResourceScript script = ScriptOf(xml, L"Resources/A");
    ASSERT_EQ(script.GetResourceCount(), 2);
    EXPECT_EQ(script.GetParams(0).GetName(), L"a");
    EXPECT_EQ(script.GetParams(1).GetName(), L"b");
    // A node without children is looked at itself.
    const ResourceScript single = ScriptOf(L"<R><Resource type='raw' name='only' path='o'/></R>", L"R/Resource");
    ASSERT_EQ(single.GetResourceCount(), 1);
    EXPECT_EQ(single.GetParams(0).GetName(), L"only");
}

TEST(ResourceScript, SetOperationsCompareValues) {
    ResourceScript a = ScriptOf(L"<R><S><Resource type='raw' name='a' path='b.txt'/>"
                                L"<Resource type='raw' name='c' path='d.txt'/></S></R>",
                                L"R/S");
    const ResourceScript b = ScriptOf(L"<R><S><Resource kind='raw' id='a' file='b.txt'/>"
                                      L"<Resource type='raw' name='e' path='f.txt'/></S></R>",
                                      L"R/S");
    ResourceScript u = a;
    // The argument is the target itself, so the list must not grow while it is being walked.
    u.Union(u);
    EXPECT_EQ(u.GetResourceCount(), 2);
    u.Union(b);
    EXPECT_EQ(u.GetResourceCount(), 3); // the first of b equals a's first: same values, other names
    ResourceScript i = a;
    i.Intersection(b);
    // The entry kept is the one from a: its counterpart in b has an id attribute but no name.
    ASSERT_EQ(i.GetResourceCount(), 1);
    EXPECT_EQ(i.GetParams(0).GetName(), L"a");
    ResourceScript c = a;
    // Removes from c what the argument holds, here c itself. Deleting while stepping through the
    // same list by index would skip the second entry and leave one behind.
    c.Compliment(c);
    EXPECT_EQ(c.GetResourceCount(), 0);
    a.Compliment(b);
    ASSERT_EQ(a.GetResourceCount(), 1);
    EXPECT_EQ(a.GetParams(0).GetName(), L"c");
}

TEST(ResourceScript, GeneratesMarkup) {
    const ResourceScript script = ScriptOf(L"<R><S><Resource type=\"raw\" name=\"a\" path=\"b.txt\"/></S></R>", L"R/S");
    WString text;
    script.GenerateScript(text);
    // The root is written as Resources whatever the source called it, lines end in CR LF, and
    // nothing follows the closing tag.
    EXPECT_EQ(text, L"<Resources>\r\n\t<Resource type=\"raw\" name=\"a\" path=\"b.txt\"/>\r\n</Resources>");
}

TEST(SpriteSheet, SpritesBecomeAnimationsAndModels) {
    const XMLParser sheet{WString(L"<TextureAtlas imagePath='UI_Sheet.PNG' width='1024' height='512'>"
                                  L"<sprite n='Btn_Play.png' x='10' y='20' w='30' h='40' pX='0.5' pY='0.5'/>"
                                  L"<sprite n='NoX' y='2'/>"
                                  L"<sprite n='Poly.png' x='0' y='0' w='100' h='50' pX='0.5' pY='0.5'>"
                                  L"<vertices>0 0, 100,50</vertices><verticesUV>512 256 1024 0</verticesUV>"
                                  L"<triangles>0 1 2</triangles></sprite>"
                                  L"<sprite n='Half' w='4' h='4'><vertices>0 0</vertices>"
                                  L"<verticesUV>0 0</verticesUV></sprite>"
                                  L"</TextureAtlas>")};
    ResourceScript script;
    ParseTexturePackerResources(sheet, L"game\\theme2", 0.5f, script);
    // One texture for the sheet plus one entry for each of the four sprites, including those with
    // attributes left out.
    ASSERT_EQ(script.GetResourceCount(), 5);
    ResourceParams const& texture = script.GetParams(0);
    EXPECT_EQ(texture.GetName(), L"ui_sheet");
    // The folder's backslash becomes a slash and the file name goes to lower case; the texture's
    // name also loses its extension.
    EXPECT_EQ(texture.GetParamValue(L"path"), L"game/theme2/ui_sheet.png");

    ResourceParams const& play = script.GetParams(1);
    struct Expect {
        wchar_t const *name, *value;
    } expected[] = {{L"type", L"animation"}, {L"name", L"btn_play"}, {L"texture", L"ui_sheet"},
                    {L"scale", L"0.500000"}, {L"ox", L"0.500000"},   {L"oy", L"0.500000"},
                    {L"x", L"10"},           {L"y", L"20"},          {L"w", L"30"},
                    {L"h", L"40"},           {L"frames", L"1"},      {L"framesX", L"1"}};
    ASSERT_EQ(play.GetParamCount(), 12);
    // Compared by position, so the order of the parameters counts as well as their values. Scale
    // and pivot are printed with six decimals, while the pixel fields keep the text of the sheet.
    for (int i = 0; i < 12; ++i) {
        EXPECT_EQ(play.GetParamName(i), expected[i].name);
        EXPECT_EQ(play.GetParamValueAt(i), expected[i].value) << i;
    }
    // A missing position reads as -1, but a missing size as 0.
    EXPECT_EQ(script.GetParams(2).GetParamValue(L"x"), L"-1");
    EXPECT_EQ(script.GetParams(2).GetParamValue(L"w"), L"0");

    ResourceParams const& poly = script.GetParams(3);
    EXPECT_EQ(poly.GetType(), L"model");
    // Vertices are taken relative to the pivot, in pixels: 0 - 0.5 * 100 = -50 and 0 - 0.5 * 50 =
    // -25. A z of 0 is added to each, and the scale of 0.5 is not applied. Commas and spaces both
    // separate the input.
    EXPECT_EQ(poly.GetParamValue(L"pos"), L"-50.000000 -25.000000 0 50.000000 25.000000 0 ");
    // Pixels divided by the sheet's size: 512 / 1024 = 0.5 and 256 / 512 = 0.5, then 1024 / 1024 =
    // 1 and 0.
    EXPECT_EQ(poly.GetParamValue(L"uv"), L"0.500000 0.500000 1.000000 0.000000 ");
    EXPECT_EQ(poly.GetParamValue(L"tri"), L"0 1 2");
    EXPECT_EQ(script.GetParams(4).GetType(), L"animation"); // no triangles: not a polygon

    ResourceScript plain;
    ParseTexturePackerResources(sheet, 0.5f, plain);
    EXPECT_EQ(plain.GetParams(0).GetParamValue(L"path"), L"ui_sheet.png");
    ResourceScript none;
    // A document without a root leaves the script as it was.
    ParseTexturePackerResources(XMLParser(), 0.5f, none);
    EXPECT_EQ(none.GetResourceCount(), 0);
}

TEST(SpriteSheet, FontSheetsGiveDataAndFont) {
    const XMLParser sheet{WString(L"<Fonts imagePath='Fonts.png'><f n='title' x='1' y='2' w='3' h='4'/></Fonts>")};
    ResourceScript script;
    ParseTexturePackerFonts(sheet, 0.5f, script);
    // The texture, then a data entry and a font for the single f element. The fd_ prefix keeps the
    // last two apart, since entries with equal names would merge into one.
    ASSERT_EQ(script.GetResourceCount(), 3);
    EXPECT_EQ(script.GetParams(0).GetParamValue(L"path"), L"fonts.png");
    EXPECT_EQ(script.GetParams(1).GetName(), L"fd_title");
    EXPECT_EQ(script.GetParams(1).GetParamValue(L"path"), L"fonts/title.psg");
    ResourceParams const& font = script.GetParams(2);
    EXPECT_EQ(font.GetType(), L"font");
    EXPECT_EQ(font.GetName(), L"title");
    // The font refers to its data by resource name, so this must match the name of entry 1.
    EXPECT_EQ(font.GetParamValue(L"data"), L"fd_title");
    EXPECT_EQ(font.GetParamValue(L"image"), L"fonts");
    EXPECT_EQ(font.GetParamValue(L"srcW"), L"3");
    EXPECT_EQ(font.GetParamValue(L"srcH"), L"4");
}

} // namespace
