// The game on a pack that lacks one of its files, for each file of the shipped pack in turn: it launches, opens a
// puzzle and takes a few swipes and taps without crashing. What it shows without the file does not matter here.
// Each run plays in one theme: a theme's own picture in that theme, the only one that reads it, and the shared
// files in each theme in turn, so that every theme meets missing files without playing every file five times.
//
//     QUILLORY_MISSING_RESOURCE=textures\bg_menu.png build/release/play_tests --gtest_filter='MissingResource*'
//
// The files are shared out among a few tests so that they run side by side; the variable above takes one file.
#include "core/BuildSettings.h"
#include "core/io/FilePackStream.h"
#include "core/io/FileStream.h"
#include "core/io/PackKey.h"
#include "core/io/PackWriter.h"
#include "core/resources/ResourceLoader.h"
#include "game/dialogs/LoadUI.h"
#include "game/puzzle/AnagramGame.h"
#include "game/save/PlayerRecord.h"
#include "game/theme/Screens.h"
#include "game/theme/Theme.h"
#include "platform/assets/AssetManager.h"
#include "shell/menus/MainMenu.h"
#include "support/GameSteps.h"
#include "support/Player.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

constexpr int kShares = 6;
constexpr char const* kPackName = kResourcePack;

struct PackFile {
    std::string name;
    std::vector<unsigned char> bytes;
};

std::vector<PackFile> ShippedFiles(QEL::Array<unsigned char> const& key) {
    const Assets::Manager assets(QUILLORY_ASSETS_DIR);
    FilePackStream pack(assets);
    EXPECT_TRUE(pack.LoadFilePack(kPackName, key.Data(), key.Count()));
    std::vector<PackFile> files;
    for (int i = 0; i < pack.GetFileCount(); ++i) {
        PackFile file{pack.GetFileName(i), {}};
        if (IIOStream* in = pack.Open(file.name.c_str(), IIOStream::kRead)) {
            file.bytes.resize(static_cast<std::size_t>(in->GetSize()));
            in->Read(file.bytes.data(), static_cast<unsigned>(file.bytes.size()));
            pack.Close(in);
        }
        files.push_back(std::move(file));
    }
    return files;
}

// An assets folder like the shipped one whose pack lacks `left`.
void WriteAssetsWithout(TempDir const& dir, std::vector<PackFile> const& files, std::size_t left,
                        QEL::Array<unsigned char> const& key) {
    PackWriter writer(key.Data(), key.Count());
    for (std::size_t i = 0; i < files.size(); ++i)
        if (i != left) {
            ASSERT_TRUE(
                writer.Add(files[i].name.c_str(), files[i].bytes.data(), static_cast<int>(files[i].bytes.size())));
        }
    FileStream stream;
    IIOStream* out = stream.CreateNew(dir.File(kPackName).c_str());
    ASSERT_NE(out, nullptr);
    ASSERT_TRUE(writer.Write(out));
    stream.Close(out);
    // The loose assets beside the pack stay as they are.
    for (auto const& entry : std::filesystem::directory_iterator(QUILLORY_ASSETS_DIR))
        if (entry.path().filename() != kPackName && !std::filesystem::exists(dir.Path() / entry.path().filename()))
            std::filesystem::create_directory_symlink(entry.path(), dir.Path() / entry.path().filename());
}

// The theme whose folder holds the file ("game\theme3\..." is the third), or -1 for a file all themes share.
int OwningTheme(std::string const& name) {
    std::string lower = name;
    for (char& c : lower)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    constexpr char kFolder[] = "theme";
    for (std::size_t at = lower.find(kFolder); at != std::string::npos; at = lower.find(kFolder, at + 1)) {
        const std::size_t digit = at + sizeof kFolder - 1;
        if (digit < lower.size() && std::isdigit(static_cast<unsigned char>(lower[digit])))
            return lower[digit] - '1';
    }
    return -1;
}

// Launch in `theme`, the main menu's Play button, a few swipes on the wheel and taps on the screen, then a
// relaunch, which loads the theme again from the save.
void PlayALittle(std::string const& assets, int theme) {
    TestHost::Settings settings;
    settings.assets = assets;
    Player player(settings);
    player.WaitUntil([] { return UI::pLoad && UI::pLoad->GetState() == LoadUI::Done; }, 3);
    // As the theme picker does it: the choice is saved, then the theme's pictures are loaded.
    ChangeUser([theme](UserData& user) { user.theme = theme; });
    Theme::LoadTheme(theme);
    if (auto* menu = static_cast<MainMenu*>(UI::pMainMenu); menu && menu->IsOpen())
        player.Tap(GameSteps::CentreOf(menu->GetMenuButton(0).GetLayout()));
    player.Wait(2);
    if (UI::pGame && UI::pGame->IsOpen()) {
        auto& game = *static_cast<AnagramGame*>(UI::pGame);
        for (PuzzleWord const& word : game.GetPuzzle().words) {
            GameSteps::SpellOnWheel(player, game, word.text);
            player.Wait(0.3);
        }
    }
    for (Vec3 const& at : {Vec3{0, 0, 0}, Vec3{-200, 400, 0}, Vec3{200, 400, 0}, Vec3{0, -400, 0}}) {
        player.Tap(at);
        player.Wait(0.5);
    }
    player.Restart();
    player.Wait(2);
}

class MissingResource : public ::testing::TestWithParam<int> {};

TEST_P(MissingResource, TheGameLaunchesAndPlaysWithoutIt) {
    QEL::Array<unsigned char> key;
    MakePackKey(BuildSettings::kPackTable, key);
    const std::vector<PackFile> files = ShippedFiles(key);
    ASSERT_FALSE(files.empty());
    char const* chosen = std::getenv("QUILLORY_MISSING_RESOURCE");
    for (std::size_t i = 0; i < files.size(); ++i) {
        if (chosen ? files[i].name != chosen : static_cast<int>(i % kShares) != GetParam())
            continue;
        const int owner = OwningTheme(files[i].name);
        const int theme = owner >= 0 ? owner : static_cast<int>(i % Theme::kThemeCount);
        SCOPED_TRACE("without " + files[i].name + " in theme " + std::to_string(theme));
        std::printf("without %s in theme %d (%zu of %zu)\n", files[i].name.c_str(), theme, i + 1, files.size());
        std::fflush(stdout);
        TempDir assets;
        WriteAssetsWithout(assets, files, i, key);
        if (HasFatalFailure())
            return;
        PlayALittle(assets.Path().string(), theme);
        if (chosen)
            return;
    }
}

INSTANTIATE_TEST_SUITE_P(Shares, MissingResource, ::testing::Range(0, kShares));

} // namespace
