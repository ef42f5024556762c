// The media.pack this build made: every picture, font and content resource the game asks for can be found
// through the pack's own resource script and sheet descriptions, in each of the five themes, with the files they
// name inside the pack and every texture a power of two.
#include "core/BuildSettings.h"
#include "core/io/FilePackStream.h"
#include "core/io/PackKey.h"
#include "platform/assets/AssetManager.h"

#include <gtest/gtest.h>

#include <map>
#include <regex>
#include <set>
#include <string>

namespace {

// What the game's code looks up by name, shared by every theme.
char const* const kShared[] = {"bg_loading",
                               "bg_menu",
                               "bg_chapterselect",
                               "bg_calendar",
                               "bg_challenge",
                               "dlg_box9",
                               "button_box2",
                               "button_box2_large",
                               "ui_dailyprogressbox",
                               "dlg_btn_close",
                               "copyright",
                               "btn_settings",
                               "btn_shop",
                               "btn_home",
                               "gamecenter_bg",
                               "loading_pip",
                               "settings_facebook",
                               "btn_play",
                               "transition",
                               "smallcoin",
                               "glint",
                               "coin",
                               "extraword_metercoin",
                               "sparkles",
                               "confetti",
                               "hand",
                               "cheer_banner",
                               "cheer_text",
                               "banner_extraword",
                               "hint_price",
                               "extraword_check",
                               "prize_ready",
                               "theme_ready",
                               "icon_share",
                               "tutorial_arrow",
                               "tutorial_input1_mask",
                               "tutorial_input2_mask",
                               "tutorial_hint_mask",
                               "tutorial_star_mask",
                               "tutorial_shuffle_mask",
                               "tutorial_ask_mask",
                               "tutorial_extra_mask",
                               "tutorial_shop_mask",
                               "tutorial_daily_mask",
                               "help",
                               "scroll_pip",
                               "scroll_bar",
                               "btn_gameopt_home",
                               "btn_gameopt_levels",
                               "btn_gameopt_settings",
                               "btn_gameopt_themes",
                               "btn_gameopt_sound",
                               "btn_gameopt_music",
                               "btn_gameopt_likeus",
                               "btn_gameopt_email",
                               "btn_gameopt_moregames",
                               "btn_gameopt_review",
                               "themes",
                               "prize_icon",
                               "extraword_header",
                               "extraword_board",
                               "btn_extraword_hint",
                               "btn_prizeclose",
                               "btn_prizecollect",
                               "prizemeter",
                               "box_extraword",
                               "ui_coinshopheader",
                               "ui_coinshopitem",
                               "coin_stacks",
                               "victory-trinketbase",
                               "victory-trinketcloud",
                               "victory-trinketbanner",
                               "victory-trinketcrown",
                               "victory-trinketstar",
                               "victory-trinkethand",
                               "victory-level",
                               "victory-chapter",
                               "victory-complete",
                               "banner_coinreward",
                               "btn-chapter-continue",
                               "btn-chapter-share",
                               "btn_watchvideo",
                               "btn_reviewreward",
                               "btn_next",
                               "btn_collect",
                               "header_chapter",
                               "tab_chapter",
                               "tab_chapter_grey",
                               "tab_puzzlecurrent",
                               "tab_puzzlecomplete",
                               "tab_puzzle_grey",
                               "tab_puzzleallfound",
                               "tab_chapterarrow",
                               "tab_chapterstars",
                               "daily_header",
                               "daily_check",
                               "daily_tab",
                               "board_card",
                               "ui_dailyheader",
                               "ui_dailyheaderblank",
                               "ui_dailyheadergold",
                               "ui_shareaskhelp",
                               "ui_crowncount",
                               "btn_dailydayselect",
                               "ui_dailymeter",
                               "ui_dailycomplete",
                               "ui_dailyarrows",
                               "calendar_slots",
                               "ui_bigcrowns",
                               "ui_smallcrowns",
                               "ui_trophies",
                               "model_coin",
                               "font_text_small",
                               "font_text_med",
                               "font_text_large",
                               "font_extra",
                               "font_currency",
                               "font_reward",
                               "font_reward_blue",
                               "xml_settings",
                               "wordlist",
                               "levels",
                               "levelstars",
                               "challenges",
                               "strings"};

char const* const kThemed[] = {"bg_game",     "tiles_play",       "tiles_puzzle",        "line",
                               "line_cap",    "banner_wordenter", "banner_puzzlenumber", "btn_hint",
                               "btn_shuffle", "btn_askfriend",    "btn_extrawords",      "btn_menu",
                               "btn_help",    "btn_addcoins",     "btn_wordenter_no",    "btn_wordenter_yes"};

class ShippedPack : public ::testing::Test {
protected:
    void SetUp() override {
        Assets::Manager::Default().SetRoot(QUILLORY_ASSETS_DIR);
        MakePackKey(BuildSettings::kPackTable, m_key);
        ASSERT_TRUE(m_pack.LoadFilePack("media.pack", m_key.Data(), m_key.Count()));
    }

