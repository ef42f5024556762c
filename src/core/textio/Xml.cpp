#include "core/textio/Xml.h"

#include "core/textio/UnicodeEncoder.h"

#include <cwchar>

namespace {

QEL::Array<WString> SplitPath(wchar_t const* path) {
    QEL::Array<WString> segments;
    CStringTokenizer<wchar_t> tokens(path ? path : L"", L"/\\");
    while (tokens.FindToken())
        segments.Push(tokens.GetToken());
    return segments;
}

bool IsSpace(wchar_t c) {
    return WString::IsSpace(c);
}

} // namespace

// ---------------------------------------------------------------------------------------------------------------
// Entities

WString DecodeXMLString(wchar_t const* text) {
    struct Named {
        wchar_t const* entity;
        wchar_t character;
    };
    static constexpr Named kNamed[] = {
        {L"&gt;", L'>'}, {L"&lt;", L'<'}, {L"&amp;", L'&'}, {L"&apos;", L'\''}, {L"&quot;", L'"'},
    };
    constexpr int kMaxReference = 6;
    WString out;
    wchar_t const* at = text ? text : L"";
    while (*at) {
        if (*at != L'&') {
            out += *at++;
            continue;
        }
        bool named = false;
        for (Named const& n : kNamed) {
            const size_t length = std::wcslen(n.entity);
            if (std::wcsncmp(at, n.entity, length) == 0) {
                out += n.character;
                at += length;
                named = true;
                break;
            }
        }
        if (named)
            continue;
        if (at[1] != L'#') {
            out += *at++;
            continue;
        }
        int n = 0;
        while (n < kMaxReference && at[2 + n] && at[2 + n] != L';')
            ++n;
        if (n >= 1 && n <= kMaxReference - 1 && at[2 + n] == L';') {
            WString digits(at + 2, n);
            long code = 0;
            if (digits[0] == L'x' || digits[0] == L'X')
                code = static_cast<long>(std::wcstoul(digits.Str() + 1, nullptr, 16));
            else
                code = QEL::wtoi(digits.Str());
            out += static_cast<wchar_t>(code);
            at += 2 + n + 1;
        } else {
            out += L"&#";
            at += 2;
        }
    }
    return out;
}

WString EncodeXMLString(wchar_t const* text) {
    WString out;
    for (wchar_t const* at = text ? text : L""; *at; ++at) {
        switch (*at) {
        case L'"': out += L"&quot;"; break;
        case L'&': out += L"&amp;"; break;
        case L'\'': out += L"&apos;"; break;
        case L'<': out += L"&lt;"; break;
        case L'>': out += L"&gt;"; break;
        default: out += *at;
        }
    }
    return out;
}

void RemoveComments(WString& text) {
    int p = 0;
    for (;;) {
        const int s = text.IndexOf(p, L"<!--");
        if (s < 0)
            return;
        int b = s;
        int a = s + 1;
        do {
            b = text.IndexOf(b + 4, L"<!--");
            a = text.IndexOf(a + 3, L"-->");
        } while (b >= 0 && a >= 0 && b <= a);
        if (a < 0)
            a = text.Length() - 3;
        const int n = a + 3 - s;
        text.Cut(s, n > 0 ? n : 0);
        p = s;
    }
}

// ---------------------------------------------------------------------------------------------------------------
// Nodes

XMLNode::XMLNode(XMLNode* parent, wchar_t const* name) : m_name(name), m_parent(parent) {
    if (parent)
        parent->m_children.Push(this);
}

XMLNode::~XMLNode() {
    DeleteSubNodes();
}

wchar_t const* XMLNode::GetParamValue(wchar_t const* name) const {
    for (tParam const& p : m_params)
        if (p.name == name)
            return p.value.Str();
    return nullptr;
}

void XMLNode::SetValue(wchar_t const* text) {
    m_value = DecodeXMLString(text);
}

void XMLNode::AppendValue(wchar_t const* text) {
    m_value += DecodeXMLString(text);
}

void XMLNode::AddParam(wchar_t const* name, wchar_t const* value) {
    m_params.Push(tParam{WString(name), DecodeXMLString(value)});
}

XMLNode* XMLNode::Find(QEL::Array<WString> const& segments, int from) const {
    if (from >= segments.Count())
        return nullptr;
    for (XMLNode* child : m_children) {
        if (!(child->m_name == segments[from]))
            continue;
        if (from + 1 == segments.Count())
            return child;
        if (XMLNode* hit = child->Find(segments, from + 1))
            return hit;
    }
    return nullptr;
}

XMLNode* XMLNode::FindNode(wchar_t const* path) {
    return Find(SplitPath(path), 0);
}
XMLNode const* XMLNode::FindNode(wchar_t const* path) const {
    return Find(SplitPath(path), 0);
}

