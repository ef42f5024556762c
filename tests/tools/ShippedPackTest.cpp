// The media.pack this build made, loaded by the game's own loader the way the game loads it: the start-up and
// common groups with the sprite sheets they describe, then each of the five themes in turn. Every picture, font,
// model and text the code asks for by name is there, with the frames the code expects, on textures whose sides
// are powers of two.
#include "core/BuildSettings.h"
#include "core/io/PackKey.h"
#include "core/resources/RawResource.h"
#include "core/resources/ResourceLoader.h"
#include "core/resources/ResourceMaker.h"
#include "core/resources/Resources.h"
#include "core/resources/SpriteSheet.h"
#include "platform/assets/AssetManager.h"
#include "platform/assets/Files.h"
#include "render/device/Texture.h"
#include "render/model/ImageMakers.h"
#include "render/model/ModelMaker.h"
#include "render/text/Font.h"
#include "render/text/FontMaker.h"
#include "support/DrawTest.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

// `name` is what the code passes to GetAnimResource. The tables below are lists of these, each
// checked by ExpectPicture.
struct Picture {
    char const* name;
    int frames; // as the resource comes; pictures the code cuts itself come as one frame
};

// Every theme's pictures.
Picture const kThemed[] = {
    {"bg_game", 1},     {"tiles_play", 64},      {"tiles_puzzle", 64},       {"line", 4},
    {"line_cap", 8},    {"banner_wordenter", 1}, {"banner_puzzlenumber", 1}, {"btn_hint", 1},
    {"btn_shuffle", 1}, {"btn_askfriend", 1},    {"btn_extrawords", 1},      {"btn_menu", 1},
    {"btn_help", 1},    {"btn_addcoins", 1},     {"btn_wordenter_no", 1},    {"btn_wordenter_yes", 1},
};

// The pictures every theme shares; those with frames first.
Picture const kShared[] = {
    {"btn_play", 2},
    {"transition", 3},
    {"cheer_banner", 4},
    {"cheer_text", 4},
    {"help", 9},
    {"ui_dailymeter", 2},
    {"ui_dailycomplete", 2},
    {"ui_dailyarrows", 2},
    {"calendar_slots", 2},
    {"ui_bigcrowns", 3},
    {"ui_smallcrowns", 3},
    {"ui_trophies", 4},
    {"bg_menu", 1},
    {"bg_chapterselect", 1},
    {"bg_calendar", 1},
    {"bg_challenge", 1},
    {"dlg_box9", 1},
    {"button_box2", 1},
    {"button_box2_large", 1},
    {"ui_dailyprogressbox", 1},
    {"dlg_btn_close", 1},
    {"copyright", 1},
    {"btn_settings", 1},
    {"btn_shop", 1},
    {"btn_home", 1},
    {"gamecenter_bg", 1},
    {"loading_pip", 1},
    {"settings_facebook", 1},
    {"smallcoin", 1},
    {"glint", 1},
    {"coin", 1},
    {"extraword_metercoin", 1},
    {"sparkles", 1},
    {"confetti", 1},
    {"hand", 1},
    {"banner_extraword", 1},
    {"hint_price", 1},
    {"extraword_check", 1},
    {"prize_ready", 1},
    {"theme_ready", 1},
    {"icon_share", 1},
    {"tutorial_arrow", 1},
    {"tutorial_input1_mask", 1},
    {"tutorial_input2_mask", 1},
    {"tutorial_hint_mask", 1},
    {"tutorial_star_mask", 1},
    {"tutorial_shuffle_mask", 1},
    {"tutorial_ask_mask", 1},
    {"tutorial_extra_mask", 1},
    {"tutorial_shop_mask", 1},
    {"tutorial_daily_mask", 1},
    {"scroll_pip", 1},
    {"scroll_bar", 1},
    {"btn_gameopt_home", 1},
    {"btn_gameopt_levels", 1},
    {"btn_gameopt_settings", 1},
    {"btn_gameopt_themes", 1},
    {"btn_gameopt_sound", 1},
    {"btn_gameopt_music", 1},
    {"btn_gameopt_likeus", 1},
    {"btn_gameopt_email", 1},
    {"btn_gameopt_moregames", 1},
    {"btn_gameopt_review", 1},
    {"themes", 1},
    {"prize_icon", 1},
    {"extraword_header", 1},
    {"extraword_board", 1},
    {"btn_extraword_hint", 1},
    {"btn_prizeclose", 1},
    {"btn_prizecollect", 1},
    {"prizemeter", 1},
    {"box_extraword", 1},
    {"ui_coinshopheader", 1},
    {"ui_coinshopitem", 1},
    {"coin_stacks", 1},
    {"victory-trinketbase", 1},
    {"victory-trinketcloud", 1},
    {"victory-trinketbanner", 1},
    {"victory-trinketcrown", 1},
    {"victory-trinketstar", 1},
    {"victory-trinkethand", 1},
    {"victory-level", 1},
    {"victory-chapter", 1},
    {"victory-complete", 1},
    {"banner_coinreward", 1},
    {"btn-chapter-continue", 1},
    {"btn-chapter-share", 1},
    {"btn_watchvideo", 1},
    {"btn_reviewreward", 1},
    {"btn_next", 1},
    {"btn_collect", 1},
    {"header_chapter", 1},
    {"tab_chapter", 1},
    {"tab_chapter_grey", 1},
    {"tab_puzzlecurrent", 1},
    {"tab_puzzlecomplete", 1},
    {"tab_puzzle_grey", 1},
    {"tab_puzzleallfound", 1},
    {"tab_chapterarrow", 1},
    {"tab_chapterstars", 1},
    {"daily_header", 1},
    {"daily_check", 1},
    {"daily_tab", 1},
    {"board_card", 1},
    {"ui_dailyheader", 1},
    {"ui_dailyheaderblank", 1},
    {"ui_dailyheadergold", 2},
    {"ui_shareaskhelp", 1},
    {"ui_crowncount", 1},
    {"btn_dailydayselect", 1},
};

