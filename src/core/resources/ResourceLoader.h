// Loading the resources of a script, and finding their files: in the resource pack "media.pack" first, then
// among the app's loose assets.
//
//     ResourceScript script;
//     script.AddNode(GetResourceXML().FindNode(L"Resources/Startup"));
//     LoadResources(script);                  // makes and registers what is not registered yet
//     LoadResources(script, &loadingScreen);  // the same, telling the screen how far it has come
//     ...
//     UnloadResources(script);                // when a theme changes
//
// The master script "resources.xml" is itself a raw resource, read on the first GetResourceXML into g_resXml.
// Paths in scripts are lower-cased before they are looked for. The loader makes "texture", "animation", "raw",
// "font" and "model" resources, each through the maker registered for its type; other types are skipped. After the
// GL context is lost, ReloadTextures rebuilds textures, cube textures and animations from their files.
//
// g_resKey, the pack's key, is made at start-up (see PackKey.h) and must be set before the first load.
//
// A load reads the files of its pictures on a thread of its own and decodes them on worker threads of its own,
// several at once and ahead of their turn (see Prepare in ResourceMaker.h), while the main thread uploads them and
// registers every entry in script order; the threads end with the load, so what a load leaves is as if each entry
// had been made alone, in turn.
//
// Thread: main thread; each registry call takes the registry's lock. Failure: a file found nowhere gives its maker
// no stream, and makers that need one make nothing; a pack that does not open leaves the assets as the only source.
#pragma once

#include "core/containers/Array.h"
#include "core/io/FileName.h"
#include "core/io/IOStream.h"
#include "core/resources/ResourceScript.h"
#include "core/textio/Xml.h"

#include <memory>

class FilePackStream;
class ILoadCallback;

/// The parsed master resource script.
extern XMLParser g_resXml;
/// The key of the resource pack.
extern QEL::Array<unsigned char> g_resKey;

inline constexpr char kResourcePack[] = "media.pack";

/// A load that may begin before its turn: the main thread starts it, goes on with other work while worker threads
/// decode its pictures, and completes it later, when it makes and registers every entry as LoadResources does.
///
///     ResourceLoad art(script);
///     art.Prepare();           // reads the first files and starts decoding them; again between frames
///     ...
///     if (art.IsFor(script))
///         art.Complete(&screen);
///
/// Prepare registers nothing: it reads files ahead, starts decoding them as far as the memory allowed to decodes
/// lets, and uploads the pictures already decoded; what it made waits for Complete, which registers each entry at
/// its turn. Destroying a load that was never completed drops what it made. Main thread only.
class ResourceLoad {
public:
    /// A load of a copy of `script`.
    explicit ResourceLoad(ResourceScript const& script);
    ~ResourceLoad();
    ResourceLoad(ResourceLoad const&) = delete;
    ResourceLoad& operator=(ResourceLoad const&) = delete;

    void Prepare();
    /// Whether `script` holds the same entries, in the same order, as the script this load was made for.
    bool IsFor(ResourceScript const& script) const;
    /// Makes and registers each entry not registered yet, reporting to `progress` as LoadResources does.
    void Complete(ILoadCallback* progress = nullptr);

private:
    struct Work;
    std::unique_ptr<Work> m_work;
};

/// Makes and registers each entry not registered yet. `progress`, when given, hears before each entry how far the
/// load has come (its index times 100 over the count, with "Loading <name>"), and 100 with "Loading complete" at the
/// end.
void LoadResources(ResourceScript const& script, ILoadCallback* progress = nullptr);
/// Removes and deletes the registered resource of each entry's name.
void UnloadResources(ResourceScript const& script);
/// The master resource script, read on first use.
XMLParser& GetResourceXML();
void ReloadTextures();

/// Where the engine finds `name` among the packaged files, as the asset reader takes it.
FileName GetResourcePath(char const* name);
/// The first of the two creators (either may be null) that has the lower-cased `name`, whose full path is written
/// back into `name`; null when neither has it.
IIOStreamCreator* LocateFile(IIOStreamCreator* first, IIOStreamCreator* second, CString<char>& name);

/// The work of a load that runs apart from the main loop: it checks the script and finds every file, reporting
/// progress, and makes nothing.
struct LoadRequest {
    ResourceScript const* script = nullptr;
    FilePackStream* pack = nullptr;    // searched first when it is open
    ILoadCallback* callback = nullptr; // a local DefaultCallback when null
};
void LoadResourceMain(LoadRequest const& request);
