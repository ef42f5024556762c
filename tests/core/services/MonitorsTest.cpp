/*
 * Checks when a score is sent, repeated, given up on or confirmed, and how the Facebook and cloud
 * monitors change status. The Score fixture puts Record in place of the real sender, and time
 * passes only through Update, so a minute of waiting costs nothing. The other monitors are fed
 * answers by hand and asked for their status after each.
 */
#include "core/services/Monitors.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

std::vector<int> g_sent;
// A plain function cannot reach the fixture, so the list it fills is global and SetUp clears it.
void Record(wchar_t const*, int score) {
    g_sent.push_back(score);
}

struct Score : ::testing::Test {
    void SetUp() override {
        g_sent.clear();
        monitor.SetSender(Record);
        monitor.Initialize(L"best");
    }
    // Steps of 1/120 s, as the game takes them.
    void Run(float seconds) {
        // Whole steps only: 4.9 s makes 588 of them.
        for (int i = 0; i < static_cast<int>(seconds * 120); ++i)
            monitor.Update(1.0f / 120);
    }
    ScoreMonitor monitor;
};

} // namespace

TEST_F(Score, NothingIsReportedUntilTheScoreRises) {
    monitor.SetScore(0);
    Run(30);
    EXPECT_TRUE(g_sent.empty());
}

TEST_F(Score, AnUnansweredReportIsSentFourTimesFiveSecondsApart) {
    monitor.SetScore(10);
    // The first report needs no waiting; an update of zero seconds sends it.
    monitor.Update(0);
    EXPECT_EQ(g_sent, std::vector<int>{10});
    Run(4.9f);
    EXPECT_EQ(g_sent.size(), 1u);
    // Sent at 0, 5, 10 and 15 s, then given up, however long the wait.
    Run(60);
    EXPECT_EQ(g_sent, (std::vector<int>{10, 10, 10, 10}));
}

TEST_F(Score, AConfirmationCountsForTheScoreThatWasSent) {
    monitor.SetScore(10);
    monitor.Update(0);
    // A confirmation for another name leaves this report pending.
    monitor.ScoreReported(L"other", true);
    EXPECT_TRUE(monitor.IsPending());
    monitor.SetScore(25); // a better score comes while the report is out
    monitor.ScoreReported(L"best", true);
    EXPECT_FALSE(monitor.IsPending());
    // The confirmation credits 10, the score that went out, not the current 25. As 25 is above
    // that, the next update sends it.
    EXPECT_EQ(monitor.GetReported(), 10);
    monitor.Update(0);
    EXPECT_EQ(g_sent, (std::vector<int>{10, 25}));
}

TEST_F(Score, AHigherScoreReplacesAReportThatWasGivenUpOn) {
    monitor.SetScore(10);
    monitor.Update(0);
    // 25 s is past the fourth and last attempt, so nothing is being repeated when 12 arrives.
    Run(25);
    monitor.SetScore(12);
    Run(4);
    EXPECT_EQ(g_sent, (std::vector<int>{10, 10, 10, 10, 12}));
    // 4 s plus 2 s passes the five-second mark once, hence one repeat.
    Run(2); // and the new report is kept up in its turn
    EXPECT_EQ(g_sent, (std::vector<int>{10, 10, 10, 10, 12, 12}));
}

TEST(FacebookStatus, ResetForgetsOnlyAnswers) {
    FacebookMonitor fb;
    fb.OnBasicInfoReady();
    EXPECT_EQ(fb.GetBasicInfoStatus(), FacebookMonitor::Ready);
    // The basic info arriving is what sets the friend list to Pending.
    EXPECT_EQ(fb.GetFriendListStatus(), FacebookMonitor::Pending);
    // Resetting leaves a Pending status alone, since its answer is still to come; only Ready goes
    // back to None. Logging out, below, clears Pending as well.
    fb.ResetFriendListStatus();
    EXPECT_EQ(fb.GetFriendListStatus(), FacebookMonitor::Pending);
    fb.ResetBasicInfoStatus();
    EXPECT_EQ(fb.GetBasicInfoStatus(), FacebookMonitor::None);
    fb.OnScoreReady();
    fb.OnUserLogOut();
    EXPECT_FALSE(fb.IsScoreReady());
    EXPECT_EQ(fb.GetFriendListStatus(), FacebookMonitor::None);
}

TEST(CloudStatus, QueriesAndSavesEndDoneOrWithAnError) {
    CloudMonitor cloud;
    CloudObject object;
    object.Set(L"coins", L"10");
    object.Set(L"level", L"3");
    // Setting a name again replaces its value, so the object ends with two entries and "coins" is
    // 12.
    object.Set(L"coins", L"12");
    object.SetObjectId(L"abc");
    QEL::Array<CloudObject> found;
    found.Push(object);
    cloud.QueryStarted(1);
    EXPECT_EQ(cloud.GetQueryStatus(), CloudMonitor::Started);
    cloud.QueryReturned(1, found, L"");
    EXPECT_EQ(cloud.GetQueryStatus(), CloudMonitor::Done);
    const CloudObject copy = cloud.GetQueryObject(0);
    EXPECT_EQ(copy.Count(), 2);
    EXPECT_STREQ(copy.Get(L"coins"), L"12");
    EXPECT_EQ(copy.Get(L"missing"), nullptr);
    // The object handed out carries the values but not the object id set above.
    EXPECT_TRUE(copy.GetObjectId().IsEmpty());
    // The error text decides the outcome: empty means Done, anything else DoneWithError.
    cloud.QueryReturned(2, found, L"offline");
    EXPECT_EQ(cloud.GetQueryStatus(), CloudMonitor::DoneWithError);
    cloud.ClearQuery();
    EXPECT_EQ(cloud.GetQueryObjectCount(), 0);
    cloud.SaveReturned(3, L"");
    EXPECT_EQ(cloud.GetSaveStatus(), CloudMonitor::Done);
    cloud.SaveReturned(3, L"full");
    EXPECT_EQ(cloud.GetSaveStatus(), CloudMonitor::DoneWithError);
    EXPECT_EQ(cloud.GetSaveError(), L"full");
}
