// The challenge's widgets on their own: the score meter, the round introduction and the progress box.
#include "game/data/ChallengeRules.h"
#include "shell/ScreenFixture.h"
#include "shell/challenge/ChallengeBoard.h"
#include "shell/challenge/ChallengeProgress.h"
#include "shell/challenge/RoundParts.h"

#include <string>

namespace {

using ChallengeWidgets = ScreenFixture;

TEST_F(ChallengeWidgets, TheMeterCountsUpAndNeverPastItsTarget) {
    ChallengeStars stars;
    stars.Initialize(95);
    stars.Open(&Root());
    QEL::Array<Vec3> cards;
    cards.Push({-30, 0, 0});
    cards.Push({30, 0, 0});
    stars.AddStars(cards, ChallengeRules::Points(2), 48, 0);
    EXPECT_EQ(stars.GetFlying(), 2); // a word of ten points still sends two stars
    int shown = 0;
    // 240 steps of 1/120 second make two seconds, enough for both stars to land. The shown count
    // may pause between steps but must not drop.
    for (int i = 0; i < 240; ++i) {
        stars.Simulate(1.0f / 120);
        EXPECT_GE(stars.GetShown(), shown);
        shown = stars.GetShown();
    }
    EXPECT_EQ(shown, 10);
    EXPECT_EQ(stars.GetFlying(), 0);
    // 10 + 150 would pass the target of 95, so this checks the cap. Here one star flies for each
    // ten points.
    stars.AddStars(cards, 150, 48, 0);
    EXPECT_EQ(stars.GetFlying(), 15);
    for (int i = 0; i < 360; ++i)
        stars.Simulate(1.0f / 120);
    EXPECT_EQ(std::wstring(stars.GetCountText().Str()), L"95/95");
}

TEST_F(ChallengeWidgets, TheIntroductionShowsARowForEachLength) {
    RoundIntro intro;
    intro.Initialize(L"Spell words using 4 to 7 letters", {0, 0, 0}, 4, 7);
    ASSERT_EQ(intro.GetRowCount(), 4);
    // One row for each length from 4 to 7, with the same values that ChallengeRules::Points gives:
    // 25 more for each letter.
    wchar_t const* const points[] = {L"x 50", L"x 75", L"x 100", L"x 125"};
    for (int row = 0; row < 4; ++row)
        EXPECT_EQ(std::wstring(intro.GetPointsText(row).Str()), points[row]);
    intro.Open(&Root());
    Settle(0.3);
    // Exit only begins the leaving state; the widget stays open until that has run its course.
    intro.Exit();
    EXPECT_EQ(intro.GetScreenState(), RoundIntro::kLeaving);
    Settle(0.3);
    EXPECT_FALSE(intro.IsOpen());
}

TEST_F(ChallengeWidgets, OddRoundsEarnACrown) {
    struct Case {
        // An even number of lit pips makes the next one odd, and its crown frame is half the lit
        // count: with 4 lit, the fifth pip shows crown 2.
        int lit, crownFrame; // pips lit before, the crown the next pip shows (-1 none)
    } const cases[] = {{0, 0}, {1, -1}, {2, 1}, {3, -1}, {4, 2}};
    for (Case const& c : cases) {
        ChallengeProgress progress;
        progress.Initialize();
        progress.Open(&Root());
        progress.SetPipCount(c.lit);
        progress.AddPipEffect();
        EXPECT_EQ(progress.GetState(), ChallengeProgress::kPipPending);
        // The wait is long enough for the pip to be counted, yet short enough to catch the crown
        // while it shows. The later 2.1 seconds let the crown finish.
        Settle(0.8);
        EXPECT_EQ(progress.GetPipCount(), c.lit + 1);
        if (c.crownFrame >= 0) {
            EXPECT_EQ(progress.GetState(), ChallengeProgress::kCrownShowing) << c.lit;
            EXPECT_EQ(progress.GetCrownFrame(), c.crownFrame);
        } else {
            EXPECT_EQ(progress.GetState(), ChallengeProgress::kIdle) << c.lit;
        }
        Settle(2.1);
        EXPECT_EQ(progress.GetState(), ChallengeProgress::kIdle);
        progress.Close();
    }
}

} // namespace