// All of these must have the digits 0 to 9 at both ends; only the first four are also asked for
// letters, and font_extra for `#`.
char const* const kFonts[] = {"font_text_small", "font_text_med", "font_text_large", "font_extra",
                              "font_currency",   "font_reward",   "font_reward_blue"};

char const* const kTexts[] = {"xml_settings", "wordlist", "levels", "levelstars", "challenges", "strings"};

// The sheets of the common group; the first holds the fonts.
char const* const kSheets[] = {"xml_pack_fonts", "xml_pack_ui",      "xml_pack_game",
                               "xml_pack_menu",  "xml_pack_victory", "xml_pack_daily"};

// A power of two has a single bit set, and subtracting one clears it: 64 & 63 is 0, while 96 & 95
// is 64. Zero would pass the bit test, hence the check for a positive value.
bool IsPowerOfTwo(int value) {
    return value > 0 && (value & (value - 1)) == 0;
}

// Loading works through state shared by the whole process: the Resources singleton, `g_resXml` and
// `g_resKey`. SetUp and TearDown both drop the first two, so nothing loaded here mixes with what
// other tests load.
class ShippedPack : public DrawTest {
protected:
    void SetUp() override {
        Singleton<Resources>::Destroy();
        g_resXml.Clear();
        // The key has to be in place before the first GetResourceXML call, at the end of SetUp,
        // since the resource list is read out of the pack.
        MakePackKey(BuildSettings::kPackTable, g_resKey);
        Engine::Files& files = Engine::Files::Get();
        files.SetAssetRoot(QUILLORY_ASSETS_DIR);
        // Lets FullPathForFilename find files of the `cube` folder by their bare names.
        files.AddSearchPath("cube");
        Assets::Manager::Default().SetRoot(QUILLORY_ASSETS_DIR);
        // The makers turn entries of a resource script into pictures, models and fonts, so they
        // are registered before any group is loaded.
        RegisterImageMakers();
        RegisterModelMaker();
        ResourceMakers::Register("font", std::make_unique<FontMaker>());
        // A fatal failure in SetUp makes googletest skip the test body, so no group is looked up
        // in a resource list that did not load. TearDown still runs.
        ASSERT_NE(GetResourceXML().GetRootNode(), nullptr);
    }
    void TearDown() override {
        Singleton<Resources>::Destroy();
        g_resXml.Clear();
    }

    // Collects the resources under one node of the resource list into a script; nothing is loaded
    // until the script goes to LoadResources.
    static ResourceScript Group(wchar_t const* path) {
        ResourceScript script;
        script.AddNode(GetResourceXML().FindNode(path));
        return script;
    }

    // The start-up groups, the sheets and the common group, as the loading screen takes them.
    static void LoadCommon() {
        // The sheet descriptions read in the loop below are resources themselves, so these two
        // groups must be loaded before GetResource can return them.
        LoadResources(Group(L"Resources/Startup"));
        LoadResources(Group(L"Resources/LoadXML"));
        ResourceScript script;
        for (char const* sheet : kSheets) {
            XMLParser xml;
            auto const* raw = GetResource<RawResource>(sheet);
            // ASSERT macros return from the function they stand in, which is why this one returns
            // void. It leaves LoadCommon only; the caller carries on.
            ASSERT_NE(raw, nullptr) << sheet;
            ParseXML(raw, xml);
            // Compares pointers, not text. That works because `sheet` is a copy of the array's own
            // element.
            if (sheet == kSheets[0]) {
                ParseTexturePackerFonts(xml, 0.5f, script);
            } else {
                ParseTexturePackerResources(xml, 0.5f, script);
            }
        }
        // Added to the script that already holds the fonts and pictures of the sheets, so one
        // LoadResources call takes them all.
        script.AddNode(GetResourceXML().FindNode(L"Resources/Game"));
        LoadResources(script);
    }

