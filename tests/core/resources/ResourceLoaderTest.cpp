#include "core/resources/ResourceLoader.h"

#include "core/io/FileStream.h"
#include "core/io/PackWriter.h"
#include "core/resources/RawResource.h"
#include "core/resources/ResourceMaker.h"
#include "platform/assets/AssetManager.h"
#include "platform/assets/Files.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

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

} // namespace
