/*
 * Checks the coin shop and the advert overlay inside a running game that has been brought to the
 * main menu. Taps and waits go through the player, while the phone's side is a set of scripted
 * Java answers that also record the calls made to them. The tests change those answers or the user
 * record, let game time pass, and then compare the overlays' state, the saved coins and
 * statistics, and the logged events.
 */
#include "core/services/Ads.h"
#include "game/save/PlayerRecord.h"
#include "game/theme/Screens.h"
#include "game/topbar/AdUI.h"
#include "game/topbar/ShopUI.h"
#include "game/topbar/TopUI.h"
#include "support/GameSteps.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class Overlays : public testing::Test {
protected:
    // A fatal failure here makes the test body be skipped, so the tests may use the UI pointers
    // without checking that the menu was reached.
    void SetUp() override { ASSERT_TRUE(GameSteps::ReachMainMenu(player)); }
    Java::ScriptedAnswers& Java() { return player.Host().Java(); }
    // The parameter text of the last event of that name.
    std::string Params(char const* name) {
        // Stays empty when no event of that name was logged, so a search in it then finds nothing
        // and the check fails.
        std::string text;
        for (auto const& call : Java().CallsOf("Analytics_LogEvent"))
            if (call.args[0].text == name)
                text = call.args[1].text;
        return text;
    }
    int Count(char const* name) {
        int n = 0;
        // Whole names are compared, so "ShopOpened_First" does not add to the count of
        // "ShopOpened".
        for (std::string const& event : GameSteps::Events(player))
            n += event == name ? 1 : 0;
        return n;
    }
    Player player;
};

TEST_F(Overlays, TheShopSaysWhereItWasOpenedFromAndTheFirstTimeOnce) {
    for (int i = 0; i < 2; ++i) {
        // The place is written to the user record before the shop opens. In the parameters
        // expected below it shows as a 1 after MenuPlus and a 0 after the other five names.
        ChangeUser([](UserData& user) { user.shopLocation = static_cast<int>(ShopLocation::MenuPlus); });
        UI::pTop->OpenCoinShop(false);
        ASSERT_TRUE(UI::pShop->IsOpen());
        UI::pShop->Close();
    }
    EXPECT_EQ(Count("ShopOpened"), 2);
    EXPECT_EQ(Count("ShopOpened_First"), 1);
    const std::string params = Params("ShopOpened");
    EXPECT_NE(params.find("TitlePlus\t0\tTitleButton\t0\tMenuPlus\t1\tGamePlus\t0\tCoinForced\t0\tCoinPopup\t0"),
              std::string::npos)
        << params;
    UI::pTop->OpenCoinShop(true);
    EXPECT_NE(Params("ShopOpened").find("CoinForced\t1"), std::string::npos);
}

TEST_F(Overlays, TheShopTakesNoTouchUntilItHasLandedAndForgetsAPressLiftedElsewhere) {
    UI::pTop->OpenCoinShop(false);
    ShopUI& shop = *UI::pShop;
    ASSERT_EQ(shop.GetCardCount(), 6);
    const Vec3 card = GameSteps::CentreOf(shop.GetCard(0).card.layout);
    // The shop is still dropping, so this tap must leave no card pressed.
    player.Tap(card);
    EXPECT_EQ(shop.GetState(), ShopUI::Dropping);
    EXPECT_EQ(shop.GetPressed(), ShopUI::kNoCard);
    player.Wait(0.7);
    ASSERT_EQ(shop.GetState(), ShopUI::Ready);
    // The press begins on the card but lifts 300 units away, which must clear it.
    player.Swipe({card, card + Vec3{0, 300, 0}});
    EXPECT_EQ(shop.GetPressed(), ShopUI::kNoCard);
    player.Tap(GameSteps::CentreOf(shop.GetCloseButton().layout));
    player.Wait(0.3);
    EXPECT_FALSE(shop.IsOpen());
}

// Each card: its pile at the card's left middle moved by (44, 4), its amount level with the pile, and no badge,
// since nothing can be bought.
TEST_F(Overlays, TheShopsPilesStandLevelWithTheirAmountsAndNoCardPromisesABonus) {
    UI::pTop->OpenCoinShop(false);
    player.Wait(0.7);
    ShopUI& shop = *UI::pShop;
    ASSERT_EQ(shop.GetState(), ShopUI::Ready);
    // Gives an anchor's position with the layout's transform applied, so that points of different
    // elements can be compared. TransformPos changes p in place.
    auto at = [](Layout const& layout, Vec2 const& anchor) {
        Vec3 p = layout.GetLocal(anchor);
        layout.GetTransform().TransformPos(p);
        return p;
    };
    for (int i = 0; i < shop.GetCardCount(); ++i) {
        ShopUI::Item const& item = shop.GetCard(i);
        const Vec3 pile = at(item.stack.layout, Anchor::Left);
        const Vec3 card = at(item.card.layout, Anchor::Left);
        EXPECT_NEAR(pile.x - card.x, 44, 0.01f) << "card " << i;
        EXPECT_NEAR(pile.y - card.y, 4, 0.01f) << "card " << i;
        EXPECT_NEAR(at(item.desc.layout, Anchor::Left).y, at(item.stack.layout, Anchor::Right).y, 0.01f)
            << "card " << i;
        EXPECT_EQ(item.badge.GetText().Length(), 0) << "card " << i;
    }
}