    static void ExpectPicture(Picture const& picture) {
        AnimationData const anim = GetAnimResource(picture.name);
        // Fatal, because the texture is dereferenced below. A name that is not loaded gives a null
        // texture, which the theme loop also relies on after unloading.
        ASSERT_NE(anim.texture, nullptr) << picture.name;
        EXPECT_EQ(anim.frames, picture.frames) << picture.name;
        EXPECT_GT(anim.width, 0) << picture.name;
        EXPECT_GT(anim.height, 0) << picture.name;
        int const w = anim.texture->GetWidth();
        int const h = anim.texture->GetHeight();
        // The limit of 2048 holds for each side separately, so 2048 x 64 passes while 4096 x 64
        // and 96 x 64 fail. The size is that of the whole texture, which may be a sheet shared by
        // many pictures.
        EXPECT_TRUE(IsPowerOfTwo(w) && IsPowerOfTwo(h) && w <= 2048 && h <= 2048)
            << picture.name << " lies on a texture of " << w << " x " << h;
    }
};

TEST_F(ShippedPack, LoadsEveryNameOfTheGameInEveryTheme) {
    LoadCommon();
    // Checked apart from the table of shared pictures, as the background of the loading screen.
    ExpectPicture({"bg_loading", 1});
    for (Picture const& picture : kShared) {
        ExpectPicture(picture);
    }
    for (char const* name : kFonts) {
        // The cast gives null both for a missing font and for one of another class. Stopping here
        // also lets the next checks dereference the same fonts without testing them again.
        auto const* font = dynamic_cast<BitMapFont const*>(GetFontResource(name));
        ASSERT_NE(font, nullptr) << name;
        EXPECT_GT(font->GetGlyphTableSize(), 0) << name;
        EXPECT_TRUE(font->IsValidGlyph(L'0') && font->IsValidGlyph(L'9')) << name;
    }
    // The currency and reward fonts are left out, so nothing here requires them to have letters.
    for (char const* name : {"font_text_small", "font_text_med", "font_text_large", "font_extra"}) {
        EXPECT_TRUE(dynamic_cast<BitMapFont const*>(GetFontResource(name))->IsValidGlyph(L'a')) << name;
    }
    EXPECT_TRUE(dynamic_cast<BitMapFont const*>(GetFontResource("font_extra"))->IsValidGlyph(L'#'));
    for (char const* name : kTexts) {
        EXPECT_FALSE(GetTextResource(name).IsEmpty()) << name;
    }
    EXPECT_NE(GetModelResource("model_coin"), nullptr);
    EXPECT_FALSE(Engine::Files::Get().FullPathForFilename("avatar_reflect.png").empty());
    EXPECT_FALSE(Engine::Files::Get().FullPathForFilename("black.png").empty());

    // Themes use the same resource names, so each is loaded, checked and unloaded before the next
    // takes its place.
    for (int theme = 1; theme <= 5; ++theme) {
        SCOPED_TRACE("theme " + std::to_string(theme));
        // The temporary wide string lives until the end of this statement, long enough for Group
        // to look the path up. Theme 3 gives Resources/Theme3.
        ResourceScript const a = Group((L"Resources/Theme" + std::to_wstring(theme)).c_str());
        // An empty group would load without complaint, and the fault would only show later as
        // missing pictures.
        ASSERT_GT(a.GetResourceCount(), 0);
        LoadResources(a);
        XMLParser xml;
        // The sheet description has the same name in every theme, so it can be read only after
        // this theme's group is loaded.
        ParseXML(GetResource<RawResource>("xml_pack_theme"), xml);
        ResourceScript b;
        // This form also takes the theme's folder, game/theme3 for theme 3, since the description
        // is named alike in all five.
        ParseTexturePackerResources(xml, (L"game/theme" + std::to_wstring(theme)).c_str(), 0.5f, b);
        ASSERT_GT(b.GetResourceCount(), 0);
        LoadResources(b);
        for (Picture const& picture : kThemed) {
            ExpectPicture(picture);
        }
        // Undone in the reverse order of loading: first the pictures from the sheets, then the
        // group that brought the description.
        UnloadResources(b);
        UnloadResources(a);
        // Proves that the names are free again. If the old pictures stayed, the next theme could
        // pass its checks on them.
        EXPECT_EQ(GetAnimResource("tiles_play").texture, nullptr);
    }
    // Ties the loop's bound to the pack: when a sixth theme is added this fails, and the 5 above
    // has to grow with it.
    EXPECT_EQ(GetResourceXML().FindNode(L"Resources/Theme6"), nullptr);
}

} // namespace
