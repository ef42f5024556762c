/*
 * Holds one theme's resources at a time and serves its pictures from a table rebuilt after each
 * load. LoadTheme fills two scripts, one from the theme's resource group and one from a sprite
 * sheet description read against the theme's folder, and BuildTable then looks the pictures up by
 * name. The letter size and the hidden letter depend on the current index alone. UnloadTheme
 * empties the scripts and the table and sets the index back to -1.
 */
#include "game/theme/Theme.h"

#include "core/containers/Array.h"
#include "core/resources/RawResource.h"
#include "core/resources/ResourceLoader.h"
#include "core/resources/SpriteSheet.h"
#include "core/text/CString.h"
#include "core/textio/Xml.h"
#include "game/analytics/GameEvents.h"
#include "render/model/ImageMakers.h"

namespace Theme {

// -1 means that no theme is loaded. The getters then fall back: an empty picture, the default
// letter size and the first theme's card.
int currThemeIndex = -1;
ResourceScript themeScriptA;
ResourceScript themeScriptB;

namespace {

constexpr int kMaxThemes = 100;
constexpr float kSheetScale = 0.5f;
constexpr int kCardFrame = 26;
constexpr int kCoinFrame = 27;
// The extra-words font holds the five themes' empty cards from this character on, in the order of the themes.
constexpr int kFirstHiddenLetter = 0x80;

struct ThemeInfo {
    char const* name;
    float letterSize;
};
// Indexed by theme number, so the order is fixed by the resource groups: entry 0 belongs to group
// "Theme1", entry 4 to "Theme5".
constexpr ThemeInfo kThemes[kThemeCount] = {
    {"classic", 108}, {"tiles", 128}, {"festive", 96}, {"spa", 108}, {"season", 90},
};

// Table entries that are pictures of their own, by name; the rest are cut from these.
constexpr char const* kNamed[Pic::Count] = {
    "bg_game",
    "banner_puzzlenumber",
    "tiles_play",
    "tiles_puzzle",
    "btn_hint",
    "line",
    "line_cap",
    nullptr,
    nullptr,
    "banner_wordenter",
    "btn_wordenter_no",
    "btn_wordenter_yes",
    "btn_hint",
    "btn_shuffle",
    "btn_askfriend",
    "btn_extrawords",
    "btn_menu",
    "btn_help",
    "btn_addcoins",
};

QEL::Array<AnimationData> themeAnims;
AnimationData emptyAnim;

CString<wchar_t> GroupPath(int index) {
    CString<wchar_t> path;
    path.Format(L"Resources/Theme%d", index + 1);
    return path;
}

void BuildTable() {
    themeAnims.RemoveAll();
    for (int i = 0; i < Pic::Count; ++i)
        themeAnims.Push(kNamed[i] ? GetAnimResource(kNamed[i]) : AnimationData{});
    // The two cards have no name in the list and were pushed as blanks to keep the indices in
    // step. They can be cut once the loop has put the board letters in the table.
    themeAnims[Pic::Card] = themeAnims[Pic::BoardLetters].GetFrameAnim(kCardFrame);
    themeAnims[Pic::CardCoin] = themeAnims[Pic::BoardLetters].GetFrameAnim(kCoinFrame);
    // The word banner holds the plain and the rejected banner one above the other.
    themeAnims[Pic::WordBanner].InitFrames(2, 1, 2);
}

} // namespace

void AddGroup(int index, ResourceScript& script) {
    script.AddNode(GetResourceXML().FindNode(GroupPath(index).Str()));
}

int CountThemes() {
    XMLParser& xml = GetResourceXML();
    int n = 0;
    // Counting stops at the first gap: with groups 1, 2 and 4 present the result is 2, and theme
    // index 3 cannot be loaded.
    while (n < kMaxThemes && xml.FindNode(GroupPath(n).Str()))
        ++n;
    return n;
}

void LoadTheme(int index) {
    if (index == currThemeIndex)
        return;
    if (index < 0 || index >= CountThemes())
        return;
    SetThemeNameLookup(&GetName);
    currThemeIndex = index;
    // The themes share their resource names, so the old pictures go before the new ones come.
    // Until BuildTable runs, the table still lists the old ones, so nothing may draw from it in
    // between.
    UnloadResources(themeScriptA);
    UnloadResources(themeScriptB);
    themeScriptA.Clear();
    themeScriptB.Clear();
    AddGroup(index, themeScriptA);
    LoadResources(themeScriptA);
    CString<wchar_t> folder;
    folder.Format(L"game/theme%d", index + 1);
    XMLParser sheet;
    ParseXML(GetResource<RawResource>("xml_pack_theme"), sheet);
    ParseTexturePackerResources(sheet, folder.Str(), kSheetScale, themeScriptB);
    LoadResources(themeScriptB);
    BuildTable();
}

void UnloadTheme() {
    UnloadResources(themeScriptA);
    UnloadResources(themeScriptB);
    themeScriptA.Clear();
    themeScriptB.Clear();
    themeAnims.RemoveAll();
    currThemeIndex = -1;
}

AnimationData const& GetAnim(int i) {
    if (i < 0 || i >= themeAnims.Count())
        return emptyAnim;
    // The reference points into the table, which loading and unloading empty, so it must not be
    // kept across either.
    return themeAnims[i];
}

float GetLetterSize() {
    if (currThemeIndex < 0 || currThemeIndex >= kThemeCount)
        return kDefaultLetterSize;
    return kThemes[currThemeIndex].letterSize;
}

Vec3 GetLetterOffset() {
    return Vec3{0, 0, 0};
}

unsigned GetExtraColor() {
    return 0xffffffff;
}

wchar_t GetHiddenLetter() {
    const int index = currThemeIndex >= 0 && currThemeIndex < kThemeCount ? currThemeIndex : 0;
    // For the third theme, index 2, this is character 0x82.
    return static_cast<wchar_t>(kFirstHiddenLetter + index);
}

char const* GetName(int index) {
    if (index < 0 || index >= kThemeCount)
        return "error";
    return kThemes[index].name;
}

} // namespace Theme