// How an advert ends: what it pays, how long the next interstitial waits, and what it logs.
TEST_F(Overlays, AnAdvertIsSettledAfterItHasGone) {
    // One advert from offer to settlement: reward is what ShowAd is told to offer, claimed whether
    // the phone confirms it, pause the seconds until the next interstitial, and paid the change in
    // the coin balance.
    struct Case {
        AdUI::AdLoc loc;
        int type;
        int reward;
        bool claimed;
        double pause;
        int paid;
    };
    // The pause goes with the coins offered, not with those paid: the rows offering 50 and 30 both
    // wait 180 seconds, though the second pays nothing, and the rows offering 0 wait 90.
    const Case cases[] = {
        {AdUI::MainLevelOver, tovAds::Interstitial, 0, false, 90, 0},
        {AdUI::MainLevelOverBoost, tovAds::Rewarded, 50, true, 180, 50},
        {AdUI::FreeHint_Challenge, tovAds::Rewarded, 0, true, 90, 0},
        {AdUI::PotCoinBoost, tovAds::Rewarded, 30, false, 180, 0}, // no reward came: counted after 2 s
    };
    // The handlers below capture these two by reference, so assigning to them later changes what
    // the phone answers from then on.
    int state = tovAds::Showing;
    int reward = 0;
    Java().Handle("GetAdState", [&](auto const&) { return Java::Answer{true, false, state, {}}; });
    Java().Handle("GetRewardResult", [&](auto const&) { return Java::Answer{true, false, reward, {}}; });
    for (Case const& c : cases) {
        SCOPED_TRACE(AdUI::GetLocationName(c.loc));
        // The location's number gives each row its own advert name, so no row meets the entry of
        // an earlier one.
        const std::string name = "advert" + std::to_string(c.loc);
        tovAds::AddAd(c.type, name.c_str());
        if (c.type == tovAds::Rewarded)
            tovAds::rewards.Push(tovAds::AdReward{name.c_str(), "", L"", 0});
        // Read afresh for each row, because earlier rows have already changed the totals: the
        // second leaves 50 more coins behind.
        const int coins = GetState().GetUserData().coins;
        const int shown = GetState().GetStatData().adsShown;
        // The previous row ended with None, so the advert must be put back to Showing before the
        // overlay opens.
        state = tovAds::Showing;
        reward = c.claimed ? 1 : 0;
        UI::pAdUI->ShowAd(name.c_str(), c.loc, c.reward, {0, 0, 0});
        UI::pAdUI->Open(UI::pTop);
        player.Wait(0.1);
        EXPECT_EQ(UI::pAdUI->GetState(), AdUI::Showing);
        // Going from Showing to None tells the overlay that the advert has gone. The limit of 3
        // seconds leaves room for the 2 seconds spent waiting for a reward that never comes.
        state = tovAds::None;
        ASSERT_TRUE(player.WaitUntil([] { return !UI::pAdUI->IsOpen(); }, 3));
        EXPECT_EQ(GetState().GetUserData().coins, coins + c.paid);
        EXPECT_EQ(GetState().GetStatData().adsShown, shown + 1);
        EXPECT_EQ(UI::pAdUI->IsRewardComplete(), c.claimed);
        // The next time was set at some moment during the wait, but is compared with the clock
        // after it. The tolerance covers that wait of up to 3 seconds and still tells 90 from 180.
        EXPECT_NEAR(GetState().GetUserData().nextAdTime, GetState().GetTime(kTimerAdPacing) + c.pause, 3.5);
        EXPECT_EQ(Count(AdUI::GetLocationName(c.loc)), 1);
    }
    // Only the first advert that offered coins is logged as a first, paid or not.
    EXPECT_EQ(Count("ShowAd_MainLevelOverBoostFirst"), 1);
    EXPECT_EQ(Count("ShowAd_PotCoinBoostFirst"), 0);
    EXPECT_EQ(Count("ShowAd"), 4);
}

TEST_F(Overlays, AnAdvertThatNeverStartsClosesTheOverlayWithNothingCounted) {
    const int shown = GetState().GetStatData().adsShown;
    // This test adds no advert called "nowhere", so the overlay has to give up by itself, and
    // adsShown must not move.
    UI::pAdUI->ShowAd("nowhere", AdUI::MainLevelOver, 0, {0, 0, 0});
    UI::pAdUI->Open(UI::pTop);
    player.Wait(0.3);
    EXPECT_FALSE(UI::pAdUI->IsOpen());
    EXPECT_EQ(GetState().GetStatData().adsShown, shown);
}

TEST_F(Overlays, AClickOnAnAdvertIsLoggedWithItsKind) {
    // The rewarded click comes first so that the attribution log can be seen empty; the
    // interstitial click then adds its single entry, with a revenue of 0.01.
    tovAds::AdClicked(tovAds::Rewarded);
    EXPECT_NE(Params("AdClicked").find("AdType\tRewarded"), std::string::npos);
    EXPECT_TRUE(Java().CallsOf("Analytics_LogAttribution").empty());
    tovAds::AdClicked(tovAds::Interstitial);
    ASSERT_EQ(Java().CallsOf("Analytics_LogAttribution").size(), 1u);
    EXPECT_NE(Java().CallsOf("Analytics_LogAttribution")[0].args[1].text.find("revenue\t0.01"), std::string::npos);
}

} // namespace