    std::string Read(std::string const& name) {
        IIOStream* in = m_pack.Open(FileName(name.c_str()), IIOStream::kRead);
        if (!in) {
            return {};
        }
        std::string bytes(static_cast<std::size_t>(in->GetSize()), '\0');
        in->Read(bytes.data(), static_cast<unsigned>(bytes.size()));
        m_pack.Close(in);
        return bytes;
    }

    // The attributes of every element named `element` in an XML text, in order.
    static std::vector<std::map<std::string, std::string>> Elements(std::string const& xml,
                                                                    std::string const& element) {
        std::vector<std::map<std::string, std::string>> out;
        std::regex const tag("<" + element + "\\b([^>]*)>");
        std::regex const attribute("([A-Za-z_]+)=\"([^\"]*)\"");
        for (auto it = std::sregex_iterator(xml.begin(), xml.end(), tag); it != std::sregex_iterator(); ++it) {
            std::string const body = (*it)[1];
            std::map<std::string, std::string> attributes;
            for (auto a = std::sregex_iterator(body.begin(), body.end(), attribute); a != std::sregex_iterator(); ++a) {
                attributes[(*a)[1]] = (*a)[2];
            }
            out.push_back(attributes);
        }
        return out;
    }

    // The text of one group of the resource script.
    static std::string Group(std::string const& xml, std::string const& name) {
        std::size_t const open = xml.find("<" + name + ">");
        std::size_t const close = xml.find("</" + name + ">");
        return open == std::string::npos || close == std::string::npos ? std::string() : xml.substr(open, close - open);
    }

    // Names made by a group's entries, and by the sheets its raw entries describe (opened under `prefix`).
    void Collect(std::string const& group, std::string const& prefix, std::set<std::string>& names) {
        for (auto& entry : Elements(group, "Resource")) {
            names.insert(entry["name"]);
            if (entry.count("path")) {
                EXPECT_FALSE(Read(entry["path"]).empty()) << entry["name"] << " " << entry["path"];
            }
            if (entry["name"].rfind("xml_pack_", 0) != 0) {
                continue;
            }
            std::string const sheet = Read(entry["path"]);
            auto const root = Elements(sheet, "TextureAtlas");
            ASSERT_EQ(root.size(), 1u) << entry["path"];
            std::string const image = root[0].at("imagePath");
            ExpectPowerOfTwo(prefix + image);
            for (auto& sprite : Elements(sheet, "sprite")) {
                names.insert(sprite["n"].substr(0, sprite["n"].find('.')));
            }
        }
    }

    void ExpectPowerOfTwo(std::string const& png) {
        std::string const bytes = Read(png);
        ASSERT_GT(bytes.size(), 24u) << png;
        auto const big = [&](int at) {
            return static_cast<unsigned>(
                static_cast<unsigned char>(bytes[at]) << 24 | static_cast<unsigned char>(bytes[at + 1]) << 16 |
                static_cast<unsigned char>(bytes[at + 2]) << 8 | static_cast<unsigned char>(bytes[at + 3]));
        };
        unsigned const w = big(16);
        unsigned const h = big(20);
        EXPECT_TRUE(w && !(w & (w - 1)) && h && !(h & (h - 1)) && w <= 2048 && h <= 2048)
            << png << " " << w << "x" << h;
    }

    QEL::Array<unsigned char> m_key;
    FilePackStream m_pack;
};

TEST_F(ShippedPack, HoldsEveryNameOfTheGameInEveryTheme) {
    std::string const script = Read("resources.xml");
    ASSERT_FALSE(script.empty());
    std::set<std::string> shared;
    for (char const* group : {"Startup", "LoadXML", "Game"}) {
        Collect(Group(script, group), "", shared);
    }
    for (int theme = 1; theme <= 5; ++theme) {
        SCOPED_TRACE("theme " + std::to_string(theme));
        std::set<std::string> names = shared;
        std::string const group = Group(script, "Theme" + std::to_string(theme));
        ASSERT_FALSE(group.empty());
        Collect(group, "game/theme" + std::to_string(theme) + "/", names);
        for (char const* name : kShared) {
            EXPECT_TRUE(names.count(name)) << name;
        }
        for (char const* name : kThemed) {
            EXPECT_TRUE(names.count(name)) << name;
        }
    }
    EXPECT_TRUE(Group(script, "Theme6").empty());
}

TEST_F(ShippedPack, HoldsBothSoundBanks) {
    // The banks the game loads at start, by their ids in decimal.
    EXPECT_FALSE(Read("sound/1355168291.bnk").empty());
    EXPECT_FALSE(Read("sound/4056684167.bnk").empty());
}

} // namespace
