#include "app/GameScene.h"

#include "app/SceneDirector.h"
#include "core/math/Camera.h"
#include "core/system/FrameTime.h"
#include "game/dialogs/LevelMenuLink.h"
#include "game/save/SaveFiles.h"
#include "game/save/SaveState.h"
#include "game/theme/Screens.h"
#include "platform/java/ScriptedAnswers.h"
#include "render/device/UniformData.h"
#include "support/TestHost.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

namespace {

// Counts the steps it is given and asks for slow motion in the steps the test names.
class Stepper : public UIElement {
public:
    void Simulate(float dt) override {
        steps.push_back(dt);
        if (slowAt == static_cast<int>(steps.size()))
            NextFrameTimeScale(0.5f);
    }
    std::vector<float> steps;
    int slowAt = -1;
};

// The game as launched; the test then drives its scene by hand.
GameScene& LaunchedScene() {
    return *static_cast<GameScene*>(gDirector->Scene());
}

TEST(GameScene, SimulatesWholeStepsAndKeepsTheRest) {
    TestHost host;
    GameScene& scene = LaunchedScene();
    scene.Simulate(-scene.Remainder()); // start on a step
    const float start = scene.SceneTime();
    Stepper stepper;
    stepper.Open(&scene.Root());
    scene.SceneFrame(0.02);
    EXPECT_EQ(stepper.steps.size(), 2u);
    EXPECT_NEAR(scene.Remainder(), 0.02f - 2 * GameScene::kStep, 1e-6f);
    scene.SceneFrame(0.005); // with the rest, still not a whole step
    EXPECT_EQ(stepper.steps.size(), 2u);
    scene.SceneFrame(0.005);
    EXPECT_EQ(stepper.steps.size(), 3u);
    EXPECT_NEAR(scene.SceneTime() - start, 0.03f, 1e-6f);
}

TEST(GameScene, SlowMotionAsksForTheNextStepOnly) {
    TestHost host;
    GameScene& scene = LaunchedScene();
    scene.Simulate(-scene.Remainder());
    Stepper stepper;
    stepper.slowAt = 1;
    stepper.Open(&scene.Root());
    scene.Simulate(3 * GameScene::kStep + 1e-5f);
    ASSERT_EQ(stepper.steps.size(), 3u);
    EXPECT_FLOAT_EQ(stepper.steps[0], GameScene::kStep);
    EXPECT_FLOAT_EQ(stepper.steps[1], GameScene::kStep / 2);
    EXPECT_FLOAT_EQ(stepper.steps[2], GameScene::kStep);
}

TEST(GameScene, DrawsWithTheSceneLightAndTheReflectionOnceItIsMade) {
    TestHost host;
    host.Frame();
    UniformData const& uniforms = LaunchedScene().GetRenderer().uniforms;
    EXPECT_EQ(uniforms.Find("u_cubeMap"), nullptr); // the loading screen has not made it yet
    UniformData::Entry const* fog = uniforms.Find("u_fogHeight");
    ASSERT_NE(fog, nullptr);
    EXPECT_FLOAT_EQ(fog->value[0], 4000 / gViewDepth * 1024);
    host.Frames(60);
    EXPECT_NE(uniforms.Find("u_cubeMap"), nullptr);
}

// The names of the analytics events sent so far, in order.
std::vector<std::string> Events(Java::ScriptedAnswers const& java) {
    std::vector<std::string> names;
    for (auto const& call : java.CallsOf("Analytics_LogEvent"))
        names.push_back(call.args[0].text);
    return names;
}

TEST(MainGame, CountsTheLaunchesOfAPlayer) {
    TestHost::Settings settings;
    TempDir data;
    settings.dataDir = data.Path().string();
    {
        TestHost host(settings);
        const UserData user = GetState().GetUserData();
        EXPECT_EQ(user.launchCount, 1u);
        EXPECT_EQ(user.installTime, settings.epoch);
        EXPECT_EQ(user.lastSeenTime, settings.epoch);
        EXPECT_NE(user.seed, 0u);
        EXPECT_EQ(user.nextAdTime, 120u);
        EXPECT_EQ(user.rateTime, 600u);
        EXPECT_EQ(Events(host.Java()), (std::vector<std::string>{"SessionStart", "SessionStart_First"}));
    }
    settings.epoch += 3600;
    TestHost host(settings);
    const UserData user = GetState().GetUserData();
    EXPECT_EQ(user.launchCount, 2u);
    EXPECT_EQ(user.installTime, settings.epoch - 3600);
    EXPECT_EQ(user.lastSeenTime, settings.epoch);
    EXPECT_EQ(Events(host.Java()), std::vector<std::string>{"SessionStart"});
}

// The game's screens are reached through pointers that outlive it; once it is gone none of them may point at it.
TEST(MainGame, ForgetsItsScreensWhenItGoes) {
    {
        TestHost host;
        ASSERT_NE(UI::pTop, nullptr);
        ASSERT_NE(UI::pLevelMenuSetup, nullptr);
    }
    EXPECT_EQ(UI::pTop, nullptr);
    EXPECT_EQ(UI::pScreenBar, nullptr);
    EXPECT_EQ(UI::pMainMenu, nullptr);
    EXPECT_EQ(UI::pLevelMenuSetup, nullptr);
}

// A record written by the first version of the game: the update is logged, and the daily prize and the run of
// days start afresh.
TEST(MainGame, ARecordOfTheFirstVersionIsUpdated) {
    TempDir data;
    SaveState old;
    UserData user = old.GetUserData();
    user.flagsB |= kWentToRate;
    old.SetUserData(user);
    StatData stats;
    stats.consecutiveDays = 6;
    old.SetStatData(stats);
    QEL::Array<unsigned char> bytes;
    SaveGameState(bytes, old);
    constexpr int kRecordVersionAt = 52; // after the file's first block and the record block's id
    ASSERT_EQ(bytes[kRecordVersionAt], 10);
    bytes[kRecordVersionAt] = 1;
    EncryptData(bytes);
    std::ofstream(data.File(SaveFiles::kUserFile), std::ios::binary)
        .write(reinterpret_cast<char const*>(bytes.Data()), bytes.Count());

    TestHost::Settings settings;
    settings.dataDir = data.Path().string();
    TestHost host(settings);
    const std::vector<std::string> events = Events(host.Java());
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events[0], "GameUpdated");
    EXPECT_EQ(GetState().GetUserData().updateMarker, 0);
    EXPECT_TRUE(GetState().GetUserData().flagsA & kDailyPrizeDue);
    EXPECT_FALSE(GetState().GetUserData().flagsB & kWentToRate);
    EXPECT_EQ(GetState().GetStatData().consecutiveDays, 1);
}

TEST(MainGame, APuzzleSaveAheadOfTheRecordRaisesTheLevelAndSaysSo) {
    TestHost::Settings settings;
    TempDir data;
    settings.dataDir = data.Path().string();
    {
        TestHost host(settings);
        UserData user = GetState().GetUserData();
        user.highestLevel = 12;
        GetState().SetUserData(user);
        SaveGameData();
        PuzzleData level;
        gPuzzleState.SavePuzzle(30, level); // entries for levels 0 to 30
        SavePuzzleData();
    }
    TestHost host(settings);
    const UserData user = GetState().GetUserData();
    EXPECT_EQ(user.highestLevel, 30);
    EXPECT_TRUE(user.flagsA & kSaveRepaired);
}

} // namespace
