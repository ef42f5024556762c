#include "support/GameSteps.h"

#include "game/dialogs/LoadUI.h"
#include "game/theme/Screens.h"
#include "render/ui/UIPlace.h"

namespace GameSteps {

namespace {
constexpr double kLoadSeconds = 3;
} // namespace

bool ReachMainMenu(Player& player) {
    return player.WaitUntil(
        [] { return UI::pLoad && UI::pLoad->GetState() == LoadUI::Done && UI::pMainMenu->IsOpen(); }, kLoadSeconds);
}

Vec3 CentreOf(Layout const& layout) {
    const QEL::TRect<float> rect = WorldRect(layout);
    return {rect.x + rect.width / 2, rect.y + rect.height / 2, 0};
}

std::vector<std::string> Events(Player& player) {
    std::vector<std::string> names;
    for (auto const& call : player.Host().Java().CallsOf("Analytics_LogEvent"))
        names.push_back(call.args[0].text);
    return names;
}

} // namespace GameSteps
