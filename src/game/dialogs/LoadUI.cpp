/*
 * Shows one picture, then loads the game's art in a single blocking step and opens the first
 * screens beneath it. Simulate drives m_state from Waiting through Loaded and Opening to Fading
 * within one call, and later to Done. The art load in m_art is begun by BeginArt or Initialize,
 * and LoadAll completes it only if its GL context still lives and it was made for the same script;
 * otherwise everything is loaded afresh. PrepareArt and OpenScreens rely on what LoadAll
 * registered, so their order is fixed.
 */
#include "game/dialogs/LoadUI.h"

#include "core/resources/RawResource.h"
#include "core/resources/ResourceLoader.h"
#include "core/resources/SpriteSheet.h"
#include "core/sound/Sound.h"
#include "core/sound/SoundIds.h"
#include "core/textio/Xml.h"
#include "game/data/GameStrings.h"
#include "game/save/SaveState.h"
#include "game/theme/GameBG.h"
#include "game/theme/Screens.h"
#include "game/theme/Theme.h"
#include "game/topbar/TopUI.h"
#include "platform/gl/Context.h"
#include "render/device/Graphics.h"
#include "render/device/Texture.h"
#include "render/device/VertexBuffer.h"
#include "render/model/ImageMakers.h"

#include <algorithm>
#include <memory>

namespace {

// Finish looks the picture up under this same name to delete it.
constexpr char kPicture[] = "bg_loading";
// The sheets hold pictures at twice the size the game shows them.
constexpr float kSheetScale = 0.5f;
constexpr wchar_t const* kFontSheet = L"xml_pack_fonts";
constexpr wchar_t const* kSheets[] = {L"xml_pack_ui", L"xml_pack_game", L"xml_pack_menu", L"xml_pack_victory",
                                      L"xml_pack_daily"};

// Animations that hold several frames, and how their pictures are cut.
struct FrameGrid {
    // Must match the animation's registered name; CutFrameGrids passes over a name it can't find.
    char const* name;
    int frames, across, down;
};
// The frame count may be smaller than across times down: "box_extraword" has 2 frames in a grid 3
// wide.
constexpr FrameGrid kFrameGrids[] = {
    {"btn_gameopt_sound", 2, 2, 1},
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
    {"scroll_pip", 2, 2, 1},
};

// The coins reflect a bright sky around them and nothing from below.
constexpr char kReflectionMap[] = "avatar_reflect";
constexpr wchar_t const* kSkyFace = L"avatar_reflect.png";
constexpr wchar_t const* kDarkFace = L"black.png";

// Appends the sheet's entries to the script; the pictures themselves are loaded later, with the
// rest of that script.
void AddSheet(wchar_t const* name, bool fonts, ResourceScript& script) {
    XMLParser sheet;
    ParseXML(GetResource<RawResource>(name), sheet);
    if (fonts)
        ParseTexturePackerFonts(sheet, kSheetScale, script);
    else
        ParseTexturePackerResources(sheet, kSheetScale, script);
}

void MakeReflectionMap() {
    Resources* registry = Singleton<Resources>::GetInstance();
    // An existing map is kept, so calling this again adds no second one.
    if (registry->Get(kReflectionMap))
        return;
    ResourceParams params;
    params.AddParam(L"type", L"texturecube");
    params.AddParam(L"name", L"avatar_reflect");
    for (wchar_t const* face : {L"negx", L"posx", L"negz", L"posz"})
        params.AddParam(face, kSkyFace);
    // The upward face is black as well as the downward one; just the four faces around show the
    // sky.
    for (wchar_t const* face : {L"negy", L"posy"})
        params.AddParam(face, kDarkFace);
    auto cube = std::make_unique<TextureCubeGL>(params);
    cube->Create();
    // If the registry turns the cube down, the unique_ptr still holds it and deletes it on return.
    if (registry->Add(cube.get()))
        static_cast<void>(cube.release()); // the registry owns it now
}

void CutFrameGrids() {
    for (FrameGrid const& grid : kFrameGrids) {
        auto* animation = GetResource<AnimationResource>(grid.name);
        if (!animation)
            continue;
        // Works on a copy of the data, so the cut takes effect only with SetData.
        AnimationData data = animation->GetData();
        data.InitFrames(grid.frames, grid.across, grid.down);
        animation->SetData(data);
    }
}

} // namespace

void LoadUI::Initialize(ResourceScript const& script) {
    m_picture.SetVertexBuffer(VB::pMenuVB);
    m_picture.SetAnimation(GetAnimResource(kPicture));
    m_picture.SetShader(Shader::Texture);
    m_picture.SetOrigin({0.5f, 0.5f});
    m_picture.SetPos({0, 0, 0});

    // Has to be set before ArtScript below, which builds on m_script.
    m_script = WithArt(script);
    // The art starts decoding now, unless BeginArt started it already; LoadAll completes it.
    if (!m_art)
        Begin(ArtScript());

    m_state = Waiting;
    m_timer = 0;
    m_progress = 0;
    m_fade = 0;
}

