/*
 * Checks the XML reader from parsing to printing, mostly on short documents written in place. A
 * parser holds a tree of nodes that is searched by paths, changed by adding and removing nodes,
 * and copied as a whole. Malformed input is not rejected: the tests fix what is left of it, such
 * as a missing value, untouched text or no root at all.
 */
#include "core/textio/Xml.h"

#include "core/io/MemoryStream.h"

#include <gtest/gtest.h>

#include <string>

namespace {

XMLParser Parse(wchar_t const* text) {
    return XMLParser(WString(text));
}

TEST(Xml, AttributesTextAndEntities) {
    XMLParser doc = Parse(L"<a x=\"1\" y='2' z=\"a b\">hi &amp; bye</a>");
    XMLNode const* a = doc.GetRootNode();
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->GetName(), L"a");
    EXPECT_STREQ(a->GetParamValue(L"x"), L"1");
    EXPECT_STREQ(a->GetParamValue(L"y"), L"2");
    EXPECT_STREQ(a->GetParamValue(L"z"), L"a b");
    // Names are matched by case, and an absent attribute gives null, unlike an empty one, which
    // gives an empty string.
    EXPECT_EQ(a->GetParamValue(L"X"), nullptr);
    EXPECT_EQ(a->GetValue(), L"hi & bye");

    // The first pass turns &amp;lt; into &lt; and the second turns that into <. Attributes stop
    // after the first.
    XMLParser twice = Parse(L"<a v=\"&amp;lt;b&amp;gt;\">&amp;lt;b&amp;gt;</a>");
    EXPECT_EQ(twice.GetRootNode()->GetValue(), L"<b>");                   // text is decoded twice
    EXPECT_STREQ(twice.GetRootNode()->GetParamValue(L"v"), L"&lt;b&gt;"); // attributes once

    // A value without quotes counts as absent. One whose closing quote is missing is present but
    // empty.
    XMLParser odd = Parse(L"<a v=noquote e=\"\" open=\"x/>");
    EXPECT_EQ(odd.GetRootNode()->GetParamValue(L"v"), nullptr);
    EXPECT_STREQ(odd.GetRootNode()->GetParamValue(L"e"), L"");
    EXPECT_STREQ(odd.GetRootNode()->GetParamValue(L"open"), L"");
}

TEST(Xml, DecodesCharacterReferences) {
    // References that are unfinished, empty or too large are kept as written. 12345 is 0x3039.
    struct Case {
        wchar_t const *in, *out;
    } cases[] = {
        {L"&#65;&#x41;&#X42;", L"AAB"}, {L"&#1234567;", L"&#1234567;"}, {L"&#;", L"&#;"},   {L"a&b", L"a&b"},
        {L"&quot;&apos;", L"\"'"},      {L"&#12345;", L"\x3039"},       {L"&#65", L"&#65"},
    };
    for (Case c : cases)
        EXPECT_EQ(DecodeXMLString(c.in), c.out) << c.in;
    EXPECT_EQ(EncodeXMLString(L"<\"a&b'>"), L"&lt;&quot;a&amp;b&apos;&gt;");
}

TEST(Xml, FindsByPath) {
    // The first a has no b, so a search that gave up there would miss the path a/b; it has to go
    // on to the second a.
    XMLParser doc = Parse(L"<r><a/><a><b>t</b><b>u</b></a><c>\n</c></r>");
    XMLNode* root = doc.GetRootNode();
    ASSERT_NE(root, nullptr);
    XMLNode* b = root->FindNode(L"a/b");
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->GetValue(), L"t");
    // Both slashes separate names, and repeated or trailing ones are ignored.
    EXPECT_EQ(root->FindNode(L"a\\\\b//"), b);
    QEL::Array<XMLNode*> all;
    root->GetSubNodeAt(1)->FindNodes(L"b", all);
    ASSERT_EQ(all.Count(), 2);
    EXPECT_EQ(all[1]->GetValue(), L"u");
    root->FindNodes(L"a", all);
    // The two b nodes found before are gone: FindNodes replaces the content of the array and does
    // not add to it.
    EXPECT_EQ(all.Count(), 2);
    // Paths given to the document start with the root's name; paths given to a node start below
    // that node.
    EXPECT_EQ(doc.FindNode(L"r/a/b"), b);
    EXPECT_EQ(doc.FindNode(L"r"), root);
    EXPECT_EQ(doc.FindNode(L"x/a"), nullptr);
    EXPECT_EQ(root->FindNode(L"c")->GetValue(), L"");
}

