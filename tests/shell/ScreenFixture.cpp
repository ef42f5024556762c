#include "shell/ScreenFixture.h"

#include "app/GameScene.h"
#include "app/SceneDirector.h"
#include "core/BuildSettings.h"
#include "core/io/PackKey.h"
#include "core/resources/RawResource.h"
#include "core/resources/ResourceLoader.h"
#include "core/resources/ResourceMaker.h"
#include "core/resources/Resources.h"
#include "core/resources/SpriteSheet.h"
#include "core/text/Xml.h"
#include "game/data/GameData.h"
#include "render/model/ImageMakers.h"
#include "render/text/FontMaker.h"

#include <filesystem>

namespace {

// The groups the loading screen brings in after start-up, and the pictures of the sprite sheets.
void LoadEverything() {
    RegisterImageMakers();
    ResourceMakers::Register("font", std::make_unique<FontMaker>());
    if (g_resKey.IsEmpty())
        MakePackKey(BuildSettings::kPackTable, g_resKey);
    XMLParser& xml = GetResourceXML();
    ResourceScript start;
    for (wchar_t const* group : {L"Resources/Startup", L"Resources/LoadXML"})
        if (XMLNode* node = xml.FindNode(group))
            start.AddNode(node);
    LoadResources(start);
    // The sheets' pictures first: the pictures cut into frames name the sheets' textures.
    ResourceScript sheets;
    if (XMLNode* node = xml.FindNode(L"Resources/LoadXML")) {
        for (int i = 0; i < node->GetSubNodeCount(); ++i) {
            wchar_t const* name = node->GetSubNodeAt(i)->GetParamValue(L"name");
            if (!name)
                continue;
            CString<char> narrow;
            for (wchar_t const* c = name; *c; ++c)
                narrow += static_cast<char>(*c);
            const XMLParser sheet(GetTextResource(narrow.Str()));
            if (CString<wchar_t>(name) == L"xml_pack_fonts")
                ParseTexturePackerFonts(sheet, 0.5f, sheets);
            else
                ParseTexturePackerResources(sheet, 0.5f, sheets);
        }
    }
    LoadResources(sheets);
    // Then every group but the other themes; a picture cut into frames replaces the sheet's whole picture.
    ResourceScript script;
    XMLNode* root = xml.FindNode(L"Resources");
    for (int i = 0; root && i < root->GetSubNodeCount(); ++i) {
        XMLNode* group = root->GetSubNodeAt(i);
        const CString<wchar_t> name = group->GetName();
        const bool theme = name.Length() == 6 && name.Str()[0] == L'T' && !(name == L"Theme1");
        if (name == L"Startup" || name == L"LoadXML" || theme)
            continue;
        for (int j = 0; j < group->GetSubNodeCount(); ++j)
            if (wchar_t const* entry = group->GetSubNodeAt(j)->GetParamValue(L"name"))
                if (IResource* old = Resources::GetInstance()->Get(entry))
                    Resources::GetInstance()->RemoveAndDelete(old);
        script.AddNode(group);
    }
    LoadResources(script);
    // The pictures the loading screen cuts into frames.
    struct Cut {
        char const* name;
        int frames, across, down;
    } const cuts[] = {{"btn_gameopt_sound", 2, 2, 1},
                      {"btn_gameopt_music", 2, 2, 1},
                      {"tab_chapterarrow", 2, 2, 1},
                      {"tab_chapterstars", 3, 3, 1},
                      {"ui_coinshopitem", 3, 1, 3},
                      {"themes", 6, 1, 6},
                      {"prizemeter", 2, 1, 2},
                      {"daily_tab", 2, 1, 2},
                      {"box_extraword", 2, 3, 1},
                      {"coin_stacks", 8, 4, 2},
                      {"sparkles", 9, 3, 3},
                      {"confetti", 8, 8, 1},
                      {"hand", 2, 2, 1},
                      {"scroll_pip", 2, 2, 1}};
    for (Cut const& c : cuts) {
        if (auto* anim = GetResource<AnimationResource>(c.name)) {
            AnimationData data = anim->GetData();
            data.InitFrames(c.frames, c.across, c.down);
            anim->SetData(data);
        }
    }
    GameData::GetInstance()->Initialize();
}

} // namespace

void ScreenFixture::SetUp() {
    player = std::make_unique<Player>();
    ASSERT_TRUE(player->WaitUntil([] {
        auto* scene = gDirector ? static_cast<GameScene*>(gDirector->Scene()) : nullptr;
        return scene && scene->Root().IsOpened();
    }));
    LoadEverything();
}

void ScreenFixture::TearDown() {
    player.reset();
}

UIElement& ScreenFixture::Root() {
    return static_cast<GameScene*>(gDirector->Scene())->Root();
}

void ScreenFixture::Settle(double seconds) {
    player->Wait(seconds);
}

std::string ScreenFixture::Shot(std::string const& name) {
    const std::filesystem::path dir = std::filesystem::current_path() / "shell_screens";
    std::filesystem::create_directories(dir);
    const std::string path = (dir / (name + ".png")).string();
    EXPECT_TRUE(player->Picture(path)) << path;
    return path;
}
