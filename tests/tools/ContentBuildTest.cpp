// The content builder on a small content folder of its own: the same sources give the same pack, and bad input
// fails with the file and the reason and leaves the assets folder as it was.
#include "Builder.h"
#include "core/BuildSettings.h"
#include "core/io/FilePackStream.h"
#include "core/io/PackKey.h"
#include "platform/assets/AssetManager.h"
#include "platform/audio/Bank.h"
#include "sound/SoundBuild.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

// The SVG and font libraries keep caches for the life of the process, which the leak checker would report.
extern "C" char const* __lsan_default_suppressions() {
    // Adjacent literals join into one string with a suppression on each line. The leak checker
    // looks this function up by its plain name, so it needs C linkage and this exact spelling.
    return "leak:librsvg\nleak:libfontconfig\nleak:libglib\nleak:libgobject\nleak:libpango\nleak:libcairo\n"
           "leak:libpixman\nleak:libharfbuzz\nleak:libfreetype\nleak:libgio\n";
}

namespace {

// An absolute path to an installed system font, not a file of the temporary folder. SetUp writes
// it into fonts.txt, so a build with good input needs the font to be present on the machine.
char const kFace[] = "/usr/share/fonts/truetype/quicksand/Quicksand-Bold.ttf";

// The size is repeated in the viewBox, so one unit in `body` is one pixel: the circle of radius 14
// centred in a 32 x 32 picture leaves a margin of 2 pixels. `body` goes in as it stands, without
// escaping.
std::string Svg(int width, int height, std::string const& body) {
    return "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + std::to_string(width) + "\" height=\"" +
           std::to_string(height) + "\" viewBox=\"0 0 " + std::to_string(width) + " " + std::to_string(height) + "\">" +
           body + "</svg>\n";
}

// Googletest makes a new fixture for each test, so each starts with the good content of SetUp in a
// folder of its own. A test then changes files under `m_dir` and calls Build.
class ContentBuild : public ::testing::Test {
protected:
    void SetUp() override {
        // One picture stands under a sheet and gives no texture size; the other stands under a
        // group and has its own 64 x 64 texture, so a good build goes through both kinds of entry.
        m_dir.Write("content/art/pictures.txt", "[sheet ui]\n"
                                                "dot    shared/dot.svg\n"
                                                "[group Game]\n"
                                                "panel  shared/panel.svg  texture=64x64\n");
        // dot.svg fills its circle from `g-dot` but does not define it. The definition stands
        // here, so the id has to stay the same in both files.
        m_dir.Write("content/art/shared/defs.svg", Svg(1, 1,
                                                       "<defs><radialGradient id=\"g-dot\"><stop "
                                                       "offset=\"0\" stop-color=\"#fff\"/><stop offset=\"1\" "
                                                       "stop-color=\"#e85a44\"/></radialGradient></defs>"));
        m_dir.Write("content/art/shared/dot.svg",
                    Svg(32, 32, "<circle cx=\"16\" cy=\"16\" r=\"14\" fill=\"url(#g-dot)\"/>"));
        m_dir.Write("content/art/shared/panel.svg",
                    Svg(64, 64, "<rect width=\"64\" height=\"64\" rx=\"8\" fill=\"#0b2538\"/>"));
        // The range is hexadecimal, 20 to 7e, the printable ASCII characters. It covers every
        // letter of the game name below, and leaves out U+2603, which one of the bad inputs relies
        // on.
        m_dir.Write("content/fonts/fonts.txt", std::string("face ") + kFace +
                                                   "\nchars 20-7e\n"
                                                   "font_text_small size=26\n"
                                                   "font_text_med size=32\n"
                                                   "font_text_large size=44\n");
        m_dir.Write("content/text/strings.txt", "GameName\tQuillory\n");
        m_dir.Write("content/shaders/default.vert", "void main() {}\n");
    }

    // Builds into the folder `assets`; whether it succeeded, with the reason left in `error`.
    bool Build(std::string const& assets, int threads = 4) {
        content::BuildOptions options;
        options.contentDir = m_dir.File("content");
        options.assetsDir = m_dir.File(assets);
        options.threads = threads;
        // Taken from the member at each call, so a test that wants sounds in the pack sets
        // `soundDir` before it calls Build.
        options.soundDir = soundDir;
        content::Builder builder(options);
        bool const built = builder.Run();
        // Copied after success as well as failure, so the text belongs to the latest call and
        // never lingers from an earlier one.
        error = builder.Error();
        return built;
    }

