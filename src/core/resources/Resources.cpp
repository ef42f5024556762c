/*
 * Keeps loaded resources in two structures under one lock: an array that fixes the order in which
 * they were added, and a hash index for lookup by name. Add fills both, and removal and purging
 * empty both, so a resource is in the array exactly when its name leads to it. The parameter class
 * here supplies the names the index is keyed by, and the callback at the end gathers load messages
 * as text.
 */
#include "core/resources/Resources.h"

#include "core/textio/StringIO.h"

namespace {

// One shared empty string, so that a failed lookup can still return a reference that outlives the
// call.
WString const& Empty() {
    static const WString empty;
    return empty;
}

} // namespace

// Every parameter is appended, even a repeated one. After name="a" and then name="b", GetName
// gives "b", while GetParamValue(L"name") gives the first, "a".
void ResourceParams::AddParam(wchar_t const* name, wchar_t const* value) {
    m_names.Push(WString(name));
    m_values.Push(WString(value));
    if (m_names.Last() == L"name")
        m_name = value;
    else if (m_names.Last() == L"type")
        m_type = value;
}

WString const& ResourceParams::GetParamValue(wchar_t const* name) const {
    for (int i = 0; i < m_names.Count(); ++i)
        if (m_names[i] == name)
            return m_values[i];
    return Empty();
}

void ResourceParams::Clear() {
    m_name = L"";
    m_type = L"";
    m_names.RemoveAll();
    m_values.RemoveAll();
}

bool ResourceParams::operator==(ResourceParams const& other) const {
    if (m_values.Count() != other.m_values.Count())
        return false;
    for (int i = 0; i < m_values.Count(); ++i)
        if (!(m_values[i] == other.m_values[i]))
            return false;
    return true;
}

Resources::Resources() : m_index(kIndexBuckets) {}

Resources::~Resources() {
    Purge();
}

bool Resources::Add(IResource* resource) {
    if (!resource)
        return false;
    CriticalSection::BlockLock hold(m_lock);
    wchar_t const* name = resource->GetName().Str();
    if (m_index.Find(name) != HashMap<wchar_t const*, IResource*>::kAbsent)
        return false;
    m_resources.Push(resource);
    m_index.Insert(name, resource);
    return true;
}

IResource* Resources::Get(wchar_t const* name) const {
    if (!name)
        return nullptr;
    CriticalSection::BlockLock hold(m_lock);
    const uint32_t at = m_index.Find(name);
    return at == HashMap<wchar_t const*, IResource*>::kAbsent ? nullptr : m_index.Get(at);
}

IResource* Resources::Get(char const* name) const {
    if (!name)
        return nullptr;
    // No lock is taken here, because the wide overload takes it and the lock is not recursive.
    WString wide;
    ConvertAtoW(CString<char>(name), wide);
    return Get(wide.Str());
}

int Resources::GetResourceCount() const {
    CriticalSection::BlockLock hold(m_lock);
    return m_resources.Count();
}

// The caller must hold the lock, and the resource must still be alive, since its name is read to
// find the index entry. A pointer that is not in the array returns before it is dereferenced.
void Resources::RemoveLocked(IResource* resource) {
    const int at = m_resources.IndexOf(resource);
    if (at < 0)
        return;
    m_resources.Remove(at);
    const uint32_t position = m_index.Find(resource->GetName().Str());
    if (position != HashMap<wchar_t const*, IResource*>::kAbsent && m_index.Get(position) == resource)
        m_index.Remove(position);
}

void Resources::Remove(IResource* resource) {
    CriticalSection::BlockLock hold(m_lock);
    RemoveLocked(resource);
}

void Resources::RemoveAndDelete(IResource* resource) {
    {
        CriticalSection::BlockLock hold(m_lock);
        // Membership is checked by pointer first, so a resource the registry does not hold is left
        // undeleted.
        if (m_resources.IndexOf(resource) < 0)
            return;
        RemoveLocked(resource);
    }
    delete resource;
}

void Resources::Purge() {
    QEL::Array<IResource*> doomed;
    {
        CriticalSection::BlockLock hold(m_lock);
        // Both containers are emptied before the first delete, so a lookup made from a destructor
        // gets null and not a half-destroyed resource.
        doomed = m_resources;
        m_resources.RemoveAll();
        m_index.RemoveAll();
    }
    // Deleted outside the lock: a resource's destructor may look others up.
    for (IResource* resource : doomed)
        delete resource;
}

// The lock is held during the virtual calls, so an override must not call the registry.
void Resources::Invalidate() {
    CriticalSection::BlockLock hold(m_lock);
    for (IResource* resource : m_resources)
        resource->Invalidate();
}

void Resources::Restore() {
    CriticalSection::BlockLock hold(m_lock);
}

void Resources::GetResources(QEL::Array<IResource*>& out) const {
    CriticalSection::BlockLock hold(m_lock);
    out = m_resources;
}

int Resources::GetCollisions() const {
    CriticalSection::BlockLock hold(m_lock);
    return m_index.Collisions();
}

void DefaultCallback::LoadError(char const* text) {
    CString<char> line;
    m_errorText += line.Format("%s\n", text);
    ++m_errors;
}

void DefaultCallback::LoadWarning(char const* text) {
    CString<char> line;
    m_warningText += line.Format("%s\n", text);
    ++m_warnings;
}
