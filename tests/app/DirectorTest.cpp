/*
 * Checks which frame times the director hands to its scene, how it pauses and resumes, and how the
 * game's static entry points reach it through gDirector. FrameScene records each frame time in
 * g_frames, a global because the factory takes no arguments and hands the scene over. The pause
 * flag and gDirector are shared too, so tests set them before relying on them.
 */
#include "app/QELGame.h"
#include "app/SceneDirector.h"
#include "core/input/InputDevice.h"
#include "core/system/FrameTime.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

std::vector<double> g_frames;

class FrameScene : public IScene {
public:
    void SceneEnter() override {}
    void SceneExit() override {}
    void SceneInput() override {}
    void SceneFrame(double dt) override { g_frames.push_back(dt); }
    void SceneRender() override {}
};

std::unique_ptr<IScene> MakeFrameScene() {
    return std::make_unique<FrameScene>();
}

class Director : public testing::Test {
protected:
    void SetUp() override {
        director.SceneEnter();
        // Cleared after SceneEnter, so a frame passed while entering would not count.
        g_frames.clear();
        PauseGame(false);
    }
    SceneDirector director{MakeFrameScene};
};

TEST_F(Director, PassesLongFramesAsZero) {
    for (double dt : {0.0, 0.016, 0.25, 0.2500001, 0.3, 5.0})
        director.SceneFrame(dt);
    // The limit itself still passes: 0.25 stays, 0.2500001 becomes 0.0.
    EXPECT_EQ(g_frames, (std::vector<double>{0.0, 0.016, 0.25, 0.0, 0.0, 0.0}));
}

TEST_F(Director, DisablePausesOnceWithOneStillFrame) {
    director.Enable(); // running already: nothing changes
    EXPECT_FALSE(IsGamePaused());
    director.Disable();
    director.Disable();
    EXPECT_TRUE(IsGamePaused());
    // One entry, not two: the second Disable passes no further frame.
    EXPECT_EQ(g_frames, std::vector<double>{0.0});
    director.Enable();
    EXPECT_FALSE(IsGamePaused());
}

TEST(DirectorWithoutScene, DoesNothingUntilEntered) {
    SceneDirector director;
    director.SceneFrame(0.1);
    director.SceneInput();
    director.SceneRender();
    EXPECT_EQ(director.Scene(), nullptr);
}

} // namespace

namespace {

TEST(QELGame, ReachesTheDirectorOnlyOnceItExists) {
    PauseGame(false);
    gDirector = nullptr;
    QELGame::Disable(); // no director yet: nothing happens
    EXPECT_FALSE(IsGamePaused());
    SceneDirector director(MakeFrameScene);
    director.SceneEnter();
    g_frames.clear();
    gDirector = &director;
    QELGame::Disable();
    EXPECT_TRUE(IsGamePaused());
    EXPECT_EQ(g_frames, std::vector<double>{0.0});
    QELGame::Enable();
    EXPECT_FALSE(IsGamePaused());
    // The director is a local, so the global must not keep pointing at it.
    gDirector = nullptr;
}

} // namespace