void XMLNode::FindAll(QEL::Array<WString> const& segments, int from, QEL::Array<XMLNode*>& nodes) const {
    if (from >= segments.Count())
        return;
    for (XMLNode* child : m_children) {
        if (!(child->m_name == segments[from]))
            continue;
        if (from + 1 == segments.Count())
            nodes.Push(child);
        else
            child->FindAll(segments, from + 1, nodes);
    }
}

void XMLNode::FindNodes(wchar_t const* path, QEL::Array<XMLNode*>& nodes) {
    nodes.RemoveAll();
    FindAll(SplitPath(path), 0, nodes);
}

void XMLNode::FindNodes(wchar_t const* path, QEL::Array<XMLNode const*>& nodes) const {
    QEL::Array<XMLNode*> found;
    FindAll(SplitPath(path), 0, found);
    nodes.RemoveAll();
    for (XMLNode* node : found)
        nodes.Push(node);
}

void XMLNode::AddSubNode(XMLNode* node) {
    if (!node)
        return;
    node->m_parent = this;
    m_children.Push(node);
}

void XMLNode::RemoveSubNode(XMLNode* node) {
    const int at = m_children.IndexOf(node);
    if (at >= 0) {
        m_children.Remove(at);
        node->m_parent = nullptr;
    }
}

XMLNode* XMLNode::Duplicate(XMLNode* parent) const {
    auto* copy = new XMLNode(parent, m_name.Str());
    copy->m_value = m_value;
    copy->m_params = m_params;
    for (XMLNode const* child : m_children)
        child->Duplicate(copy);
    return copy;
}

void XMLNode::DeleteSubNodes() {
    for (XMLNode* child : m_children) {
        child->m_parent = nullptr;
        delete child;
    }
    m_children.RemoveAll();
}

void XMLNode::Print(WString& text, int depth) const {
    auto indent = [&text, depth] {
        text += L"\r\n";
        for (int i = 0; i < depth; ++i)
            text += L'\t';
    };
    indent();
    text += L"<";
    text += m_name;
    for (tParam const& p : m_params) {
        text += L" ";
        text += p.name;
        text += L"=\"";
        text += p.value;
        text += L"\"";
    }
    if (m_children.IsEmpty()) {
        text += L"/>";
        return;
    }
    text += L">";
    for (XMLNode const* child : m_children)
        child->Print(text, depth + 1);
    indent();
    text += L"</";
    text += m_name;
    text += L">";
}

// ---------------------------------------------------------------------------------------------------------------
// Parsing

namespace {

struct Word {
    WString text;
    wchar_t quote;
};

// Splits a tag at white space outside quotes; each word keeps the quote character last in force.
QEL::Array<Word> SplitTag(WString const& tag) {
    QEL::Array<Word> words;
    wchar_t quote = L'"';
    wchar_t open = 0;
    WString word;
    for (int i = 0; i < tag.Length(); ++i) {
        const wchar_t c = tag[i];
        if (open) {
            if (c == open)
                open = 0;
        } else if (c == L'"' || c == L'\'') {
            open = c;
            quote = c;
        } else if (IsSpace(c)) {
            if (!word.IsEmpty())
                words.Push(Word{word, quote});
            word = L"";
            continue;
        }
        word += c;
    }
    if (!word.IsEmpty())
        words.Push(Word{word, quote});
    return words;
}

void AddAttribute(XMLNode* node, Word const& word) {
    CStringTokenizer<wchar_t> parts(word.text.Str(), L"=");
    if (!parts.FindToken())
        return;
    const WString name = parts.GetToken();
    const int equals = word.text.IndexOf(0, L"=");
    if (equals < 0)
        return;
    const WString value = word.text.SubString(equals + 1, word.text.Length());
    const wchar_t quote[2] = {word.quote, 0};
    const int first = value.IndexOf(0, quote);
    if (first < 0)
        return;
    const int second = value.IndexOf(first + 1, quote);
    const WString inner = second < 0 ? WString() : value.SubString(first + 1, second - first - 1);
    node->AddParam(name.Str(), inner.Str());
}

class ElementReader {
public:
    explicit ElementReader(WString const& text) : m_tokens(text.Str(), L"<>"), m_text(text.Str()) {}

    bool Next() { return m_tokens.FindToken(); }
    WString const& Token() { return m_tokens.GetToken(); }
    // Whether the current token stands right behind a '<'.
    bool IsTag() const {
        wchar_t const* start = m_tokens.GetTokenStart();
        return start > m_text && start[-1] == L'<';
    }

