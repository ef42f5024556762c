#include "core/scene/SceneGlobals.h"
#include "core/system/FrameTime.h"
#include "game/save/SaveState.h"
#include "support/TestHost.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

// The game's opening starts the record's clock at launch; these tests stand in for it.
void StartClock(const TestHost& host) {
    UserData user = GetState().GetUserData();
    user.lastSeenTime = static_cast<uint32_t>(host.Clock());
    GetState().SetUserData(user);
}

TEST(Lifecycle, TheBackgroundSavesAndCountsOnlyTheTimeInFront) {
    TestHost host;
    StartClock(host);
    const uint32_t runTime = GetState().GetUserData().runTime;
    host.AdvanceClock(50);
    host.Background();
    EXPECT_TRUE(std::filesystem::exists(host.DataDir() + "/user.save"));
    EXPECT_FALSE(host.Java().CallsOf("SavePersistentData").empty()); // and the phone's copy of the record
    EXPECT_EQ(GetState().GetUserData().runTime, runTime + 50);
    EXPECT_EQ(SessionStats::suspendCount, 1u);
    EXPECT_TRUE(IsGamePaused());

    host.AdvanceClock(300); // away: not play time
    host.Foreground();
    EXPECT_FALSE(IsGamePaused());
    EXPECT_EQ(GetState().GetUserData().lastSeenTime, host.Clock());
    host.AdvanceClock(10);
    host.Background();
    EXPECT_EQ(GetState().GetUserData().runTime, runTime + 60);
}

TEST(Lifecycle, OnlyALongAbsenceResetsTheSuspendCountOfTheAskFlows) {
    TestHost host;
    StartClock(host);
    gCurrSuspendCount = 0;
    host.Background();
    host.AdvanceClock(100);
    host.Foreground();
    EXPECT_EQ(gCurrSuspendCount, 0);

    host.Background();
    host.AdvanceClock(200);
    host.Foreground();
    EXPECT_EQ(gCurrSuspendCount, 2);

    host.Background();
    host.SetClock(host.Clock() - 1000); // the clock went back: no time away at all
    host.Foreground();
    EXPECT_EQ(gCurrSuspendCount, 2);
}

} // namespace