    TempDir m_dir;
    std::string error;
    std::string soundDir;
};

// One thread against four: if the order in which threads finish could reach the pack, the two
// files would differ.
TEST_F(ContentBuild, TheSameSourcesGiveTheSameBytes) {
    ASSERT_TRUE(Build("a", 1)) << error;
    ASSERT_TRUE(Build("b", 4)) << error;
    std::string const pack = m_dir.Read("a/media.pack");
    // Two packs that were both empty would also compare equal, so the size is checked before the
    // bytes.
    EXPECT_GT(pack.size(), 1000u);
    EXPECT_EQ(pack, m_dir.Read("b/media.pack"));
    EXPECT_EQ(m_dir.Read("a/shaders/default.vert"), "void main() {}\n");
}

TEST_F(ContentBuild, BadInputNamesTheFileAndTheReasonAndWritesNothing) {
    ASSERT_TRUE(Build("assets")) << error;
    std::string const before = m_dir.Read("assets/media.pack");
    struct Case {
        char const* what;
        char const* file;
        std::string bytes;
        char const* expected; // in the reason
    };
    // Nine textures of 16 MiB each, all loaded with the common group.
    std::string tooMuch = "[group Game]\n";
    // The names run from panel0 to panel8 over one source picture. At 4 bytes a pixel 2048 x 2048
    // is 16 MiB, so eight textures come to exactly 128 MiB and the ninth brings the total to 144.
    for (int i = 0; i < 9; ++i) {
        tooMuch += "panel" + std::to_string(i) + "  shared/panel.svg  texture=2048x2048\n";
    }
    // Each entry replaces one whole file, and `expected` need only occur somewhere in the reason.
    // The bytes E2 98 83 are U+2603 in UTF-8. A \x escape swallows every hex digit that follows,
    // and it ends here because `r` is not one.
    Case const cases[] = {
        {"a broken picture", "content/art/shared/dot.svg", "<svg xmlns=\"http://www.w3.org/2000/svg\"><circle",
         "dot.svg"},
        {"a picture larger than any sheet", "content/art/shared/dot.svg", Svg(4096, 16, ""), "dot.svg"},
        {"a texture that is not a power of two", "content/art/pictures.txt",
         "[group Game]\npanel  shared/panel.svg  texture=96x64\n", "power of two"},
        {"a text with a character no font has", "content/text/strings.txt", "GameName\tQuill\xE2\x98\x83ry\n",
         "U+2603"},
        {"a scale that is not a number", "content/art/pictures.txt",
         "[group Game]\npanel  shared/panel.svg  texture=64x64 scale=big\n", "pictures.txt: line 2: scale=big"},
        {"more texture at once than the budget", "content/art/pictures.txt", tooMuch, "128 MiB"},
        {"a missing font face", "content/fonts/fonts.txt", "face /nowhere/font.ttf\nfont_text_small size=26\n",
         "/nowhere/font.ttf"},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.what);
        // Kept so that the end of the loop can put it back. The checks in between are EXPECTs,
        // which do not leave the loop, so one failing case cannot pass its bad file on to the
        // next.
        std::string const good = m_dir.Read(c.file);
        m_dir.Write(c.file, c.bytes);
        EXPECT_FALSE(Build("assets"));
        EXPECT_NE(error.find(c.expected), std::string::npos) << error;
        EXPECT_EQ(m_dir.Read("assets/media.pack"), before);
        // The same bad input again, now with no earlier output: the folder must not even be
        // created. Since it never should be, all cases can share the one name.
        EXPECT_FALSE(Build("fresh"));
        EXPECT_FALSE(std::filesystem::exists(m_dir.File("fresh")));
        m_dir.Write(c.file, good);
    }
}

TEST_F(ContentBuild, LocalisedSoundsGoIntoTheirLanguageFolderOfThePack) {
    m_dir.Write("recipes/instruments.txt", "instrument wood\n partial 1 1 0.2\nend\n");
    // The numbers here come back as file names: bank 7 becomes 7.bnk and media 5 becomes 5.wem.
    // Only Loop is marked localised, so Tick serves as the contrast in the scope checks at the
    // end.
    m_dir.Write("recipes/a.bank", "bank A 7\nsound Tick 0x10\n note 0 wood A5 0.5\nend\nmusic Loop localised\n");
    m_dir.Write("recipes/loop.music", "music Loop 0x12\n media 5\n tempo 240\n beats 4\n note 0 wood D4 0.5\nend\n");
    // Same event and media numbers as the common recipe, but G4 in place of D4, so the two 5.wem
    // files must differ in content while sharing a name.
    m_dir.Write("recipes/French/loop.music",
                "music Loop 0x12\n media 5\n tempo 240\n beats 4\n note 0 wood G4 0.5\nend\n");
    std::vector<std::string> written;
    ASSERT_TRUE(SoundBuild::WriteSounds(m_dir.File("recipes"), m_dir.File("sound"), error, &written)) << error;
    EXPECT_EQ(written, (std::vector<std::string>{"7.bnk", "5.wem", "French/5.wem"}));
    soundDir = m_dir.File("sound");
    ASSERT_TRUE(Build("assets")) << error;

    // The pack is opened below by its bare name, so the root has to point at the built folder
    // first.
    Assets::Manager::Default().SetRoot(m_dir.File("assets"));
    QEL::Array<unsigned char> key;
    MakePackKey(BuildSettings::kPackTable, key);
    FilePackStream pack;
    ASSERT_TRUE(pack.LoadFilePack("media.pack", key.Data(), key.Count()));
    // Gives an empty string when the pack has no such entry, so a missing file shows up as a
    // failed comparison. The stream is closed through the pack that opened it.
    auto packed = [&](char const* name) {
        std::string bytes;
        if (IIOStream* in = pack.Open(name, IIOStream::kRead)) {
            bytes.resize(static_cast<size_t>(in->GetSize()));
            in->Read(bytes.data(), static_cast<unsigned>(bytes.size()));
            pack.Close(in);
        }
        return bytes;
    };
    for (char const* name : {"7.bnk", "5.wem", "French/5.wem"}) {
        EXPECT_EQ(packed((std::string("sound/") + name).c_str()), m_dir.Read(std::string("sound/") + name)) << name;
    }
    // Catches a pack that stores one recording under both names, with the language folder ignored.
    EXPECT_NE(packed("sound/French/5.wem"), packed("sound/5.wem"));
    std::string const bank = packed("sound/7.bnk");
    Audio::BankData parsed;
    ASSERT_TRUE(Audio::ParseBank(reinterpret_cast<std::uint8_t const*>(bank.data()), bank.size(), parsed, error));
    // `at` throws when the event or its first entry is missing, which googletest reports as a
    // failure of this test.
    EXPECT_EQ(parsed.events.at(0x12).at(0).scope, Audio::FileScope::Localised);
    EXPECT_EQ(parsed.events.at(0x10).at(0).scope, Audio::FileScope::Common);
    pack.UnloadFilePack();
}

} // namespace
