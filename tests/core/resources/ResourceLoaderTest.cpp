#include "core/resources/ResourceLoader.h"

#include "core/io/FileStream.h"
#include "core/io/PackWriter.h"
#include "core/resources/RawResource.h"
#include "core/resources/ResourceMaker.h"
#include "core/textio/StringIO.h"
#include "platform/assets/AssetManager.h"
#include "platform/assets/Files.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <thread>

namespace {

// A resource that counts its destructions.
struct Counted : IResource {
    static inline int destroyed = 0;
    explicit Counted(wchar_t const* name) : IResource(Params(name)) {}
    ~Counted() override { ++destroyed; }
    static ResourceParams Params(wchar_t const* name) {
        ResourceParams p;
        p.AddParam(L"name", name);
        p.AddParam(L"type", L"test");
        return p;
    }
};

TEST(Resources, RegistersByExactName) {
    Singleton<Resources>::Destroy();
    Counted::destroyed = 0;
    Resources* registry = Singleton<Resources>::GetInstance();
    auto* a = new Counted(L"Logo");
    EXPECT_TRUE(registry->Add(a));
    Counted twin(L"Logo");
    EXPECT_FALSE(registry->Add(&twin)); // the caller keeps it
    EXPECT_EQ(registry->Get(L"Logo"), a);
    EXPECT_EQ(registry->Get("Logo"), a);
    EXPECT_EQ(registry->Get("logo"), nullptr);
    EXPECT_EQ(GetResource<RawResource>("Logo"), nullptr); // not a raw resource
    auto* b = new Counted(L"b");
    registry->Add(b);
    registry->Remove(b);
    EXPECT_EQ(registry->Get(L"b"), nullptr);
    EXPECT_EQ(registry->GetResourceCount(), 1);
    registry->Add(b);
    registry->RemoveAndDelete(a);
    EXPECT_EQ(Counted::destroyed, 1);
    registry->Add(new Counted(L"c"));
    Singleton<Resources>::Destroy(); // deletes what it holds
    EXPECT_EQ(Counted::destroyed, 3);
}

// Makes "texture" resources as raw bytes, and counts what it is asked to rebuild.
struct FakeTextureMaker : IResourceMaker {
    static inline int restored = 0;
    static inline int restoredWithStream = 0;
    IResource* Create(ResourceParams const& params, IIOStream* stream) override {
        return RawResourceMaker().Create(params, stream);
    }
    bool Restore(IResource*, ResourceParams const&, IIOStream* stream) override {
        ++restored;
        restoredWithStream += stream ? 1 : 0;
        return true;
    }
};

const unsigned char kKey[] = "thirty-seven bytes of key for a test!";

class Loader : public ::testing::Test {
protected:
    void SetUp() override {
        Singleton<Resources>::Destroy();
        g_resXml.Clear();
        g_resKey.RemoveAll();
        for (unsigned char b : kKey)
            g_resKey.Push(b);
        g_resKey.Remove(37); // the terminator of the literal
        Engine::Files::Get().SetAssetRoot(m_dir.File("assets"));
        Assets::Manager::Default().SetRoot(m_dir.File("assets"));
        ResourceMakers::Register("texture", std::make_unique<FakeTextureMaker>());
    }
    void TearDown() override {
        Singleton<Resources>::Destroy();
        g_resXml.Clear();
    }
    void WritePack(PackWriter& pack, char const* name, std::string const& bytes) {
        ASSERT_TRUE(pack.Add(name, bytes.data(), static_cast<int>(bytes.size())));
    }
    void SavePack(PackWriter const& pack) {
        FileStream file;
        IIOStream* out = file.CreateNew(m_dir.File("assets/media.pack").c_str());
        ASSERT_NE(out, nullptr);
        ASSERT_TRUE(pack.Write(out));
        file.Close(out);
    }

