#include "support/GameSteps.h"

#include "game/dialogs/LoadUI.h"
#include "game/puzzle/AnagramGame.h"
#include "game/puzzle/LetterGrid.h"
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

bool SpellOnWheel(Player& player, AnagramGame& game, CString<wchar_t> const& word) {
    LetterGrid& grid = game.GetGrid();
    std::vector<bool> used(static_cast<size_t>(grid.GetOrbCount()), false);
    std::vector<Vec3> path;
    for (int i = 0; i < word.Length(); ++i) {
        int slot = 0;
        while (slot < grid.GetOrbCount() && (used[slot] || grid.GetOrb(slot).letter != LetterCode(word[i])))
            ++slot;
        if (slot >= grid.GetOrbCount())
            return false;
        used[slot] = true;
        path.push_back(grid.GetSlotPos(slot));
    }
    player.Swipe(path);
    return true;
}

std::vector<std::string> Events(Player& player) {
    std::vector<std::string> names;
    for (auto const& call : player.Host().Java().CallsOf("Analytics_LogEvent"))
        names.push_back(call.args[0].text);
    return names;
}

} // namespace GameSteps
