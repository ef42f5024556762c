// The engine layer's small, lenient XML reader on wide text: XMLParser turns a document into a tree of XMLNodes,
// which callers query by slash-separated paths.
//
//     XMLParser doc(stream);                          // or XMLParser(CString<wchar_t>(L"<a x='1'>hi</a>"))
//     if (XMLNode* startup = doc.FindNode(L"Resources/Startup"))
//         for (int i = 0; i < startup->GetSubNodeCount(); ++i)
//             Use(startup->GetSubNodeAt(i)->GetParamValue(L"name"));
//
// It never reports an error: malformed input gives whatever tree its rules make, and callers check for null.
// Comments are dropped (nested openers need a closer each); a declaration is skipped; doctype and CDATA are read
// as ordinary elements. Attribute values are entity-decoded once, element text twice (so "&amp;lt;" in text reads
// "<"), a quirk that stored documents rely on. A '>' inside text splits it and is lost. Elements nested deeper
// than kMaxDepth are skipped whole, so no document can exhaust the stack.
//
// Ownership: a node owns its children; a parser owns its root. Thread: one at a time. Failure: FindNode and
// GetParamValue give null for what is missing; an empty or unreadable document has a null root.
#pragma once

#include "core/containers/Array.h"
#include "core/io/IOStream.h"
#include "core/text/CString.h"

using WString = CString<wchar_t>;

class XMLNode {
public:
    struct tParam {
        WString name;
        WString value;
    };

    /// A node named `name`, appended to `parent`'s children when a parent is given.
    XMLNode(XMLNode* parent, wchar_t const* name);
    ~XMLNode();
    XMLNode(XMLNode const&) = delete;
    XMLNode& operator=(XMLNode const&) = delete;

    WString const& GetName() const { return m_name; }
    WString const& GetValue() const { return m_value; }
    int GetParamCount() const { return m_params.Count(); }
    WString const& GetParamName(int i) const { return m_params[i].name; }
    WString const& GetParamValue(int i) const { return m_params[i].value; }
    /// The value of the first attribute of exactly that name, or null.
    wchar_t const* GetParamValue(wchar_t const* name) const;
    int GetSubNodeCount() const { return m_children.Count(); }
    XMLNode* GetSubNodeAt(int i) const { return m_children[i]; }
    XMLNode* GetParentNode() const { return m_parent; }

    void SetName(wchar_t const* name) { m_name = name; }
    /// Sets or extends the text content, entity-decoded.
    void SetValue(wchar_t const* text);
    void AppendValue(wchar_t const* text);
    /// Appends an attribute; its value is entity-decoded.
    void AddParam(wchar_t const* name, wchar_t const* value);

    /// The first node down the path of child names ('/' or '\\' between them), depth first in document order.
    XMLNode* FindNode(wchar_t const* path);
    XMLNode const* FindNode(wchar_t const* path) const;
    /// Every node down the path, depth first in document order; `nodes` is emptied first.
    void FindNodes(wchar_t const* path, QEL::Array<XMLNode*>& nodes);
    void FindNodes(wchar_t const* path, QEL::Array<XMLNode const*>& nodes) const;

    void AddSubNode(XMLNode* node);
    /// Takes the child out of the list without deleting it.
    void RemoveSubNode(XMLNode* node);
    /// A deep copy, attached to `parent` when one is given.
    XMLNode* Duplicate(XMLNode* parent) const;
    void DeleteSubNodes();
    /// Appends the element, its attributes and its children as indented markup (text content is not written).
    void Print(WString& text, int depth) const;

private:
    XMLNode* Find(QEL::Array<WString> const& segments, int from) const;
    void FindAll(QEL::Array<WString> const& segments, int from, QEL::Array<XMLNode*>& nodes) const;

    WString m_name;
    WString m_value;
    QEL::Array<tParam> m_params;
    QEL::Array<XMLNode*> m_children;
    XMLNode* m_parent = nullptr;
};

class XMLParser {
public:
    static constexpr int kDecodeBuffer = 0x100000;
    static constexpr int kMaxDepth = 256;

    explicit XMLParser(IIOStream* stream = nullptr);
    explicit XMLParser(WString const& text);
    XMLParser(XMLParser const& other);
    XMLParser& operator=(XMLParser const& other);
    ~XMLParser();

    /// Replaces the tree by the document in the stream (encoding from its byte-order mark, UTF-8 without one).
    void Parse(IIOStream* stream);
    void Parse(WString const& text);
    /// Deletes the tree.
    void Clear();

    XMLNode* GetRootNode() { return m_root; }
    XMLNode const* GetRootNode() const { return m_root; }
    /// A path that names the root first, as in "Resources/Startup".
    XMLNode* FindNode(wchar_t const* path);
    XMLNode const* FindNode(wchar_t const* path) const;
    /// Puts a deep copy of `node` under the node at `path`, making the missing nodes of the path. With no root the
    /// copy may become the root; a document with a root takes nothing when the path names no node at all.
    void AddNode(wchar_t const* path, XMLNode const* node);
    /// Deletes the node at `path` with its subtree; the root stays.
    void RemoveNode(wchar_t const* path);
    /// The document as markup, with a declaration; empty without a root.
    void Print(WString& text) const;

private:
    void ParseWorkingText();

    WString m_text;
    XMLNode* m_root = nullptr;
};

/// Replaces the five named entities and numeric character references (&#65; &#x41;); anything else stays.
WString DecodeXMLString(wchar_t const* text);
/// Writes the five special characters as entities.
WString EncodeXMLString(wchar_t const* text);
/// Drops comments from markup; an opener nested before a closer needs a closer of its own, and a comment never
/// closed runs to the end.
void RemoveComments(WString& text);
