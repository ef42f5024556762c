#include "game/theme/Theme.h"

#include "core/resources/ResourceLoader.h"
#include "render/model/ImageMakers.h"

#include <gtest/gtest.h>

namespace {

// A master script with four theme groups, and the board's letter sheet registered by hand: a 4 x 8 grid of
// 32-pixel frames, so that the card and its coin are cut from frames 26 and 27.
class ThemeTest : public testing::Test {
protected:
    void SetUp() override {
        g_resXml.Parse(WString(L"<Resources><Theme1/><Theme2/><Theme3/><Theme4/></Resources>"));
        ResourceParams params;
        params.AddParam(L"name", L"tiles_puzzle");
        params.AddParam(L"type", L"animation");
        auto* sheet = new AnimationResource(params, nullptr);
        AnimationData grid;
        grid.Initialize(nullptr, 0, 0, 32, 32, 32, 4, 8);
        sheet->SetData(grid);
        Singleton<Resources>::GetInstance()->Add(sheet);
        ResourceParams bannerParams;
        bannerParams.AddParam(L"name", L"banner_wordenter");
        bannerParams.AddParam(L"type", L"animation");
        auto* banner = new AnimationResource(bannerParams, nullptr);
        AnimationData whole;
        whole.Initialize(nullptr, 0, 0, 320, 128, 1, 1, 1);
        banner->SetData(whole);
        Singleton<Resources>::GetInstance()->Add(banner);
    }
    void TearDown() override {
        Theme::UnloadTheme(); // its table copies the pictures that the purge frees
        Singleton<Resources>::GetInstance()->Purge();
        g_resXml.Clear();
    }
};

TEST_F(ThemeTest, AnswersBeforeAnyThemeAndOutsideItsTables) {
    EXPECT_EQ(Theme::currThemeIndex, -1);
    EXPECT_EQ(Theme::GetLetterSize(), 108);
    EXPECT_STREQ(Theme::GetName(5), "error");
    EXPECT_STREQ(Theme::GetName(-1), "error");
    EXPECT_STREQ(Theme::GetName(4), "season");
    EXPECT_EQ(Theme::GetAnim(0).width, 0);
    EXPECT_EQ(Theme::GetExtraColor(), 0xffffffffu);
}

TEST_F(ThemeTest, LoadsOnlyThemesTheScriptHolds) {
    EXPECT_EQ(Theme::CountThemes(), 4);
    Theme::LoadTheme(1);
    EXPECT_EQ(Theme::currThemeIndex, 1);
    EXPECT_EQ(Theme::GetLetterSize(), 128);
    Theme::LoadTheme(4); // no fifth group: the loaded theme stays
    EXPECT_EQ(Theme::currThemeIndex, 1);

    // The card and its coin are single frames of the board's letter sheet.
    AnimationData const& card = Theme::GetAnim(Theme::Pic::Card);
    AnimationData const& sheet = Theme::GetAnim(Theme::Pic::BoardLetters);
    EXPECT_EQ(card.width, 32);
    EXPECT_EQ(card.frames, 1);
    EXPECT_FLOAT_EQ(card.u, sheet.GetU(26));
    EXPECT_FLOAT_EQ(card.v, sheet.GetV(26));
    EXPECT_FLOAT_EQ(Theme::GetAnim(Theme::Pic::CardCoin).u, sheet.GetU(27));
    // The word banner is cut into its plain and its rejected half.
    AnimationData const& banner = Theme::GetAnim(Theme::Pic::WordBanner);
    EXPECT_EQ(banner.height, 64);
    EXPECT_EQ(banner.frames, 2);
    EXPECT_FLOAT_EQ(banner.GetV(1) - banner.GetV(0), banner.dv);
    EXPECT_EQ(Theme::GetAnim(Theme::Pic::Count).width, 0);
    EXPECT_EQ(Theme::GetAnim(-1).width, 0);
}

} // namespace