TEST(Xml, CommentsAndDeclarations) {
    // Comments may nest, may end in an extra dash, and when never closed swallow the rest,
    // including the closing tag of r. The root and the children read before that point remain.
    struct Case {
        wchar_t const* text;
        wchar_t const* root; // null: no root
        int children;
    } cases[] = {
        {L"<?xml version=\"1.0\"?>\n<r><a/></r>", L"r", 1},
        {L"<?xml version=\"1.0\"?><r><a/></r>", L"r", 1}, // the root's tag right behind the declaration
        {L"<r><!-- x <!-- y --> z --><a/></r>", L"r", 1},
        {L"<r><a/><!-- never closed <b/></r>", L"r", 1},
        {L"<r><!-- c ---><a/></r>", L"r", 1},
        {L"<!-- only a comment -->", nullptr, 0},
        {L"  \t ", nullptr, 0},
        {L"", nullptr, 0},
    };
    for (Case c : cases) {
        XMLParser doc = Parse(c.text);
        if (!c.root) {
            EXPECT_EQ(doc.GetRootNode(), nullptr) << c.text;
            continue;
        }
        ASSERT_NE(doc.GetRootNode(), nullptr) << c.text;
        EXPECT_EQ(doc.GetRootNode()->GetName(), c.root) << c.text;
        EXPECT_EQ(doc.GetRootNode()->GetSubNodeCount(), c.children) << c.text;
    }
}

TEST(Xml, DeepNestingIsBounded) {
    std::wstring deep;
    for (int i = 0; i < 100000; ++i)
        deep += L"<n>";
    deep += L"<leaf/>";
    for (int i = 0; i < 100000; ++i)
        deep += L"</n>";
    deep += L"";
    XMLParser doc = Parse((L"<r>" + deep + L"<after/></r>").c_str());
    ASSERT_NE(doc.GetRootNode(), nullptr);
    int depth = 0;
    // Follows first children down from the root and counts the steps, so the root itself is the
    // one level missing from kMaxDepth in the check below.
    for (XMLNode const* n = doc.GetRootNode(); n->GetSubNodeCount() > 0; n = n->GetSubNodeAt(0))
        ++depth;
    EXPECT_EQ(depth, XMLParser::kMaxDepth - 1);
    EXPECT_NE(doc.GetRootNode()->FindNode(L"after"), nullptr); // the skipped part ends where it should
}

TEST(Xml, StreamsCopiesAndPrinting) {
    // The length is given because every second byte of this text is zero: 2 bytes of mark and 8
    // characters of 2 bytes make 18.
    const std::string utf16("\xFF\xFE<\0r\0>\0\xE9\0<\0/\0r\0>\0", 18);
    MemoryStream stream(utf16.data(), static_cast<int>(utf16.size()));
    XMLParser doc(&stream);
    ASSERT_NE(doc.GetRootNode(), nullptr);
    EXPECT_EQ(doc.GetRootNode()->GetValue(), L"\xE9");

    XMLParser tree = Parse(L"<r k=\"v\"><a/><b><c/></b></r>");
    // The copy has nodes of its own, so removing b from the first tree must not show here.
    XMLParser copy(tree);
    tree.RemoveNode(L"r/b");
    EXPECT_EQ(tree.FindNode(L"r/b"), nullptr);
    EXPECT_NE(copy.FindNode(L"r/b/c"), nullptr);
    WString printed;
    copy.Print(printed);
    EXPECT_EQ(printed, L"<?xml version=\"1.0\" encoding=\"UTF-16\" standalone=\"yes\"?>\r\n<r k=\"v\">\r\n\t<a/>"
                       L"\r\n\t<b>\r\n\t\t<c/>\r\n\t</b>\r\n</r>");
    XMLParser empty;
    // In a document without a root, an empty path makes the given node the root.
    empty.AddNode(L"", copy.GetRootNode());
    EXPECT_NE(empty.FindNode(L"r/b/c"), nullptr);
    // Neither x nor y exists yet; both are created on the way to the new node.
    empty.AddNode(L"r/x/y", tree.FindNode(L"r/a"));
    EXPECT_NE(empty.FindNode(L"r/x/y/a"), nullptr);
    const int children = empty.GetRootNode()->GetSubNodeCount();
    // Once there is a root, a path that names nothing adds nothing.
    for (wchar_t const* nowhere : {L"", L"/"}) {
        empty.AddNode(nowhere, tree.FindNode(L"r/a"));
        EXPECT_EQ(empty.GetRootNode()->GetSubNodeCount(), children) << nowhere;
    }
}

} // namespace
