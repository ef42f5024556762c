#include "core/resources/ResourceLoader.h"

#include "core/io/AssetStream.h"
#include "core/io/FilePackStream.h"
#include "core/io/FileStream.h"
#include "core/io/MemoryStream.h"
#include "core/resources/RawResource.h"
#include "core/resources/ResourceMaker.h"
#include "core/textio/StringIO.h"
#include "platform/assets/Files.h"
#include "platform/engine/WorkerPool.h"

#include <algorithm>
#include <condition_variable>
#include <cstddef>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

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

    // Opens the file at the entry's "path", remembering who opened it; null when it is nowhere. A file the pack
    // holds comes from the pack alone: when its entry cannot be read, the maker gets no stream.
    IIOStream* Open(ResourceParams const& params) {
        CString<char> path = Narrow(params.GetParamValue(L"path"));
        path.MakeLower();
        m_creator = nullptr;
        IIOStream* stream = nullptr;
        if (m_packOpen && m_pack.Exists(path.Str())) {
            stream = m_pack.Open(path.Str(), IIOStream::kRead);
            m_creator = stream ? &m_pack : nullptr;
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

// The maker of the entry, or null when the load skips it: no name or type, a type the loader does not make, or
// a name already registered.
IResourceMaker* MakerFor(ResourceParams const& params, Resources& registry) {
    if (params.GetName().IsEmpty() || params.GetType().IsEmpty() || registry.Get(params.GetName().Str()))
        return nullptr;
    const CString<char> type = Narrow(params.GetType());
    return IsLoadedType(type) ? ResourceMakers::Find(type.Str()) : nullptr;
}

// What the files being prepared by the workers may hold at once, in decoded pixels. The memory's peak comes at the
// end of a load, when nearly every texture is made and the last pictures are still being decoded, so there they
// may hold no more than the pixels of the largest sheet (16 MiB; decoded side by side they would raise the peak by
// 3 to 7 MiB over one at a time). Early in a load, while few of its textures are made, they may hold up to 88 MiB
// less what the load has made so far: most of the game's art then decodes side by side, before the main thread
// needs it, and the allowance is back at 16 MiB by the time the memory nears its peak. A file that needs more than
// the allowance is prepared alone.
constexpr std::size_t kPreparedBudget = std::size_t{16} << 20;
constexpr std::size_t kEarlyBudget = std::size_t{88} << 20;

// The entries of a load whose makers prepare them: read ahead of their turn by a reading thread of the load's own,
// prepared on worker threads and finished on the main thread as soon as they are ready, so that their decoded
// pixels go at once. Once the reader has read every file, the files start, the largest first, as many at once as
// there are workers and as the budget above allows, and each finish lets more start: the largest first, so that
// the last to decode and upload, when the memory nears its peak, are small. The entries are registered only at
// their turn, in script order like every other entry. An entry whose turn comes before a worker took it is made
// on the main thread, which would only wait otherwise; so a load of one picture starts no thread. The reader and
// the workers start with the first entry after the main thread's turn and end with the load.
//
// Thread: the reader, the workers and the main thread share the entries' states and the counts under m_mutex. The
// reader writes an entry's file before it counts the entry read; a worker, or the main thread, works on an entry
// only once its state says so, and the main thread finishes it.
class Lookahead {
public:
    Lookahead(ResourceScript const& script, Resources& registry)
        : m_script(script),
          m_registry(registry),
          m_entries(static_cast<size_t>(script.GetResourceCount())),
          m_threads(Engine::WorkerPool::ThreadsForThisMachine()) {}
    ~Lookahead() {
        {
            const std::lock_guard<std::mutex> hold(m_mutex);
            m_stopping = true;
        }
        if (m_reader.joinable())
            m_reader.join();
    }
    Lookahead(Lookahead const&) = delete;
    Lookahead& operator=(Lookahead const&) = delete;

    // Finishes what is ready, and has the entries after `turn` read and prepared.
    void Fill(int turn) {
        FinishReady(false);
        if (!m_reader.joinable() && turn + 1 < m_script.GetResourceCount()) {
            m_readFrom = turn + 1;
            m_readUpTo = turn + 1;
            m_reader = std::thread([this] { ReadAll(); });
        }
    }

    // Whether the entry at `turn` was read ahead; if so, what it was made into (null when that failed) comes in
    // `made`, once a worker has prepared it or, when none has started on it, once this thread has.
    bool Take(int turn, std::unique_ptr<IResource>& made) {
        if (!m_reader.joinable() || turn < m_readFrom)
            return false;
        Entry& entry = m_entries[static_cast<size_t>(turn)];
        bool own = false;
        {
            std::unique_lock<std::mutex> hold(m_mutex);
            m_oneRead.wait(hold, [this, turn] { return m_readUpTo > turn; });
            if (entry.state == State::Idle)
                return false;
            own = entry.state == State::Read;
            if (own) { // its pixels count while this thread makes it
                entry.state = State::Preparing;
                m_bytesUnderWay += entry.bytesPrepared;
            }
        }
        if (own) {
            ResourceParams const& params = m_script.GetParams(turn);
            made.reset(entry.maker->Finish(params, entry.maker->Prepare(entry.bytes.Data(), entry.bytes.Count())));
            entry.bytes.RemoveAll();
            const std::lock_guard<std::mutex> hold(m_mutex);
            entry.state = State::Made;
            m_bytesUnderWay -= entry.bytesPrepared;
            m_bytesMade += entry.bytesPrepared;
            StartFitting();
            return true;
        }
        while (!IsMade(turn))
            FinishReady(true);
        made = std::move(entry.made);
        return true;
    }

private:
    enum class State { Idle, Read, Preparing, Prepared, Made };
    struct Entry {
        State state = State::Idle;
        IResourceMaker* maker = nullptr;
        QEL::Array<unsigned char> bytes;
        std::size_t bytesPrepared = 0;
        std::unique_ptr<PreparedFile> prepared;
        std::unique_ptr<IResource> made;
    };

    bool IsMade(int index) {
        const std::lock_guard<std::mutex> hold(m_mutex);
        return m_entries[static_cast<size_t>(index)].state == State::Made;
    }

    // On the reader: reads, in order, the file of every entry from m_readFrom on whose maker prepares it, with
    // sources of its own; then starts what fits. Entries of other makers, and files found nowhere or empty, stay
    // idle: their makers' Create knows what to make of them.
    void ReadAll() {
        Sources sources;
        for (int index = m_readFrom; index < m_script.GetResourceCount(); ++index) {
            ResourceParams const& params = m_script.GetParams(index);
            Entry& entry = m_entries[static_cast<size_t>(index)];
            IResourceMaker* maker = MakerFor(params, m_registry);
            bool read = false;
            if (maker && maker->Prepares(params)) {
                IIOStream* stream = sources.Open(params);
                read = ReadRest(stream, entry.bytes);
                sources.Close(stream);
                if (read) {
                    entry.maker = maker;
                    entry.bytesPrepared = maker->PreparedBytes(entry.bytes.Data(), entry.bytes.Count());
                } else {
                    entry.bytes.RemoveAll();
                }
            }
            const std::lock_guard<std::mutex> hold(m_mutex);
            if (read) {
                entry.state = State::Read;
                m_largestFirst.push_back(index);
            }
            m_readUpTo = index + 1;
            m_oneRead.notify_all();
            if (m_stopping)
                return;
        }
        std::stable_sort(m_largestFirst.begin(), m_largestFirst.end(), [this](int a, int b) {
            return m_entries[static_cast<size_t>(a)].bytesPrepared > m_entries[static_cast<size_t>(b)].bytesPrepared;
        });
        const std::lock_guard<std::mutex> hold(m_mutex);
        m_allRead = true;
        StartFitting();
    }

    // Under the lock: starts the files read and not started, the largest first, while there are idle workers and
    // room in the budget. A file larger than the room starts only when nothing else is under way.
    void StartFitting() {
        if (!m_allRead || m_stopping)
            return;
        for (const int index : m_largestFirst) {
            if (m_underWay >= m_threads)
                return;
            Entry& entry = m_entries[static_cast<size_t>(index)];
            if (entry.state != State::Read)
                continue;
            if (m_bytesUnderWay > 0 && m_bytesUnderWay + entry.bytesPrepared > Allowance())
                continue;
            Start(index);
        }
    }

    // Under the lock.
    void Start(int index) {
        Entry& entry = m_entries[static_cast<size_t>(index)];
        entry.state = State::Preparing;
        ++m_underWay;
        m_bytesUnderWay += entry.bytesPrepared;
        if (!m_pool)
            m_pool = std::make_unique<Engine::WorkerPool>(m_threads);
        m_pool->Submit([this, index, &entry] {
            std::unique_ptr<PreparedFile> prepared = entry.maker->Prepare(entry.bytes.Data(), entry.bytes.Count());
            const std::lock_guard<std::mutex> hold(m_mutex);
            entry.prepared = std::move(prepared);
            entry.state = State::Prepared;
            m_ready.push_back(index);
            m_oneReady.notify_one();
        });
    }

    // Finishes every entry whose file is prepared; when none is and `wait`, waits for one first.
    void FinishReady(bool wait) {
        std::vector<int> ready;
        {
            std::unique_lock<std::mutex> hold(m_mutex);
            if (wait)
                m_oneReady.wait(hold, [this] { return !m_ready.empty(); });
            ready.swap(m_ready);
        }
        if (ready.empty())
            return;
        for (const int index : ready) {
            Entry& entry = m_entries[static_cast<size_t>(index)];
            entry.made.reset(entry.maker->Finish(m_script.GetParams(index), std::move(entry.prepared)));
            entry.bytes.RemoveAll();
        }
        const std::lock_guard<std::mutex> hold(m_mutex);
        for (const int index : ready) {
            Entry& entry = m_entries[static_cast<size_t>(index)];
            entry.state = State::Made;
            --m_underWay;
            m_bytesUnderWay -= entry.bytesPrepared;
            m_bytesMade += entry.bytesPrepared;
        }
        StartFitting();
    }

    std::size_t Allowance() const {
        return m_bytesMade < kEarlyBudget - kPreparedBudget ? kEarlyBudget - m_bytesMade : kPreparedBudget;
    }

    ResourceScript const& m_script;
    Resources& m_registry;
    std::vector<Entry> m_entries; // by index in the script
    const int m_threads;
    int m_readFrom = 0; // the reader's first entry; the main thread makes those before it
    std::mutex m_mutex;
    std::condition_variable m_oneRead;
    std::condition_variable m_oneReady;
    int m_readUpTo = 0;              // the entries before it are read
    bool m_allRead = false;          // and so is every entry
    std::vector<int> m_largestFirst; // the entries read, largest first once all are
    int m_underWay = 0;              // on the workers, started and not finished
    std::size_t m_bytesUnderWay = 0; // their pixels, with those of an entry the main thread makes
    std::size_t m_bytesMade = 0;     // by the entries finished so far
    std::vector<int> m_ready;        // prepared, waiting for the main thread
    bool m_stopping = false;
    std::thread m_reader;
    std::unique_ptr<Engine::WorkerPool> m_pool; // goes first, so no job outlives what it works on
};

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

// What a load holds while it runs: its own copy of the script, the files it reads and the pictures it prepares.
struct ResourceLoad::Work {
    explicit Work(ResourceScript const& entries)
        : script(entries), registry(Singleton<Resources>::GetInstance()), lookahead(script, *registry) {}

    ResourceScript script;
    Resources* registry;
    Sources sources;
    Lookahead lookahead;
};

ResourceLoad::ResourceLoad(ResourceScript const& script) : m_work(std::make_unique<Work>(script)) {}

ResourceLoad::~ResourceLoad() = default;

void ResourceLoad::Prepare() {
    m_work->lookahead.Fill(-1);
}

bool ResourceLoad::IsFor(ResourceScript const& script) const {
    ResourceScript const& own = m_work->script;
    if (own.GetResourceCount() != script.GetResourceCount())
        return false;
    for (int i = 0; i < own.GetResourceCount(); ++i)
        if (!(own.GetParams(i) == script.GetParams(i)))
            return false;
    return true;
}

void ResourceLoad::Complete(ILoadCallback* progress) {
    ResourceScript const& script = m_work->script;
    Resources& registry = *m_work->registry;
    Lookahead& lookahead = m_work->lookahead;
    const int count = script.GetResourceCount();
    for (int i = 0; i < count; ++i) {
        ResourceParams const& params = script.GetParams(i);
        lookahead.Fill(i);
        if (progress)
            ReportProgress(*progress, i * 100 / count, params.GetName());
        // Entries are registered in script order, so that one may use another before it (a sheet's sprites use its
        // texture), whether or not they were made ahead.
        IResourceMaker* maker = MakerFor(params, registry);
        std::unique_ptr<IResource> ahead;
        const bool prepared = lookahead.Take(i, ahead);
        if (!maker)
            continue;
        IResource* made = nullptr;
        if (prepared) {
            made = ahead.release();
        } else {
            IIOStream* stream = m_work->sources.Open(params);
            made = maker->Create(params, stream);
            m_work->sources.Close(stream);
        }
        if (made && !registry.Add(made))
            delete made;
    }
    if (progress)
        progress->SetLoadProgress(100, kLoadComplete);
}

void LoadResources(ResourceScript const& script, ILoadCallback* progress) {
    ResourceLoad(script).Complete(progress);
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
