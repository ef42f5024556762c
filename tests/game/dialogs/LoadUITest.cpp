#include "game/dialogs/LoadUI.h"

#include "core/resources/ResourceScript.h"
#include "core/textio/Xml.h"
#include "game/theme/Screens.h"
#include "support/GameSteps.h"
#include "support/Player.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A loading screen that keeps every progress report it hears.
class RecordingLoad : public LoadUI {
public:
    void SetLoadProgress(int percent, char const* text) override {
        percents.push_back(percent);
        texts.emplace_back(text);
        LoadUI::SetLoadProgress(percent, text);
    }
    std::vector<int> percents;
    std::vector<std::string> texts;
};

// The loader tells the loading screen how far it has come, entry by entry, so the progress climbs in steps to the
// end instead of jumping there.
TEST(LoadingProgress, RisesInStepsWhileTheResourcesLoad) {
    Player player;
    ASSERT_TRUE(GameSteps::ReachMainMenu(player));
    const XMLParser extra(
        WString(L"<Resources><Resource type=\"raw\" name=\"again_strings\" path=\"text/strings.txt\"/>"
                L"<Resource type=\"raw\" name=\"again_levels\" path=\"text/levels.txt\"/>"
                L"</Resources>"));
    ResourceScript script;
    script.AddNode(extra.GetRootNode());
    RecordingLoad load;
    load.Initialize(script);
    EXPECT_EQ(load.GetProgress(), 0);
    load.Open(UI::pLoad->GetParent() ? UI::pLoad->GetParent() : UI::pMainMenu->GetParent());
    load.Simulate(LoadUI::kFirstDrawDelay * 2);

    ASSERT_GE(load.percents.size(), 10u);
    EXPECT_EQ(load.percents.front(), 0);
    EXPECT_EQ(load.percents.back(), 100);
    int distinct = 1;
    for (std::size_t i = 1; i < load.percents.size(); ++i) {
        EXPECT_GE(load.percents[i], load.percents[i - 1]) << "at report " << i;
        distinct += load.percents[i] != load.percents[i - 1] ? 1 : 0;
    }
    EXPECT_GE(distinct, 10);
    EXPECT_EQ(load.texts.front().rfind("Loading ", 0), 0u);
    EXPECT_EQ(load.GetProgress(), 1);
    EXPECT_NE(Singleton<Resources>::GetInstance()->Get("again_levels"), nullptr);
    load.Close();
}

} // namespace
