#include "game/topbar/TopUI.h"

#include "core/services/Ads.h"
#include "game/save/PlayerRecord.h"
#include "game/theme/Screens.h"
#include "game/topbar/ShopUI.h"
#include "platform/java/ScriptedAnswers.h"
#include "render/ui/UIPlace.h"
#include "support/GameSteps.h"

#include <gtest/gtest.h>

namespace {

class TopBar : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(GameSteps::ReachMainMenu(player));
        player.Wait(1); // the count has settled on the record
        top = UI::pTop;
    }
    int Coins() const { return GetState().GetUserData().coins; }
    void Pay(int amount) {
        ChangeUser([&](UserData& user) { user.coins += amount; });
    }
    static bool Gold(unsigned argb) { return (argb & 0xff) == 0 && ((argb >> 16) & 0xff) > ((argb >> 8) & 0xff); }
    static bool Purple(unsigned argb) { return (argb & 0xff) > ((argb >> 8) & 0xff); }

    Player player;
    TopUI* top = nullptr;
};

TEST_F(TopBar, CoinsInFlightCountOnlyOnceTheyLandThenTheCountRollsUpInGold) {
    const int before = Coins();
    ASSERT_EQ(top->GetShownValue(), before);
    Pay(100);
    top->AddCoins({0, 200, 0}, 100, 1, 0);
    player.Wait(0.5);
    EXPECT_EQ(top->CoinsInFlight(), 100);
    EXPECT_EQ(top->GetShownValue(), before);
    ASSERT_TRUE(player.WaitUntil([&] { return top->CoinsInFlight() == 0; }, 1.5));
    player.Wait(0.05);
    EXPECT_GT(top->GetShownValue(), before);
    EXPECT_TRUE(Gold(top->GetBoxColor())) << std::hex << top->GetBoxColor();
    ASSERT_TRUE(player.WaitUntil([&] { return top->GetShownValue() == before + 100; }, 2));
    player.Wait(0.05);
    EXPECT_EQ(top->GetBoxColor(), 0xff000000u);
}

TEST_F(TopBar, SpendingRollsTheCountDownInPurple) {
    const int before = Coins();
    Pay(-50);
    player.Wait(0.05);
    EXPECT_LT(top->GetShownValue(), before);
    EXPECT_TRUE(Purple(top->GetBoxColor())) << std::hex << top->GetBoxColor();
    ASSERT_TRUE(player.WaitUntil([&] { return top->GetShownValue() == before - 50; }, 2));
}

// Coin tiles: several origins carry the amount between them, so the count never dips under the old balance and
// ends on the record.
TEST_F(TopBar, CoinsFromSeveralPlacesCarryTheAmountOnce) {
    const int before = Coins();
    Pay(15);
    QEL::Array<Vec3> tiles;
    for (float x : {-100.0f, 0.0f, 100.0f})
        tiles.Push({x, -200, 0});
    top->AddCoins(tiles, 15, 5, 0, 0.1f);
    player.Wait(0.1);
    EXPECT_EQ(top->CoinsInFlight(), 15);
    float lowest = top->GetShownValue();
    ASSERT_TRUE(player.WaitUntil(
        [&] {
            lowest = std::min(lowest, top->GetShownValue());
            return top->GetShownValue() == before + 15;
        },
        4));
    EXPECT_EQ(lowest, before);
}

TEST_F(TopBar, MoreCoinsThanThePoolStillEndOnTheBalance) {
    const int before = Coins();
    Pay(40);
    top->AddCoins({0, 0, 0}, 20, 12, 0);
    top->AddCoins({0, 100, 0}, 20, 12, 0); // only four coins are free; the rest of the request is dropped
    EXPECT_LE(top->CoinsInFlight(), 40);
    ASSERT_TRUE(player.WaitUntil([&] { return top->GetShownValue() == before + 40; }, 5));
}

TEST_F(TopBar, APressNearTheCoinBoxOpensTheShop) {
    const QEL::TRect<float> box = WorldRect(top->CoinBox());
    const float y = box.y + box.height / 2;
    player.Tap({box.x - 30, y, 0}); // too far left
    EXPECT_FALSE(UI::pShop->IsOpen());
    player.Tap({box.x - 15, y, 0}); // within the box's reach
    EXPECT_TRUE(UI::pShop->IsOpen());
}

TEST_F(TopBar, SlidesAwayAtOnceOrSmoothly) {
    top->ShowUI(false, true);
    EXPECT_EQ(top->GetSlide(), -TopUI::kHeight);
    top->ShowUI(true, false);
    player.Wait(1.0 / 60);
    EXPECT_GT(top->GetSlide(), -TopUI::kHeight);
    EXPECT_LT(top->GetSlide(), -TopUI::kHeight / 2);
    player.Wait(1);
    EXPECT_NEAR(top->GetSlide(), 0, 0.1);
}

TEST_F(TopBar, EachMidnightMarksThePrizeAndCountsTheDaysInARow) {
    struct Case {
        uint32_t midnightAgo;
        int daysBefore;
        int daysAfter;
    };
    for (Case c : {Case{10, 3, 4}, Case{2 * 86400, 3, 1}}) {
        const auto now = static_cast<uint32_t>(player.Host().Clock());
        ChangeUser([&](UserData& user) {
            user.nextMidnight = now - c.midnightAgo;
            user.flagsA &= ~uint32_t{kDailyPrizeDue};
        });
        StatData stats = GetState().GetStatData();
        stats.consecutiveDays = c.daysBefore;
        GetState().SetStatData(stats);
        player.Wait(0.1);
        const UserData& user = GetState().GetUserData();
        EXPECT_TRUE(user.flagsA & kDailyPrizeDue);
        EXPECT_EQ(GetState().GetStatData().consecutiveDays, c.daysAfter);
        EXPECT_GT(user.nextMidnight, now);
        EXPECT_LE(user.nextMidnight, now + 86400);
    }
}

// Once a second the bar looks after the banner by what the phone says of it: one is fetched when there is none, a
// ready one is shown, and one that is being fetched or shown is left alone, so a slow fetch is never asked again.
TEST_F(TopBar, TheBannerIsLookedAfterOnceASecond) {
    struct Case {
        int state;
        bool fetched;
        bool shown;
    };
    constexpr double kWatched = 3.5; // seconds: three or four checks, by where the bar's timer stood
    Java::ScriptedAnswers& java = player.Host().Java();
    for (Case c : {Case{tovAds::None, true, false}, Case{tovAds::Fetching, false, false},
                   Case{tovAds::Ready, false, true}, Case{tovAds::Showing, false, false}}) {
        SCOPED_TRACE(c.state);
        java.Reply("GetAdState", Java::Answer{true, false, c.state, {}});
        player.Wait(1);
        java.ClearCalls();
        player.Wait(kWatched);
        EXPECT_NEAR(double(java.CallsOf("FetchAd").size()), c.fetched ? kWatched : 0, 0.5);
        EXPECT_NEAR(double(java.CallsOf("ShowBanner").size()), c.shown ? kWatched : 0, 0.5);
    }
}

TEST_F(TopBar, AForbiddenBannerIsHiddenWithinASecond) {
    player.Host().Java().ClearCalls();
    top->ShowBanner(false);
    player.Wait(1.0 / 60);
    EXPECT_EQ(player.Host().Java().CallsOf("HideBanner").size(), 1u);
}

} // namespace
