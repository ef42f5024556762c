// The resource registry: every loaded texture, animation, font, model and raw file is an IResource, found by its
// name in the one process-wide Resources.
//
//     Resources* registry = Singleton<Resources>::GetInstance();
//     if (auto* raw = GetResource<RawResource>("xml_settings"))      // null when missing or of another kind
//         ...
//
// A resource is described by ResourceParams: its name, its type and the attributes it was written with in its
// resource script, in order. Names are compared exactly, case counting.
//
// Ownership: the registry owns what it holds and deletes it when removed with RemoveAndDelete, purged, or at exit;
// Add refuses a second resource of the same name and leaves it with the caller. Thread: every registry call takes
// the registry's lock (lookups too), and the lock is not recursive, so nothing may call the registry from inside
// another registry call. Failure: Get gives null.
#pragma once

#include "core/containers/Array.h"
#include "core/containers/CriticalSection.h"
#include "core/containers/HashMap.h"
#include "core/containers/Singleton.h"
#include "core/text/CString.h"

using WString = CString<wchar_t>;

/// A resource's name, type and named parameters, in the order they were written.
class ResourceParams {
public:
    ResourceParams() = default;
    ResourceParams(ResourceParams const&) = default;
    ResourceParams& operator=(ResourceParams const&) = default;
    virtual ~ResourceParams() = default;

    /// Appends a parameter; "name" and "type" also set the name and the type.
    void AddParam(wchar_t const* name, wchar_t const* value);
    /// The value of the first parameter of exactly that name, or an empty string.
    WString const& GetParamValue(wchar_t const* name) const;
    WString const& GetName() const { return m_name; }
    WString const& GetType() const { return m_type; }
    int GetParamCount() const { return m_names.Count(); }
    WString const& GetParamName(int i) const { return m_names[i]; }
    WString const& GetParamValueAt(int i) const { return m_values[i]; }
    /// Empties name, type and parameters.
    void Clear();

    /// Equal when the values are, in order; parameter names do not count.
    bool operator==(ResourceParams const& other) const;

private:
    WString m_name;
    WString m_type;
    QEL::Array<WString> m_names;
    QEL::Array<WString> m_values;
};

/// The base of every loaded resource.
class IResource {
public:
    explicit IResource(ResourceParams const& params) : m_params(params) {}
    virtual ~IResource() = default;
    IResource(IResource const&) = delete;
    IResource& operator=(IResource const&) = delete;

    virtual WString const& GetName() const { return m_params.GetName(); }
    /// The "path" parameter; empty when there is none.
    virtual WString const& GetPath() const { return m_params.GetParamValue(L"path"); }
    /// Called when the GL context is lost, and when it is back; nothing at this level.
    virtual void Invalidate() {}
    virtual void Restore() {}

    ResourceParams const& GetParams() const { return m_params; }

protected:
    ResourceParams m_params;
};

class Resources : public Singleton<Resources> {
public:
    static constexpr int kIndexBuckets = 1024;

    Resources();
    ~Resources() override;

    /// Registers the resource; false, leaving it to the caller, when its name is taken.
    bool Add(IResource* resource);
    IResource* Get(wchar_t const* name) const;
    IResource* Get(char const* name) const;
    int GetResourceCount() const;
    /// Takes the resource out of the registry without deleting it.
    void Remove(IResource* resource);
    void RemoveAndDelete(IResource* resource);
    /// Deletes every resource.
    void Purge();
    /// Tells every resource, in the order they were added, that the GL context is lost.
    void Invalidate();
    void Restore();
    /// The resources as they are now, in the order they were added, for walking without the lock.
    void GetResources(QEL::Array<IResource*>& out) const;
    /// Insertions that found their bucket taken; a statistic.
    int GetCollisions() const;

private:
    void RemoveLocked(IResource* resource);

    QEL::Array<IResource*> m_resources;
    HashMap<wchar_t const*, IResource*> m_index;
    CriticalSection m_lock;
};

/// The registered resource of that name if it is a T; null otherwise.
template <typename T>
T* GetResource(wchar_t const* name) {
    return dynamic_cast<T*>(Singleton<Resources>::GetInstance()->Get(name));
}
template <typename T>
T* GetResource(char const* name) {
    return dynamic_cast<T*>(Singleton<Resources>::GetInstance()->Get(name));
}

/// Receives the progress, errors and warnings of a load.
class ILoadCallback {
public:
    virtual ~ILoadCallback() = default;
    virtual void SetLoadProgress(int percent, char const* text) = 0;
    virtual void LoadError(char const* text) = 0;
    virtual void LoadWarning(char const* text) = 0;
};

/// Collects errors and warnings as lines of text.
class DefaultCallback : public ILoadCallback {
public:
    void SetLoadProgress(int, char const*) override {}
    void LoadError(char const* text) override;
    void LoadWarning(char const* text) override;

    int GetErrorCount() const { return m_errors; }
    CString<char> const& GetErrorMsg() const { return m_errorText; }
    int GetWarningCount() const { return m_warnings; }
    CString<char> const& GetWarningMsg() const { return m_warningText; }

private:
    int m_errors = 0;
    CString<char> m_errorText;
    int m_warnings = 0;
    CString<char> m_warningText;
};
