/*
 * Points the file and asset layers at the given directory, derives the pack key, then loads the
 * text resources and runs the report scripts on them. The roots and the key are set before the
 * first resource is loaded.
 */
#include "desktop/Reports.h"

#include "core/BuildSettings.h"
#include "core/io/PackKey.h"
#include "core/resources/RawResource.h"
#include "core/resources/ResourceLoader.h"
#include "game/data/GameData.h"
#include "platform/assets/AssetManager.h"
#include "platform/assets/Files.h"
#include "shell/reports/DebugScripts.h"

#include <cstdio>

namespace Desktop {

int RunReports(const std::string& assets) {
    Engine::Files::Get().SetAssetRoot(assets);
    Assets::Manager::Default().SetRoot(assets);
    MakePackKey(BuildSettings::kPackTable, g_resKey);

    // The texts are raw resources of the group the game reads at start-up.
    ResourceScript script;
    script.AddNode(GetResourceXML().FindNode(L"Resources/LoadXML"));
    LoadResources(script);
    const CString<wchar_t> challenges = GetTextResource("challenges");
    // Either text being empty is enough to stop, before any game data is initialised.
    if (GetTextResource("levels").IsEmpty() || challenges.IsEmpty()) {
        std::fprintf(stderr, "quillory: the media.pack in %s holds no levels or challenges\n", assets.c_str());
        return 1;
    }
    // The game data is initialised from the loaded resources before the scripts run.
    GameData::GetInstance()->Initialize();
    RunDebugScripts(challenges);
    return 0;
}

} // namespace Desktop
