#include "app/AppEntry.h"
#include "app/RootScene.h"
#include "app/SceneDirector.h"
#include "core/input/InputDevice.h"
#include "core/scene/SceneGlobals.h"
#include "core/system/FrameTime.h"
#include "platform/assets/Files.h"
#include "platform/engine/Application.h"
#include "platform/engine/Director.h"
#include "support/TestHost.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// What the game scene saw: each call, and for input the touch, keyboard and mouse devices at that moment.
struct Seen {
    std::string call;
    double dt = 0;
    TouchDevice::Slot touch[TouchDevice::kSlots]{};
    TouchDevice::Slot savedTouch[TouchDevice::kSlots]{};
    int32_t mouse[3]{}, buttons[3]{};
};
std::vector<Seen> g_seen;

class RecordingScene : public IScene {
public:
    void SceneEnter() override { g_seen.push_back({"enter"}); }
    void SceneExit() override { g_seen.push_back({"exit"}); }
    void SceneFrame(double dt) override { g_seen.push_back({"frame", dt}); }
    void SceneRender() override { g_seen.push_back({"render"}); }
    void SceneInput() override {
        Seen s{"input"};
        const auto* touch = static_cast<const TouchDevice*>(DEVICE::pTouch);
        for (int i = 0; i < TouchDevice::kSlots; ++i) {
            s.touch[i] = touch->GetTouch(i);
            s.savedTouch[i] = touch->GetSavedTouch(i);
        }
        for (unsigned char i = 0; i < 3; ++i) {
            s.mouse[i] = DEVICE::pMouse->GetAxis(i);
            s.buttons[i] = DEVICE::pMouse->GetButton(i);
        }
        g_seen.push_back(s);
    }
};

std::unique_ptr<IScene> MakeRecordingScene() {
    return std::make_unique<RecordingScene>();
}

class StartUp : public testing::Test {
protected:
    void SetUp() override {
        g_seen.clear();
        SceneDirector::UseSceneMaker(MakeRecordingScene);
        host = std::make_unique<TestHost>();
    }
    void TearDown() override {
        host.reset();
        SceneDirector::UseSceneMaker(nullptr);
    }
    std::vector<Seen> Inputs() const {
        std::vector<Seen> inputs;
        std::copy_if(g_seen.begin(), g_seen.end(), std::back_inserter(inputs),
                     [](const Seen& s) { return s.call == "input"; });
        return inputs;
    }
    std::unique_ptr<TestHost> host;
};

std::vector<std::string> Calls() {
    std::vector<std::string> calls;
    for (const Seen& s : g_seen)
        calls.push_back(s.call);
    return calls;
}

TEST_F(StartUp, LaunchSetsUpTheEngineAndEntersTheSceneOnce) {
    Engine::Director& engine = Engine::Director::Get();
    EXPECT_DOUBLE_EQ(engine.AnimationInterval(), 1.0 / 60);
    EXPECT_FALSE(engine.DisplayStats());
    const auto& paths = Engine::Files::Get().SearchPaths();
    EXPECT_EQ(paths, (std::vector<std::string>{"cube/", "shaders/"}));
    // the design area became the frame itself, stretched to fit, so view pixels are frame pixels
    EXPECT_EQ(engine.View()->DesignSize(), (Engine::Size{288, 512}));
    EXPECT_EQ(engine.View()->Policy(), Engine::ResolutionPolicy::ExactFit);
    EXPECT_EQ(Engine::Application::Instance()->GLContextAttributes(), (Engine::ContextAttributes{8, 8, 8, 8, 24, 8}));
    for (const char* name : {"keyboard", "typing", "mouse", "touch"})
        EXPECT_NE(InputDevicePool::GetInstance()->GetDevice(name), nullptr) << name;
    EXPECT_EQ(DEVICE::pTouch, InputDevicePool::GetInstance()->GetDevice("touch"));

    // the director enters the scene and runs a first zero frame; the scene host runs a second one
    EXPECT_EQ(Calls(), (std::vector<std::string>{"enter", "frame", "frame"}));
    g_seen.clear();
    host->Frame(0.02);
    host->Frame(0.3); // a stall
    ASSERT_EQ(Calls(), (std::vector<std::string>{"frame", "render", "frame", "render"}));
    EXPECT_DOUBLE_EQ(g_seen[0].dt, 0.02f); // the engine keeps frame times as float
    EXPECT_DOUBLE_EQ(g_seen[2].dt, 0.0);
}

TEST_F(StartUp, BackgroundStopsTheFramesUntilTheForeground) {
    host->Background();
    EXPECT_TRUE(IsGamePaused());
    g_seen.clear();
    EXPECT_FALSE(host->Frame());
    EXPECT_TRUE(g_seen.empty());
    host->Foreground();
    EXPECT_FALSE(IsGamePaused());
    EXPECT_TRUE(host->Frame());
    EXPECT_EQ(Calls(), (std::vector<std::string>{"frame", "render"}));
}