void LoadUI::Open(UIElement* parent) {
    parent->AddChild(this, kDefaultFlags);
}

void LoadUI::SetLoadProgress(int percent, char const* /*text*/) {
    // Dividing as float keeps the fraction: 40 gives 0.4, and 130 is held at 1.
    m_progress = std::clamp(static_cast<float>(percent) / 100, 0.0f, 1.0f);
}

void LoadUI::BeginArt() {
    // Built in the same order as WithArt and ArtScript build theirs, because LoadAll drops this
    // load when IsFor finds that the scripts differ, for instance after a change of the saved
    // theme.
    ResourceScript script = WithArt(ResourceScript());
    Theme::AddGroup(::GetState().GetUserData().theme, script);
    Begin(script);
}

void LoadUI::Begin(ResourceScript const& script) {
    m_art = std::make_unique<ResourceLoad>(script);
    // Remembered with the load, so that KeepArtIfContextLives can tell whether the context has
    // been replaced since.
    m_artContext = gl::ContextGeneration();
    m_art->Prepare();
}

void LoadUI::KeepArtIfContextLives() {
    // Textures it made went with a lost context: the load starts afresh in the loading step.
    if (m_art && m_artContext != gl::ContextGeneration())
        m_art.reset();
}

ResourceScript LoadUI::WithArt(ResourceScript const& script) {
    ResourceScript art = script;
    AddSheet(kFontSheet, true, art);
    for (wchar_t const* sheet : kSheets)
        AddSheet(sheet, false, art);
    art.AddNode(GetResourceXML().FindNode(L"Resources/Game"));
    return art;
}

ResourceScript LoadUI::ArtScript() const {
    // The saved theme's own pictures are decoded along with the rest, side by side; LoadTheme then finds them.
    ResourceScript script = m_script;
    Theme::AddGroup(::GetState().GetUserData().theme, script);
    return script;
}

void LoadUI::LoadAll() {
    const int theme = ::GetState().GetUserData().theme;
    const ResourceScript script = ArtScript();
    // Comes before the test of m_art below, so a load from a lost context falls through to
    // LoadResources.
    KeepArtIfContextLives();
    if (m_art && m_art->IsFor(script))
        m_art->Complete(this);
    else
        LoadResources(script, this);
    // The load and the script have served; with m_art empty, the context check in later steps does
    // nothing.
    m_art.reset();
    SetLoadProgress(100, "");
    m_script.Clear();
    m_state = Loaded;
    m_timer = 0;
    Theme::LoadTheme(theme);
}

void LoadUI::PrepareArt() {
    m_state = Opening;
    GameStrings* strings = GameStrings::GetInstance();
    strings->Set(L"LinkVar", strings->Get(L"ShareLink_Google").Str());
    MakeReflectionMap();
    CutFrameGrids();
    Sound::PostEvent(Sfx::LoadingDone);
}

void LoadUI::OpenScreens() {
    m_state = Fading;
    // Back to 0, so the fade's test for a timer above 0 fails in this same Simulate call and the
    // fade begins with the next step.
    m_timer = 0;
    // The screen must still be in the tree here: the parent is used directly to put it back on
    // top.
    UIElement* parent = GetParent();
    if (UI::pBG)
        UI::pBG->Open(parent);
    if (UI::pMainMenu)
        UI::pMainMenu->Open(parent);
    if (UI::pTop)
        UI::pTop->ShowUI(true, false);
    // Back on top of what just opened, though still under the bar that keeps on top.
    parent->RemoveChild(this);
    parent->AddChild(this, kDefaultFlags);
}

void LoadUI::Finish() {
    m_fade = 1;
    m_state = Done;
    m_timer = 0;
    RemoveChildren();
    if (UIElement* parent = GetParent())
        parent->RemoveChild(this);
    // The picture lets go of the texture before it goes.
    m_picture.SetAnimation(AnimationData());
    m_picture.SetShader(Shader::None);
    Resources* registry = Singleton<Resources>::GetInstance();
    if (IResource* picture = registry->Get(kPicture))
        registry->RemoveAndDelete(picture);
}

// The tests are separate ifs in the order of the states, so the step that loads also prepares the
// art and opens the screens.
void LoadUI::Simulate(float dt) {
    m_timer += dt;
    KeepArtIfContextLives();
    if (m_state == Waiting && m_art)
        m_art->Prepare();
    // With steps of 0.02 s the third one, at 0.06, loads.
    if (m_state == Waiting && m_timer > kFirstDrawDelay)
        LoadAll();
    if (m_state == Loaded)
        PrepareArt();
    if (m_state == Opening)
        OpenScreens();
    if (m_state == Fading && m_timer > 0) {
        if (m_timer >= kFadeSeconds)
            Finish();
        else
            m_fade = m_timer / kFadeSeconds;
    }
}

void LoadUI::Render(Renderer& renderer) {
    m_picture.SetOpacity(1 - m_fade);
    m_picture.Render(renderer);
}
