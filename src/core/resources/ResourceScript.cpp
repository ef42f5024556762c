/*
 * Flattens XML nodes into an ordered list of resource entries, combines such lists as sets, and
 * writes them back as XML. AddNode sends plain elements to AddResource and group elements to
 * AddGroup, which calls AddNode again on the node the group refers to. The nested calls share
 * m_depth and m_expanding, which keep groups that refer to each other from recursing forever.
 */
#include "core/resources/ResourceScript.h"

#include "core/textio/Xml.h"

namespace {

WString Lowered(wchar_t const* text) {
    WString s(text ? text : L"");
    s.MakeLower();
    return s;
}

} // namespace

void ResourceScript::AddNode(XMLNode const* node) {
    if (!node)
        return;
    if (m_depth == 0)
        m_expanding.RemoveAll();
    // Stops cycles: if A has a group for B and B one for A, the second visit to A finds it still
    // being expanded and adds nothing.
    if (m_expanding.IndexOf(node) >= 0)
        return;
    ++m_depth;
    const int count = node->GetSubNodeCount();
    // A node without children stands for itself, so the loop runs once on the node.
    for (int i = 0; i < (count > 0 ? count : 1); ++i) {
        XMLNode const* element = count > 0 ? node->GetSubNodeAt(i) : node;
        if (!(element->GetName() == L"Resource"))
            continue;
        if (Lowered(element->GetParamValue(L"type")) == L"group")
            AddGroup(node, element);
        else
            AddResource(element);
    }
    --m_depth;
}

void ResourceScript::AddResource(XMLNode const* element) {
    const WString name = Lowered(element->GetParamValue(L"name"));
    ResourceParams* entry = nullptr;
    for (ResourceParams& existing : m_entries) {
        WString other = existing.GetName();
        other.MakeLower();
        if (other == name) {
            entry = &existing;
            break;
        }
    }
    // A repeated name, compared without case, overwrites the earlier entry in place: the later
    // attributes win, but the entry keeps its position in the load order.
    if (!entry)
        entry = &m_entries.Push();
    entry->Clear();
    for (int i = 0; i < element->GetParamCount(); ++i)
        entry->AddParam(element->GetParamName(i).Str(), element->GetParamValue(i).Str());
}

void ResourceScript::AddGroup(XMLNode const* current, XMLNode const* element) {
    XMLNode const* root = current;
    while (root->GetParentNode())
        root = root->GetParentNode();
    const WString path(element->GetParamValue(L"path") ? element->GetParamValue(L"path") : L"");
    // Only the length of the root's name is used, to drop it and the slash: with a root named
    // "Resources", skip is 10 and "Resources/Startup" is looked up as "Startup".
    const int skip = root->GetName().Length() + 1;
    if (path.Length() < skip)
        return;
    XMLNode const* target = root->FindNode(path.SubString(skip, path.Length()).Str());
    if (!target)
        return;
    m_expanding.Push(current);
    AddNode(target);
    m_expanding.Remove(m_expanding.Count() - 1);
}

bool ResourceScript::Contains(ResourceParams const& params) const {
    for (ResourceParams const& entry : m_entries)
        if (entry == params)
            return true;
    return false;
}

void ResourceScript::Union(ResourceScript const& other) {
    const ResourceScript copy = other; // `other` may be this script
    for (ResourceParams const& entry : copy.m_entries)
        if (!Contains(entry))
            m_entries.Push(entry);
}

void ResourceScript::Intersection(ResourceScript const& other) {
    // Goes from the end so that a removal shifts only entries already checked.
    for (int i = m_entries.Count() - 1; i >= 0; --i)
        if (!other.Contains(m_entries[i]))
            m_entries.Remove(i);
}

void ResourceScript::Compliment(ResourceScript const& other) {
    // Walking backwards keeps this right when `other` is this script.
    for (int i = m_entries.Count() - 1; i >= 0; --i)
        if (other.Contains(m_entries[i]))
            m_entries.Remove(i);
}

void ResourceScript::GenerateScript(CString<wchar_t>& text) const {
    text = L"<Resources>\r\n";
    for (ResourceParams const& entry : m_entries) {
        text += L"\t<Resource";
        for (int i = 0; i < entry.GetParamCount(); ++i) {
            text += L" ";
            text += entry.GetParamName(i);
            text += L"=\"";
            text += entry.GetParamValueAt(i);
            text += L"\"";
        }
        text += L"/>\r\n";
    }
    text += L"</Resources>";
}
