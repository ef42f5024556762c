/*
 * Gives each test its own running game, waits out the loading screen before the test body starts,
 * and offers the steps, pictures and direct touches that the screen tests are built from.
 */
#include "shell/ScreenFixture.h"

#include "app/GameScene.h"
#include "app/SceneDirector.h"
#include "game/dialogs/LoadUI.h"
#include "game/theme/Screens.h"
#include "render/ui/InputMessage.h"

#include <filesystem>

void ScreenFixture::SetUp() {
    player = std::make_unique<Player>();
    // The pointer is tested first because the wait may ask before the loading screen exists.
    ASSERT_TRUE(player->WaitUntil([] { return UI::pLoad && UI::pLoad->GetState() == LoadUI::Done; }, 30));
    player->Wait(0.5);
}

void ScreenFixture::TearDown() {
    player.reset();
}

UIElement& ScreenFixture::Root() {
    return static_cast<GameScene*>(gDirector->Scene())->Root();
}

void ScreenFixture::Settle(double seconds) {
    player->Wait(seconds);
}

std::string ScreenFixture::Shot(std::string const& name) {
    const std::filesystem::path dir = std::filesystem::current_path() / "shell_screens";
    std::filesystem::create_directories(dir);
    const std::string path = (dir / (name + ".png")).string();
    EXPECT_TRUE(player->Picture(path)) << path;
    return path;
}

int ScreenFixture::PressAndLift(Vec3 const& uiPoint) {
    const Engine::Point at = player->ToView(uiPoint);
    const int x = static_cast<int>(at.x);
    const int y = static_cast<int>(at.y);
    Root().GetInputElement()->ProcessMessageRecursive({InputMessage::TouchPressed, 0, x, y});
    // The input element is looked up again for the lift, since handling the press may have moved
    // the focus.
    return Root().GetInputElement()->ProcessMessageRecursive({InputMessage::TouchReleased, 0, x, y});
}
