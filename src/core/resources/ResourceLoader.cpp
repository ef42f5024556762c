#include "core/resources/ResourceLoader.h"

#include "core/io/AssetStream.h"
#include "core/io/FilePackStream.h"
#include "core/io/FileStream.h"
#include "core/io/MemoryStream.h"
#include "core/resources/RawResource.h"
#include "core/resources/ResourceMaker.h"
#include "core/textio/StringIO.h"
#include "platform/assets/Files.h"

#include <string>

XMLParser g_resXml;
QEL::Array<unsigned char> g_resKey;

namespace {

constexpr char kPackagedPrefix[] = "assets/";
constexpr int kPackagedPrefixLength = sizeof kPackagedPrefix - 1;

// The types the loader makes; anything else in a script is skipped.
constexpr char const* kLoadedTypes[] = {"texture", "animation", "raw", "font", "model"};

CString<char> Narrow(WString const& wide) {
    CString<char> narrow;
    ConvertWtoA(wide, narrow);
    return narrow;
}

// The two places a resource's file may be, opened for one load.
class Sources {
public:
    Sources() {
        m_packOpen = m_pack.LoadFilePack(GetResourcePath(kResourcePack).c_str(), g_resKey.Data(), g_resKey.Count());
    }
    ~Sources() { m_pack.UnloadFilePack(); }
    Sources(Sources const&) = delete;
    Sources& operator=(Sources const&) = delete;

    // Opens the file at the entry's "path", remembering who opened it; null when it is nowhere.
    IIOStream* Open(ResourceParams const& params) {
        CString<char> path = Narrow(params.GetParamValue(L"path"));
        path.MakeLower();
        m_creator = nullptr;
        IIOStream* stream = nullptr;
        if (m_packOpen && m_pack.Exists(path.Str()) && (stream = m_pack.Open(path.Str(), IIOStream::kRead))) {
            m_creator = &m_pack;
            return stream;
        }
        const FileName full = GetResourcePath(path.Str());
        if (m_assets.Exists(full) && (stream = m_assets.Open(full, IIOStream::kRead))) {
            m_creator = &m_assets;
            return stream;
        }
        return nullptr;
    }
    void Close(IIOStream* stream) {
        if (stream && m_creator)
            m_creator->Close(stream);
        m_creator = nullptr;
    }

private:
    FilePackStream m_pack;
    bool m_packOpen = false;
    AssetStream m_assets;
    IIOStreamCreator* m_creator = nullptr;
};

constexpr char kLoadComplete[] = "Loading complete";

void ReportProgress(ILoadCallback& callback, int percent, WString const& name) {
    CString<char> text;
    text.Format("Loading %s", Narrow(name).Str());
    callback.SetLoadProgress(percent, text.Str());
}

bool IsLoadedType(CString<char> const& type) {
    for (char const* loaded : kLoadedTypes)
        if (type == loaded)
            return true;
    return false;
}

} // namespace

FileName GetResourcePath(char const* name) {
    std::string full = Engine::Files::Get().FullPathForFilename(name ? name : "");
    if (full.empty())
        full = name ? name : "";
    if (full.compare(0, kPackagedPrefixLength, kPackagedPrefix) == 0)
        full.erase(0, kPackagedPrefixLength);
    return FileName(full.c_str());
}

IIOStreamCreator* LocateFile(IIOStreamCreator* first, IIOStreamCreator* second, CString<char>& name) {
    name.MakeLower();
    std::string full = Engine::Files::Get().FullPathForFilename(name.Str());
    if (full.empty())
        full = name.Str();
    for (IIOStreamCreator* creator : {first, second}) {
        if (creator && creator->Exists(full.c_str())) {
            name = full.c_str();
            return creator;
        }
    }
    return nullptr;
}

