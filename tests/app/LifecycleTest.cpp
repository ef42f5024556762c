#include "core/io/AtomicFile.h"
#include "core/io/PackKey.h"
#include "core/resources/ResourceLoader.h"
#include "core/resources/Resources.h"
#include "core/scene/SceneGlobals.h"
#include "core/sound/Sound.h"
#include "core/sound/SoundIds.h"
#include "core/system/FrameTime.h"
#include "game/save/SaveState.h"
#include "support/FaultyCalls.h"
#include "support/GameSteps.h"
#include "support/TempDir.h"
#include "support/TestHost.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace {

// The game's opening starts the record's clock at launch; these tests stand in for it.
void StartClock(const TestHost& host) {
    UserData user = GetState().GetUserData();
    user.lastSeenTime = static_cast<uint32_t>(host.Clock());
    GetState().SetUserData(user);
}

// The names of the analytics events sent so far, with the value of one parameter where they have it.
std::vector<std::string> Events(TestHost& host, const std::string& parameter = "") {
    std::vector<std::string> events;
    for (const auto& call : host.Java().CallsOf("Analytics_LogEvent")) {
        std::string line = call.args[0].text;
        const std::string& text = call.args[1].text;
        const size_t at = parameter.empty() ? std::string::npos : text.find(parameter + "\t");
        if (at != std::string::npos) {
            const size_t from = at + parameter.size() + 1;
            line += ' ';
            line += text.substr(from, text.find('\t', from) - from);
        }
        events.push_back(line);
    }
    return events;
}

// The parameter names of the first analytics event sent so far.
std::vector<std::string> FirstEventsParameters(TestHost& host) {
    std::vector<std::string> names;
    const auto calls = host.Java().CallsOf("Analytics_LogEvent");
    if (calls.empty())
        return names;
    const std::string& text = calls.front().args[1].text;
    bool isName = true;
    for (size_t at = 0, tab; (tab = text.find('\t', at)) != std::string::npos; at = tab + 1, isName = !isName)
        if (isName)
            names.push_back(text.substr(at, tab - at));
    return names;
}

bool Heard(const TestHost& host, uint32_t eventId) {
    return std::count(host.Sounds().begin(), host.Sounds().end(), eventId) == 1;
}

TEST(Lifecycle, StartsWithThePackKeyTheSoundBanksAndTheLoadingPicture) {
    TestHost host;
    EXPECT_EQ(g_resKey.Count(), kPackKeyLength);
    EXPECT_TRUE(Sound::GetEngine().HasBank(SoundBank::Init));
    EXPECT_TRUE(Sound::GetEngine().HasBank(SoundBank::Main));
    EXPECT_NE(Singleton<Resources>::GetInstance()->Get("bg_loading"), nullptr);
}

TEST(Lifecycle, ADamagedSaveIsReadOnceAtStartAndSaidOnce) {
    TempDir data;
    data.Write("user.save", std::string(300, '\x5a'));
    FaultyCalls counting;
    SetFileCalls(&counting);
    testing::internal::CaptureStderr();
    std::string said;
    {
        TestHost::Settings settings;
        settings.dataDir = data.Path().string();
        TestHost host(settings);
        host.Frames(10);
        said = testing::internal::GetCapturedStderr();
    }
    SetFileCalls(nullptr);
    EXPECT_EQ(counting.reads["user.save"], 1);
    size_t lines = 0;
    for (size_t at = said.find("user.save"); at != std::string::npos; at = said.find("user.save", said.find('\n', at)))
        ++lines;
    EXPECT_EQ(lines, 1u) << said;
    EXPECT_EQ(data.Read("user.save.damaged"), std::string(300, '\x5a'));
}

TEST(Lifecycle, TripsToTheBackgroundAreLoggedAndHeard) {
    TestHost host;
    StartClock(host);
    host.Java().ClearCalls();
    host.ClearSounds();
    host.Background();
    EXPECT_EQ(Events(host), (std::vector<std::string>{"Suspend", "Suspend_First"}));
    EXPECT_EQ(FirstEventsParameters(host),
              (std::vector<std::string>{"Session", "ProgressLevel", "SessionLevelCount", "SessionRunTime", "Tutorial",
                                        "TotalAdCount", "SessionAdCount"}));
    EXPECT_TRUE(Heard(host, Sfx::ToBackground));

    host.Java().ClearCalls();
    host.AdvanceClock(100);
    host.Foreground();
    EXPECT_EQ(Events(host, "AppSuspendTime"), std::vector<std::string>{"Resume 100"});
    EXPECT_TRUE(Heard(host, Sfx::ToForeground));

    host.Java().ClearCalls();
    host.Background(); // the first trip is logged once in a player's life
    host.SetClock(host.Clock() - 1000);
    host.Foreground();
    EXPECT_EQ(Events(host, "AppSuspendTime"), (std::vector<std::string>{"Suspend", "Resume 0"}));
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

// A host that ends the game and starts it again in the same process brings a new GL context: the new game must
// make its pictures in that context rather than draw what the old one left behind.
TEST(Lifecycle, AGameStartedAgainInTheSameProcessDrawsItsPictures) {
    Player player;
    auto look = [&] {
        EXPECT_TRUE(GameSteps::ReachMainMenu(player));
        player.Wait(1);
        return GameSteps::MenuColours(player);
    };
    const std::vector<uint32_t> before = look();
    player.Restart();
    EXPECT_EQ(look(), before);
}

} // namespace
