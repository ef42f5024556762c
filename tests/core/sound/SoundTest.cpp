#include "core/sound/Sound.h"

#include "core/io/FileStream.h"
#include "core/io/PackWriter.h"
#include "core/sound/SoundIds.h"
#include "platform/assets/AssetManager.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <iterator>

namespace {

const unsigned char kKey[37] = {7,  1,  4,  9,  2,  8,  3,  6,  5,  0,  11, 13, 17,  19,  23,  29,  31,  37, 41,
                                43, 47, 53, 59, 61, 67, 71, 73, 79, 83, 89, 97, 101, 103, 107, 109, 113, 127};

std::string ReadFile(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

double Rms(const std::vector<float>& v, size_t from = 0) {
    double sum = 0;
    for (size_t i = from; i < v.size(); ++i)
        sum += v[i] * v[i];
    return v.size() > from ? std::sqrt(sum / static_cast<double>(v.size() - from)) : 0;
}

// The game's own banks and music, in a pack of their own under the asset root.
struct GameSound : ::testing::Test {
    void SetUp() override {
        Assets::Manager::Default().SetRoot(dir.Path().string());
        PackWriter pack(kKey, sizeof kKey);
        for (const auto& entry : std::filesystem::directory_iterator(QUILLORY_SOUND_DIR)) {
            const std::string name = entry.path().filename().string();
            if (name.front() == '.')
                continue;
            const std::string bytes = ReadFile(entry.path());
            ASSERT_TRUE(pack.Add(("sound/" + name).c_str(), bytes.data(), static_cast<int>(bytes.size())));
        }
        FileStream file;
        IIOStream* out = file.CreateNew(dir.File("media.pack").c_str());
        ASSERT_NE(out, nullptr);
        ASSERT_TRUE(pack.Write(out));
        file.Close(out);
        Sound::InitializeSystem("sound", "media.pack", kKey, sizeof kKey, Audio::RenderMode::Offline);
        Sound::GetEngine().SetObserver([this](uint32_t id, uint32_t) { posted.push_back(id); });
    }
    void TearDown() override {
        Sound::FinalizeSystem();
        Sound::g_eventQueue.RemoveAll();
    }
    std::vector<float> Hear(double seconds) {
        std::vector<float> out(static_cast<size_t>(seconds * Audio::kSampleRate) * 2);
        Sound::Render(out.data(), out.size() / 2);
        Sound::UpdateSystem(0);
        return out;
    }

    TempDir dir;
    std::vector<uint32_t> posted;
};

} // namespace

TEST_F(GameSound, EventsFromTheBanksInThePackComeOutOfTheMixer) {
    ASSERT_EQ(Sound::g_soundState.initialised, 1);
    ASSERT_TRUE(Sound::g_defaultIO.IsPackOpen());
    EXPECT_EQ(Sound::g_defaultIO.GetBasePath(), "sound/");
    ASSERT_TRUE(Sound::LoadBank(SoundBank::Init));
    ASSERT_TRUE(Sound::LoadBank(SoundBank::Main));
    EXPECT_FALSE(Sound::LoadBank(0x1234));

    EXPECT_NE(Sound::PostEvent(Sfx::WordAccepted, 0), 0u);
    EXPECT_GT(Rms(Hear(0.5)), 0.02);
    Sound::PostEvent(Sfx::SoundOff, 0);
    Sound::PostEvent(Sfx::ButtonClick, 0);
    EXPECT_LT(Rms(Hear(0.3), 4000), 1e-6);
    Sound::PostEvent(Sfx::SoundOn, 0);
    Sound::PostEvent(Sfx::ButtonClick, 0);
    EXPECT_GT(Rms(Hear(0.3)), 0.005);

    const uint32_t music = Sound::PostEvent(Sfx::MenuMusic, 7);
    EXPECT_EQ(Sound::GetGameObjectFromPlayingId(music), 7u);
    QEL::Array<uint32_t> ids;
    Sound::GetPlayingIdsFromObjectId(7, ids);
    ASSERT_EQ(ids.Count(), 1);
    EXPECT_EQ(Sound::GetEventFromPlayingId(ids[0]), Sfx::MenuMusic);
    EXPECT_GT(Rms(Hear(3.0), Audio::kSampleRate * 2), 0.01); // once the music has faded in
    Sound::PostEvent(Sfx::MusicOff, 0);
    EXPECT_LT(Rms(Hear(0.5), 4000), 1e-6);
    Sound::PostEvent(Sfx::MusicOn, 0);
    Sound::PostEvent(Sfx::ToBackground, 0);
    EXPECT_LT(Rms(Hear(0.5), 2000), 1e-6);
    Sound::PostEvent(Sfx::ToForeground, 0);
    EXPECT_GT(Rms(Hear(0.5), 4000), 0.01);
}

TEST_F(GameSound, QueuedEventsArePostedWhenTheirDelayRunsOut) {
    Sound::LoadBank(SoundBank::Main);
    Sound::QueueEvent(Sfx::CoinLands, 0, 0.5f);
    Sound::UpdateSystem(0.3f);
    EXPECT_TRUE(posted.empty());
    Sound::UpdateSystem(0.3f);
    EXPECT_EQ(posted, std::vector<uint32_t>{Sfx::CoinLands});
    EXPECT_EQ(Sound::g_eventQueue.Count(), 0);

    posted.clear();
    Sound::QueueEvent(Sfx::PotCoin, 0, 0.1f);
    Sound::QueueEvent(Sfx::Letter, 0, 0.1f);
    Sound::QueueEvent(Sfx::Hint, 0, 0.2f);
    Sound::UpdateSystem(0.15f);
    EXPECT_EQ(posted, (std::vector<uint32_t>{Sfx::PotCoin, Sfx::Letter}));
    ASSERT_EQ(Sound::g_eventQueue.Count(), 1);
    EXPECT_NEAR(Sound::g_eventQueue[0].delay, 0.05f, 1e-6);
}

TEST_F(GameSound, SuspendAndResumeFollowTheStateOnce) {
    Sound::LoadBank(SoundBank::Main);
    Sound::Resume(); // not suspended: nothing
    EXPECT_EQ(Sound::g_soundState.suspended, 0);
    Sound::PostEvent(Sfx::ChapterComplete, 0);
    Hear(0.2);
    Sound::Suspend();
    Sound::Suspend();
    EXPECT_EQ(Sound::g_soundState.suspended, 1);
    EXPECT_LT(Rms(Hear(0.5), 2000), 1e-6);
    Sound::Resume();
    EXPECT_EQ(Sound::g_soundState.suspended, 0);
    EXPECT_GT(Rms(Hear(0.5), 2000), 0.005); // the held sound goes on
}

TEST(SoundFiles, ResolveIdsBelowTheBasePathAndRefuseWritingIntoThePack) {
    TempDir dir;
    Assets::Manager::Default().SetRoot(dir.Path().string());
    dir.Write("sound/10.bnk", "bank bytes");
    SoundFileHook hook;
    hook.SetBasePath("sound");
    Audio::FileDesc file;
    ASSERT_TRUE(hook.Open(10, Audio::FileKind::Bank, Audio::OpenMode::Read, file));
    EXPECT_EQ(file.size, 10u);
    char bytes[4] = {};
    ASSERT_TRUE(hook.Read(file, 5, bytes, 4));
    EXPECT_EQ(std::string(bytes, 4), "byte");
    EXPECT_FALSE(hook.Read(file, 8, bytes, 4)); // past the end
    EXPECT_TRUE(hook.Close(file));
    EXPECT_FALSE(hook.Close(file));
    EXPECT_FALSE(hook.Open(11, Audio::FileKind::Bank, Audio::OpenMode::Read, file));
    EXPECT_FALSE(hook.Open(std::string(300, 'a').c_str(), Audio::OpenMode::Read, file));

    PackWriter pack(kKey, sizeof kKey);
    pack.Add("sound/10.bnk", "packed", 6);
    FileStream out;
    IIOStream* s = out.CreateNew(dir.File("media.pack").c_str());
    pack.Write(s);
    out.Close(s);
    ASSERT_TRUE(hook.OpenPackFile("media.pack", kKey, sizeof kKey));
    EXPECT_FALSE(hook.Open(10, Audio::FileKind::Bank, Audio::OpenMode::Write, file));
    EXPECT_FALSE(hook.Open(10, Audio::FileKind::Bank, Audio::OpenMode::WriteOverwrite, file));
    ASSERT_TRUE(hook.Open(10, Audio::FileKind::Bank, Audio::OpenMode::Read, file));
    EXPECT_EQ(file.size, 6u); // from the pack now, not the loose file
    EXPECT_TRUE(hook.Close(file));
}