    // Reads the element whose tag is the current token, with the tokens of its content.
    XMLNode* Element(XMLNode* parent, int depth) {
        const WString tag = Token();
        const QEL::Array<Word> words = SplitTag(tag);
        if (words.IsEmpty())
            return nullptr;
        WString name = words[0].text;
        if (name.Length() > 0 && name[name.Length() - 1] == L'/')
            name.SetLength(name.Length() - 1);
        auto* node = new XMLNode(parent, name.Str());
        for (int i = 1; i < words.Count(); ++i)
            AddAttribute(node, words[i]);
        if (tag.Length() > 0 && tag[tag.Length() - 1] == L'/')
            return node;
        while (Next()) {
            if (!IsTag()) {
                node->AppendValue(Token().Str());
                continue;
            }
            WString const& token = Token();
            if (token.Length() > 0 && token[0] == L'/')
                break;
            if (depth + 1 < XMLParser::kMaxDepth)
                Element(node, depth + 1);
            else
                SkipElement();
        }
        WString value = node->GetValue();
        value.Trim();
        node->SetValue(value.Str());
        return node;
    }

private:
    // Passes over an element too deep to keep, with all its content.
    void SkipElement() {
        WString const& tag = Token();
        if (tag.Length() > 0 && tag[tag.Length() - 1] == L'/')
            return;
        int open = 1;
        while (open > 0 && Next()) {
            if (!IsTag())
                continue;
            WString const& token = Token();
            if (token.Length() > 0 && token[0] == L'/')
                --open;
            else if (token.Length() == 0 || token[token.Length() - 1] != L'/')
                ++open;
        }
    }

    CStringTokenizer<wchar_t> m_tokens;
    wchar_t const* m_text;
};

} // namespace

XMLParser::XMLParser(IIOStream* stream) {
    if (stream)
        Parse(stream);
}

XMLParser::XMLParser(WString const& text) {
    Parse(text);
}

XMLParser::XMLParser(XMLParser const& other) {
    if (other.m_root)
        m_root = other.m_root->Duplicate(nullptr);
}

XMLParser& XMLParser::operator=(XMLParser const& other) {
    if (this != &other) {
        Clear();
        if (other.m_root)
            m_root = other.m_root->Duplicate(nullptr);
    }
    return *this;
}

XMLParser::~XMLParser() {
    Clear();
}

void XMLParser::Clear() {
    delete m_root;
    m_root = nullptr;
}

void XMLParser::Parse(IIOStream* stream) {
    Clear();
    m_text = L"";
    UnicodeEncoder decoder;
    if (stream && decoder.BeginDecode(stream, kDecodeBuffer))
        decoder.Decode(m_text, 2 * stream->GetSize());
    ParseWorkingText();
}

void XMLParser::Parse(WString const& text) {
    Clear();
    m_text = text;
    ParseWorkingText();
}

void XMLParser::ParseWorkingText() {
    RemoveComments(m_text);
    m_text.Trim();
    {
        ElementReader reader(m_text);
        if (reader.Next()) {
            bool found = true;
            if (reader.Token().Length() > 0 && reader.Token()[0] == L'?') {
                // Skip the declaration and the line break behind it, but never the root's own tag.
                found = reader.Next();
                if (found && !reader.IsTag())
                    found = reader.Next();
            }
            if (found)
                m_root = reader.Element(nullptr, 0);
        }
    }
    m_text = WString();
}

XMLNode* XMLParser::FindNode(wchar_t const* path) {
    return const_cast<XMLNode*>(static_cast<XMLParser const*>(this)->FindNode(path));
}

XMLNode const* XMLParser::FindNode(wchar_t const* path) const {
    if (!m_root || !path)
        return nullptr;
    WString rest(path);
    const int at = rest.IndexOf(0, m_root->GetName().Str());
    if (at < 0)
        return nullptr;
    rest.Cut(at, m_root->GetName().Length());
    if (rest.IsEmpty())
        return m_root;
    return m_root->FindNode(rest.Str());
}

void XMLParser::AddNode(wchar_t const* path, XMLNode const* node) {
    if (!node)
        return;
    XMLNode* target = FindNode(path);
    if (!target) {
        const QEL::Array<WString> segments = SplitPath(path);
        XMLNode* at = m_root;
        int from = 0;
        if (m_root && !segments.IsEmpty() && m_root->GetName() == segments[0])
            from = 1;
        for (int i = from; i < segments.Count(); ++i) {
            XMLNode* next = at ? at->FindNode(segments[i].Str()) : nullptr;
            if (!next)
                next = new XMLNode(at, segments[i].Str());
            if (!m_root)
                m_root = next;
            at = next;
            target = at;
        }
        // A document that has a root takes nothing where the path named no node to find or make.
        if (m_root && !target)
            return;
    }
    XMLNode* copy = node->Duplicate(target);
    if (!m_root) {
        while (copy->GetParentNode())
            copy = copy->GetParentNode();
        m_root = copy;
    }
}

void XMLParser::RemoveNode(wchar_t const* path) {
    XMLNode* node = FindNode(path);
    if (!node || !node->GetParentNode())
        return;
    node->GetParentNode()->RemoveSubNode(node);
    delete node;
}

void XMLParser::Print(WString& text) const {
    text = L"";
    if (!m_root)
        return;
    text = L"<?xml version=\"1.0\" encoding=\"UTF-16\" standalone=\"yes\"?>";
    m_root->Print(text, 0);
}