void LoadResources(ResourceScript const& script, ILoadCallback* progress) {
    Resources* registry = Singleton<Resources>::GetInstance();
    Sources sources;
    const int count = script.GetResourceCount();
    for (int i = 0; i < count; ++i) {
        ResourceParams const& params = script.GetParams(i);
        if (progress)
            ReportProgress(*progress, i * 100 / count, params.GetName());
        if (params.GetName().IsEmpty() || params.GetType().IsEmpty() || registry->Get(params.GetName().Str()))
            continue;
        const CString<char> type = Narrow(params.GetType());
        IResourceMaker* maker = IsLoadedType(type) ? ResourceMakers::Find(type.Str()) : nullptr;
        if (!maker)
            continue;
        IIOStream* stream = sources.Open(params);
        IResource* made = maker->Create(params, stream);
        sources.Close(stream);
        if (made && !registry->Add(made))
            delete made;
    }
    if (progress)
        progress->SetLoadProgress(100, kLoadComplete);
}

void UnloadResources(ResourceScript const& script) {
    Resources* registry = Singleton<Resources>::GetInstance();
    for (int i = 0; i < script.GetResourceCount(); ++i)
        if (IResource* resource = registry->Get(script.GetParams(i).GetName().Str()))
            registry->RemoveAndDelete(resource);
}

XMLParser& GetResourceXML() {
    if (g_resXml.GetRootNode())
        return g_resXml;
    const XMLParser master(WString(L"<Resources><Resource type=\"raw\" name=\"xml_resources\" "
                                   L"path=\"resources.xml\"/></Resources>"));
    ResourceScript script;
    script.AddNode(master.GetRootNode());
    LoadResources(script);
    if (auto const* raw = GetResource<RawResource>(L"xml_resources"))
        ParseXML(raw, g_resXml);
    return g_resXml;
}

void ReloadTextures() {
    static constexpr char const* kRebuilt[] = {"texture", "texturecube", "animation"};
    QEL::Array<IResource*> resources;
    Singleton<Resources>::GetInstance()->GetResources(resources);
    Sources sources;
    for (IResource* resource : resources) {
        ResourceParams const& params = resource->GetParams();
        if (params.GetName().IsEmpty() || params.GetType().IsEmpty())
            continue;
        const CString<char> type = Narrow(params.GetType());
        IResourceMaker* maker = nullptr;
        for (char const* rebuilt : kRebuilt)
            if (type == rebuilt)
                maker = ResourceMakers::Find(rebuilt);
        if (!maker)
            continue;
        IIOStream* stream = sources.Open(params);
        maker->Restore(resource, params, stream);
        sources.Close(stream);
    }
}

void LoadResourceMain(LoadRequest const& request) {
    static CriticalSection running;
    CriticalSection::BlockLock hold(running);
    DefaultCallback fallback;
    ILoadCallback* callback = request.callback ? request.callback : &fallback;
    if (!request.script || request.script->GetResourceCount() == 0) {
        callback->LoadError("LoadResourceMain : empty script");
        return;
    }
    Resources* registry = Singleton<Resources>::GetInstance();
    FileStream files;
    IIOStreamCreator* pack = request.pack && request.pack->GetFileCount() > 0 ? request.pack : nullptr;
    const int count = request.script->GetResourceCount();
    for (int i = 0; i < count; ++i) {
        ResourceParams const& params = request.script->GetParams(i);
        if (params.GetName().IsEmpty()) {
            callback->LoadError("LoadResourceMain : null resource name");
            continue;
        }
        if (params.GetType().IsEmpty()) {
            callback->LoadError("LoadResourceMain : null resource type");
            continue;
        }
        ReportProgress(*callback, i * 100 / count, params.GetName());
        if (registry->Get(params.GetName().Str()))
            continue;
        CString<char> path = Narrow(params.GetParamValue(L"path"));
        if (IIOStreamCreator* creator = LocateFile(pack, &files, path))
            if (IIOStream* stream = creator->Open(path, IIOStream::kRead))
                creator->Close(stream);
    }
    callback->SetLoadProgress(100, kLoadComplete);
}
