#include "Gallery.h"

#include "game/dialogs/LoadUI.h"
#include "game/theme/Screens.h"
#include "render/ui/UIElement.h"
#include "render/ui/UIPlace.h"
#include "shell/menus/MainMenu.h"

#include <algorithm>
#include <stdexcept>

namespace Gallery {

namespace {

std::vector<Shot>& List() {
    static std::vector<Shot> shots;
    return shots;
}

constexpr double kLoadSeconds = 5;

} // namespace

bool Register(std::string name, Stage stage, double settle) {
    List().push_back({std::move(name), std::move(stage), settle});
    return true;
}

std::vector<Shot> const& Shots() {
    std::sort(List().begin(), List().end(), [](Shot const& a, Shot const& b) { return a.name < b.name; });
    return List();
}

void ToMainMenu(Player& player) {
    if (!player.WaitUntil([] { return UI::pLoad && UI::pLoad->GetState() == LoadUI::Done; }, kLoadSeconds))
        throw std::runtime_error("the loading screen did not finish");
    player.Wait(0.5);
}

void ToPuzzle(Player& player) {
    ToMainMenu(player);
    player.Tap(CentreOf(static_cast<MainMenu*>(UI::pMainMenu)->GetMenuButton(0)));
    if (!player.WaitUntil([] { return UI::pGame && UI::pGame->IsOpen(); }, kLoadSeconds))
        throw std::runtime_error("the puzzle screen did not open");
}

Vec3 CentreOf(UIElement const& element) {
    const QEL::TRect<float> rect = WorldRect(element.GetLayout());
    return {rect.x + rect.width / 2, rect.y + rect.height / 2, 0};
}

} // namespace Gallery
