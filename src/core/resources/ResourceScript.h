// ResourceScript: the resources a screen or a theme needs, read from "Resource" elements of a resource script.
//
//     <Resources>
//       <Startup>
//         <Resource type="texture" name="logo" path="art/logo.png"/>
//         <Resource type="group" path="Resources/Common"/>     <!-- everything of another group too -->
//       </Startup>
//     </Resources>
//
//     ResourceScript script;
//     script.AddNode(GetResourceXML().FindNode(L"Resources/Startup"));
//     LoadResources(script);
//
// Entries are kept in document order. A name seen again (case does not count) replaces the earlier entry's
// parameters in its place. A group names another node of the same document by a path that starts with the root's
// name; a group that leads back to a node being expanded is not followed again.
//
// Ownership: plain value; the nodes it reads are borrowed for the call. Failure: missing nodes add nothing.
#pragma once

#include "core/containers/Array.h"
#include "core/resources/Resources.h"

class XMLNode;

class ResourceScript {
public:
    ResourceScript() = default;
    ResourceScript(ResourceScript const&) = default;
    ResourceScript& operator=(ResourceScript const&) = default;
    virtual ~ResourceScript() = default;

    void Clear() { m_entries.RemoveAll(); }
    int GetResourceCount() const { return m_entries.Count(); }
    ResourceParams const& GetParams(int index) const { return m_entries[index]; }

    /// Adds the "Resource" elements under `node` (or `node` itself when it has no children), expanding groups.
    void AddNode(XMLNode const* node);
    /// Appends every entry of `other` that this script has no equal of.
    void Union(ResourceScript const& other);
    /// Keeps only the entries that `other` has an equal of.
    void Intersection(ResourceScript const& other);
    /// Drops the entries that `other` has an equal of.
    void Compliment(ResourceScript const& other);
    /// The script as resource-script markup.
    void GenerateScript(CString<wchar_t>& text) const;

private:
    bool Contains(ResourceParams const& params) const;
    void AddResource(XMLNode const* element);
    void AddGroup(XMLNode const* current, XMLNode const* element);

    QEL::Array<ResourceParams> m_entries;
    QEL::Array<XMLNode const*> m_expanding; // the nodes being expanded, while AddNode runs
    int m_depth = 0;
};
