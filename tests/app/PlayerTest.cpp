/*
 * Drives a scripted Player against a scene that records touch slot 0 on each input pass. The
 * fixture installs that scene before the test body builds its Player and removes it afterwards.
 * One test checks how points of the UI camera turn into touch pixels, the other that a restart
 * carries the saved data and the clock over.
 */
#include "support/Player.h"

#include "app/SceneDirector.h"
#include "core/input/InputDevice.h"
#include "core/scene/SceneGlobals.h"
#include "game/save/SaveFiles.h"
#include "game/save/SaveState.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Lives outside the scene because the scene belongs to the game. It outlasts each test, so a test
// clears it before reading indexes.
std::vector<TouchDevice::Slot> g_presses;

class TouchScene : public IScene {
public:
    void SceneEnter() override {}
    void SceneExit() override {}
    void SceneFrame(double) override {}
    void SceneRender() override {}
    void SceneInput() override {
        const auto* touch = static_cast<const TouchDevice*>(DEVICE::pTouch);
        g_presses.push_back(touch->GetTouch(0));
    }
};

std::unique_ptr<IScene> MakeTouchScene() {
    return std::make_unique<TouchScene>();
}

class PlayerTest : public testing::Test {
protected:
    void SetUp() override { SceneDirector::UseSceneMaker(MakeTouchScene); }
    void TearDown() override { SceneDirector::UseSceneMaker(nullptr); }
};

TEST_F(PlayerTest, TouchesWhereTheUICameraShowsAPoint) {
    Player player; // 288 x 512: the UI camera shows 1024 units from top to bottom, centred on (0, 0)
    g_presses.clear();
    // Two units make one pixel here (1024 / 512), and y counts from the bottom. So (0, 0) becomes
    // (144, 256), and (-288, -512) becomes 144 - 144 = 0 and 256 - 256 = 0.
    player.Tap({0, 0, 0});
    player.Swipe({{-288, -512, 0}, {-288, 0, 0}});
    // The tap gives entries 0 and 1, and the swipe's press is entry 2. The number of moves after
    // it is left open, so its release is read from the back.
    ASSERT_GE(g_presses.size(), 4u);
    EXPECT_EQ(g_presses[0].x, 144);
    EXPECT_EQ(g_presses[0].y, 256);
    EXPECT_EQ(g_presses[0].state, TouchDevice::kDown);
    EXPECT_EQ(g_presses[1].state, TouchDevice::kUp);
    EXPECT_EQ(g_presses[2].x, 0);
    EXPECT_EQ(g_presses[2].y, 0);
    EXPECT_EQ(g_presses.back().x, 0);
    EXPECT_EQ(g_presses.back().y, 256);
    EXPECT_EQ(g_presses.back().state, TouchDevice::kUp);
}

TEST_F(PlayerTest, ARestartKeepsTheSavesAndTheClock) {
    Player player;
    UserData user = GetState().GetUserData();
    user.coins = 4321;
    GetState().SetUserData(user);
    player.Wait(2);
    const uint64_t clock = player.Host().Clock();
    EXPECT_GE(clock, TestHost::Settings{}.epoch + 1);
    player.Restart(); // saves on the way out, loads on the way in
    EXPECT_EQ(player.Host().Clock(), clock);
    // what the new game holds came from the file: forget it and read the file again
    GetState().SetUserData(UserData());
    LoadGameData();
    EXPECT_EQ(GetState().GetUserData().coins, 4321u);
}

} // namespace