TEST_F(StartUp, ANewTouchIsAPressWithoutMovementAndEndsAsARelease) {
    host->TouchDown(7, 100.9f, 200.2f);
    host->TouchUp(7); // within the same frame
    const auto inputs = Inputs();
    ASSERT_EQ(inputs.size(), 2u);
    EXPECT_EQ(inputs[0].savedTouch[0].state, TouchDevice::kUp);
    EXPECT_EQ(inputs[0].touch[0].state, TouchDevice::kDown);
    EXPECT_EQ(inputs[0].savedTouch[0].x, 100); // the saved state is already at the touch's place
    EXPECT_EQ(inputs[0].touch[0].x, 100);
    EXPECT_EQ(inputs[0].touch[0].y, 200);
    EXPECT_EQ(inputs[1].savedTouch[0].state, TouchDevice::kDown);
    EXPECT_EQ(inputs[1].touch[0].state, TouchDevice::kUp);
}

TEST_F(StartUp, FingersKeepTheirSlotsAndTheSixthIsIgnored) {
    for (int finger = 0; finger < 6; ++finger)
        host->TouchDown(finger, 10.0f * finger, 5);
    auto inputs = Inputs();
    ASSERT_EQ(inputs.size(), 6u);
    for (int slot = 0; slot < 5; ++slot) {
        EXPECT_EQ(inputs.back().touch[slot].state, TouchDevice::kDown) << slot;
        EXPECT_EQ(inputs.back().touch[slot].x, 10 * slot) << slot;
    }
    EXPECT_EQ(inputs[5].touch[0].x, inputs[4].touch[0].x); // the sixth finger changed nothing

    host->TouchUp(2);
    host->TouchDown(9, 77, 5); // takes the freed entry: slot 2
    host->TouchMove(9, 78, 6);
    inputs = Inputs();
    EXPECT_EQ(inputs.back().touch[2].x, 78);
    EXPECT_EQ(inputs.back().touch[2].y, 6);
    EXPECT_EQ(inputs.back().touch[2].state, TouchDevice::kDown);

    host->TouchCancel(9); // keeps the last place, lifts the finger
    inputs = Inputs();
    EXPECT_EQ(inputs.back().touch[2].x, 78);
    EXPECT_EQ(inputs.back().touch[2].state, TouchDevice::kUp);
}

TEST_F(StartUp, KeysAndTheMouseReachTheirDevices) {
    host->Key(0x1ff, true); // only the low byte counts: key 255, which the keyboard never reports
    host->Key(0x100, true); // key 0
    auto* keyboard = static_cast<KeyboardDevice*>(DEVICE::pKeyboard);
    EXPECT_EQ(keyboard->GetButton(0), 1);
    EXPECT_EQ(keyboard->GetButtonCount(), 255);
    host->Key(0x100, false);
    EXPECT_EQ(keyboard->GetButton(0), 0);

    host->Mouse(Engine::MouseEventKind::Down, 0, 10.7f, 20.2f);
    auto inputs = Inputs();
    EXPECT_EQ(inputs.back().buttons[0], 1);
    EXPECT_EQ(inputs.back().mouse[0], 10);
    EXPECT_EQ(inputs.back().mouse[1], 491);             // GL coordinates: 512 - 20.2, origin at the bottom
    host->Mouse(Engine::MouseEventKind::Down, 5, 1, 1); // no such button: only the position moves
    host->Mouse(Engine::MouseEventKind::Scroll, 0, 0, 0, 3.9f);
    host->Mouse(Engine::MouseEventKind::Scroll, 0, 0, 0, 2);
    host->Mouse(Engine::MouseEventKind::Up, 0, 1, 1);
    inputs = Inputs();
    ASSERT_EQ(inputs.size(), 8u); // three keys, five mouse events
    EXPECT_EQ(inputs[4].mouse[0], 1);
    EXPECT_EQ(inputs[4].buttons[0], 1);
    EXPECT_EQ(inputs[5].mouse[2], 3); // the amount of each event, not a sum
    EXPECT_EQ(inputs[6].mouse[2], 2);
    EXPECT_EQ(inputs.back().buttons[0], 0);
}

TEST(EntryPoint, ASecondCallReplacesTheApplication) {
    quillory_app_init();
    quillory_app_init(); // the first application and its devices go first
    EXPECT_NE(Engine::Application::Instance(), nullptr);
    EXPECT_NE(InputDevicePool::GetInstance()->GetDevice("touch"), nullptr);
    quillory_app_exit();
    EXPECT_EQ(Engine::Application::Instance(), nullptr);
    EXPECT_EQ(InputDevicePool::GetInstance()->GetDevice("touch"), nullptr);
}

} // namespace