    TempDir m_dir;
};

const char kScript[] = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
                       "<Resources>\n"
                       "  <Startup>\n"
                       "    <Resource type=\"raw\" name=\"words\" path=\"Text/Words.TXT\"/>\n"
                       "    <Resource type=\"group\" path=\"Resources/Common\"/>\n"
                       "    <Resource type=\"texture\" name=\"logo\" path=\"art/logo.png\"/>\n"
                       "    <Resource type=\"sound\" name=\"skipped\" path=\"text/words.txt\"/>\n"
                       "    <Resource type=\"raw\" name=\"nowhere\" path=\"missing.txt\"/>\n"
                       "    <Resource type=\"raw\" name=\"\" path=\"text/words.txt\"/>\n"
                       "  </Startup>\n"
                       "  <Common>\n"
                       "    <Resource type=\"raw\" name=\"strings\" path=\"text/strings.txt\"/>\n"
                       "    <Resource type=\"raw\" name=\"loose\" path=\"loose.txt\"/>\n"
                       "    <Resource type=\"raw\" name=\"empty\" path=\"text/empty.txt\"/>\n"
                       "  </Common>\n"
                       "</Resources>\n";

TEST_F(Loader, LoadsAScriptWithGroupsAndTextFromAPack) {
    PackWriter pack(g_resKey.Data(), g_resKey.Count());
    WritePack(pack, "resources.xml", kScript);
    WritePack(pack, "text/words.txt", "caf\xC3\xA9\nword\n");
    // The same text as UTF-16 with its mark.
    WritePack(pack, "text/strings.txt",
              std::string("\xFF\xFE"
                          "c\0a\0f\0\xE9\0\n\0w\0o\0r\0d\0\n\0",
                          22));
    WritePack(pack, "text/empty.txt", "");
    WritePack(pack, "art/logo.png", "not really a picture");
    SavePack(pack);
    m_dir.Write("assets/loose.txt", "from the assets");

    XMLParser& master = GetResourceXML();
    ASSERT_NE(master.GetRootNode(), nullptr);
    ResourceScript script;
    script.AddNode(master.FindNode(L"Resources/Startup"));
    EXPECT_EQ(script.GetResourceCount(), 8);
    LoadResources(script);

    Resources* registry = Singleton<Resources>::GetInstance();
    EXPECT_EQ(GetTextResource("words"), L"caf\xE9\nword\n"); // upper-case path, lower-case file
    EXPECT_EQ(GetTextResource("strings"), GetTextResource("words"));
    EXPECT_EQ(GetTextResource("loose"), L"from the assets");
    EXPECT_NE(registry->Get("logo"), nullptr);
    EXPECT_NE(registry->Get("xml_resources"), nullptr);
    for (char const* absent : {"skipped", "nowhere", "empty", "unknown"})
        EXPECT_EQ(registry->Get(absent), nullptr) << absent;
    EXPECT_EQ(GetTextResource("unknown"), L"");

    const int count = registry->GetResourceCount();
    IResource* words = registry->Get("words");
    LoadResources(script);
    EXPECT_EQ(registry->GetResourceCount(), count);
    EXPECT_EQ(registry->Get("words"), words);

    FakeTextureMaker::restored = FakeTextureMaker::restoredWithStream = 0;
    ReloadTextures();
    EXPECT_EQ(FakeTextureMaker::restored, 1);
    EXPECT_EQ(FakeTextureMaker::restoredWithStream, 1);

    UnloadResources(script);
    EXPECT_EQ(registry->Get("words"), nullptr);
    EXPECT_EQ(registry->Get("loose"), nullptr);
    EXPECT_EQ(registry->GetResourceCount(), 1); // the master script stays
    UnloadResources(script);                    // nothing left to unload
}

TEST_F(Loader, FallsBackToAssetsWhenThePackDoesNotOpen) {
    PackWriter pack(reinterpret_cast<unsigned char const*>("another key"), 11);
    WritePack(pack, "resources.xml", "<Resources><S/></Resources>");
    SavePack(pack);
    m_dir.Write("assets/resources.xml", kScript);
    m_dir.Write("assets/text/words.txt", "loose words");
    ASSERT_NE(GetResourceXML().FindNode(L"Resources/Startup"), nullptr);
    ResourceScript script;
    script.AddNode(GetResourceXML().FindNode(L"Resources/Startup"));
    LoadResources(script);
    EXPECT_EQ(GetTextResource("words"), L"loose words");
    EXPECT_EQ(GetResourcePath("text/words.txt").GetFullPath(), m_dir.File("assets/text/words.txt").c_str());
}

// The pack's last entry ends the file, so changing the file's last byte leaves that entry listed but unreadable.
TEST_F(Loader, AFileThePackHoldsButCannotReadIsNotTakenFromTheAssets) {
    PackWriter pack(g_resKey.Data(), g_resKey.Count());
    WritePack(pack, "resources.xml", kScript);
    WritePack(pack, "text/words.txt", "packed words");
    SavePack(pack);
    {
        std::fstream file(m_dir.File("assets/media.pack"), std::ios::in | std::ios::out | std::ios::binary);
        file.seekg(-1, std::ios::end);
        const char last = static_cast<char>(file.get());
        file.seekp(-1, std::ios::end);
        file.put(static_cast<char>(last ^ 0x5A));
    }
    m_dir.Write("assets/text/words.txt", "loose words");

    ASSERT_NE(GetResourceXML().FindNode(L"Resources/Startup"), nullptr) << "the script comes from the pack";
    ResourceScript script;
    script.AddNode(GetResourceXML().FindNode(L"Resources/Startup"));
    LoadResources(script);
    EXPECT_EQ(Singleton<Resources>::GetInstance()->Get("words"), nullptr);
}

struct Recorder : ILoadCallback {
    std::string log;
    void SetLoadProgress(int percent, char const* text) override { log += std::to_string(percent) + " " + text + "\n"; }
    void LoadError(char const* text) override { log += std::string("error ") + text + "\n"; }
    void LoadWarning(char const*) override {}
};

// Each entry is announced before it loads, whether it is made, skipped or found nowhere; the end comes last.
TEST_F(Loader, LoadingReportsItsProgressEntryByEntry) {
    const XMLParser doc{WString(L"<R><S><Resource type='raw' name='a' path='x'/><Resource type='sound' name='b'/>"
                                L"<Resource type='raw' name='c' path='y'/><Resource type='raw' name='d'/></S></R>")};
    ResourceScript script;
    script.AddNode(doc.FindNode(L"R/S"));
    Recorder recorder;
    LoadResources(script, &recorder);
    EXPECT_EQ(recorder.log, "0 Loading a\n25 Loading b\n50 Loading c\n75 Loading d\n100 Loading complete\n");
}

TEST_F(Loader, CheckingLoadReportsItsProgress) {
    Recorder recorder;
    const XMLParser doc{WString(L"<R><S><Resource type='raw' name='a' path='x'/><Resource type='raw' path='y'/>"
                                L"</S></R>")};
    ResourceScript script;
    script.AddNode(doc.FindNode(L"R/S"));
    LoadResourceMain(LoadRequest{&script, nullptr, &recorder});
    EXPECT_EQ(recorder.log, "0 Loading a\nerror LoadResourceMain : null resource name\n100 Loading complete\n");
    DefaultCallback fallback;
    const ResourceScript empty;
    LoadResourceMain(LoadRequest{&empty, nullptr, &fallback});
    EXPECT_EQ(fallback.GetErrorCount(), 1);
    EXPECT_EQ(fallback.GetErrorMsg(), "LoadResourceMain : empty script\n");
}

// Makes "texture" resources through Prepare and Finish: the prepared file holds the sum of the file's bytes, and a
// file whose bytes sum to nothing does not make a resource.
struct SummingMaker : IResourceMaker {
    struct Sum : PreparedFile {
        int sum = 0;
    };
    static inline std::mutex lock;
    static inline std::set<std::thread::id> threads; // that prepared a file
    IResource* Create(ResourceParams const& params, IIOStream* stream) override {
        return RawResourceMaker().Create(params, stream);
    }
    bool Prepares(ResourceParams const&) const override { return true; }
    // Each byte stands for a MiB, so that the loader lets only a few files be prepared at once.
    std::size_t PreparedBytes(unsigned char const*, int size) const override { return std::size_t(size) << 20; }
    std::unique_ptr<PreparedFile> Prepare(unsigned char const* bytes, int size) const override {
        auto prepared = std::make_unique<Sum>();
        for (int i = 0; i < size; ++i)
            prepared->sum += bytes[i];
        // A moment, as decoding takes, so that the files being prepared overlap on several workers.
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        const std::lock_guard<std::mutex> hold(lock);
        threads.insert(std::this_thread::get_id());
        return prepared;
    }
    IResource* Finish(ResourceParams const& params, std::unique_ptr<PreparedFile> prepared) override {
        const int sum = static_cast<Sum&>(*prepared).sum;
        if (sum == 0)
            return nullptr;
        auto* made = new RawResource(params, 1);
        made->GetData()[0] = static_cast<unsigned char>(sum);
        return made;
    }
};

// Files are prepared on worker threads, several at once and out of turn, yet registered in script order, and a
// load that holds only one of them makes it on its own thread.
TEST_F(Loader, PreparesFilesBesideTheMainThreadAndRegistersThemInOrder) {
    ResourceMakers::Register("texture", std::make_unique<SummingMaker>());
    SummingMaker::threads.clear();
    constexpr int kFiles = 40;
    WString xml(L"<R><S>");
    for (int i = 0; i < kFiles; ++i) {
        // Sizes from 1 to 20 bytes, so that the budget holds back the large ones; every seventh sums to nothing.
        const int size = 1 + (i * 7) % 20;
        m_dir.Write("assets/f" + std::to_string(i), std::string(size_t(size), i % 7 == 3 ? '\0' : '\1'));
        CString<wchar_t> entry;
        entry.Format(L"<Resource type='texture' name='t%d' path='f%d'/>", i, i);
        xml += entry.Str();
        if (i == 20)
            xml += L"<Resource type='raw' name='between' path='f1'/>";
    }
    xml += L"</S></R>";
    const XMLParser doc{xml};
    ResourceScript script;
    script.AddNode(doc.FindNode(L"R/S"));
    LoadResources(script);

    QEL::Array<IResource*> made;
    Singleton<Resources>::GetInstance()->GetResources(made);
    std::string order;
    for (IResource* resource : made) {
        CString<char> name;
        ConvertWtoA(resource->GetName(), name);
        order += std::string(name.Str()) + " ";
    }
    std::string expected;
    for (int i = 0; i < kFiles; ++i) {
        if (i % 7 != 3)
            expected += "t" + std::to_string(i) + " ";
        if (i == 20)
            expected += "between ";
    }
    EXPECT_EQ(order, expected);
    for (int i = 0; i < kFiles; ++i) {
        auto const* raw = GetResource<RawResource>(("t" + std::to_string(i)).c_str());
        if (raw) {
            EXPECT_EQ(raw->GetData()[0], 1 + (i * 7) % 20) << i;
        }
    }
    EXPECT_TRUE(SummingMaker::threads.size() > 1 || std::thread::hardware_concurrency() < 2);

    // Alone in its load, a file is made on the loading thread as it stands, and no worker is asked.
    SummingMaker::threads.clear();
    const XMLParser one{WString(L"<R><S><Resource type='texture' name='alone' path='f1'/></S></R>")};
    ResourceScript single;
    single.AddNode(one.FindNode(L"R/S"));
    LoadResources(single);
    EXPECT_NE(Singleton<Resources>::GetInstance()->Get("alone"), nullptr);
    EXPECT_TRUE(SummingMaker::threads.empty());
}

// A load begun ahead prepares its files while the caller goes on, yet registers nothing until it is completed; then
// it registers what LoadResources does, in script order. One dropped before it is completed registers nothing.
TEST_F(Loader, LoadBegunAheadRegistersOnlyWhenCompleted) {
    ResourceMakers::Register("texture", std::make_unique<SummingMaker>());
    SummingMaker::threads.clear();
    constexpr int kFiles = 12;
    WString xml(L"<R><S>");
    for (int i = 0; i < kFiles; ++i) {
        // Every file is as many bytes of 2 as its number plus one, but the sixth, whose bytes sum to nothing.
        m_dir.Write("assets/g" + std::to_string(i), std::string(size_t(i + 1), i == 5 ? '\0' : '\2'));
        CString<wchar_t> entry;
        entry.Format(L"<Resource type='texture' name='g%d' path='g%d'/>", i, i);
        xml += entry.Str();
    }
    xml += L"<Resource type='raw' name='last' path='g1'/></S><T><Resource type='raw' name='more' path='g2'/></T></R>";
    const XMLParser doc{xml};
    ResourceScript script;
    script.AddNode(doc.FindNode(L"R/S"));
    Resources* registry = Singleton<Resources>::GetInstance();
    {
        ResourceLoad dropped(script);
        dropped.Prepare();
    }
    EXPECT_EQ(registry->GetResourceCount(), 0);

    ResourceLoad load(script);
    load.Prepare();
    std::this_thread::sleep_for(std::chrono::milliseconds(20)); // the workers go on meanwhile
    load.Prepare();
    EXPECT_EQ(registry->GetResourceCount(), 0);
    ResourceScript longer = script;
    longer.AddNode(doc.FindNode(L"R/T"));
    EXPECT_TRUE(load.IsFor(script));
    EXPECT_FALSE(load.IsFor(longer));
    Recorder recorder;
    load.Complete(&recorder);
    EXPECT_TRUE(SummingMaker::threads.size() > 1 || std::thread::hardware_concurrency() < 2);

    QEL::Array<IResource*> made;
    registry->GetResources(made);
    std::string order;
    for (IResource* resource : made) {
        CString<char> name;
        ConvertWtoA(resource->GetName(), name);
        order += std::string(name.Str()) + " ";
    }
    EXPECT_EQ(order, "g0 g1 g2 g3 g4 g6 g7 g8 g9 g10 g11 last ");
    for (int i = 0; i < kFiles; ++i) {
        if (auto const* raw = GetResource<RawResource>(("g" + std::to_string(i)).c_str())) {
            EXPECT_EQ(raw->GetData()[0], 2 * (i + 1)) << i;
        }
    }
    EXPECT_EQ(recorder.log.substr(0, 13), "0 Loading g0\n");
    EXPECT_EQ(recorder.log.substr(recorder.log.size() - 21), "100 Loading complete\n");
}

} // namespace
