/*
 * Tests the sound layer from file lookup up to what is heard, with an engine in offline mode that
 * renders into buffers on request. The fixtures write a pack into a temporary folder, point the
 * asset root at it and only then start the system; a bank must be loaded before its events can
 * sound. Results are mostly judged by the loudness of the rendered samples. GameSound packs the
 * files from QUILLORY_SOUND_DIR, while LocalisedSound makes tones at two levels, so that loudness
 * tells which version of a file was opened. The SoundFiles tests call SoundFileHook directly,
 * without the engine.
 */
#include "core/sound/Sound.h"

#include "core/io/FileStream.h"
#include "core/io/PackWriter.h"
#include "core/sound/SoundIds.h"
#include "platform/assets/AssetManager.h"
#include "platform/audio/Bank.h"
#include "platform/audio/Media.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <iterator>
#include <map>
#include <numbers>

namespace {

// The pack is written and opened with the same bytes and the same length; sizeof gives 37 because
// this is an array, not a pointer.
const unsigned char kKey[37] = {7,  1,  4,  9,  2,  8,  3,  6,  5,  0,  11, 13, 17,  19,  23,  29,  31,  37, 41,
                                43, 47, 53, 59, 61, 67, 71, 73, 79, 83, 89, 97, 101, 103, 107, 109, 113, 127};

std::string ReadFile(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// The start is counted in floats, not frames: in stereo, 4000 skips 2000 frames. A start at or
// past the end gives 0, which reads the same as silence. A sine of level a has an RMS of a / √2.
double Rms(const std::vector<float>& v, size_t from = 0) {
    double sum = 0;
    for (size_t i = from; i < v.size(); ++i)
        sum += v[i] * v[i];
    return v.size() > from ? std::sqrt(sum / static_cast<double>(v.size() - from)) : 0;
}

// A failed ASSERT leaves only this function, and the fixture's SetUp goes on after it.
void WritePack(const TempDir& dir, const std::map<std::string, std::vector<uint8_t>>& files) {
    PackWriter pack(kKey, sizeof kKey);
    for (const auto& [name, bytes] : files)
        ASSERT_TRUE(pack.Add(name.c_str(), bytes.data(), static_cast<int>(bytes.size())));
    FileStream file;
    IIOStream* out = file.CreateNew(dir.File("media.pack").c_str());
    ASSERT_NE(out, nullptr);
    ASSERT_TRUE(pack.Write(out));
    file.Close(out);
}

// The game's own banks and music, in a pack of their own under the asset root.
struct GameSound : ::testing::Test {
    void SetUp() override {
        // The root has to be set before InitializeSystem, which is given the pack only by its bare
        // name.
        Assets::Manager::Default().SetRoot(dir.Path().string());
        PackWriter pack(kKey, sizeof kKey);
        for (const auto& entry : std::filesystem::directory_iterator(QUILLORY_SOUND_DIR)) {
            const std::string name = entry.path().filename().string();
            // Hidden files in the folder are not sounds.
            if (name.front() == '.')
                continue;
            const std::string bytes = ReadFile(entry.path());
            // The "sound/" prefix must match the base path given to InitializeSystem below, as ids
            // are looked up under it.
            ASSERT_TRUE(pack.Add(("sound/" + name).c_str(), bytes.data(), static_cast<int>(bytes.size())));
        }
        FileStream file;
        IIOStream* out = file.CreateNew(dir.File("media.pack").c_str());
        ASSERT_NE(out, nullptr);
        ASSERT_TRUE(pack.Write(out));
        // The pack is closed before the system starts and opens it.
        file.Close(out);
        Sound::InitializeSystem("sound", "media.pack", kKey, sizeof kKey, Audio::RenderMode::Offline);
        // Records the id of each event that is really posted, which lets the queue test tell
        // waiting events from posted ones.
        Sound::GetEngine().SetObserver([this](uint32_t id, uint32_t) { posted.push_back(id); });
    }
    void TearDown() override {
        Sound::FinalizeSystem();
        // The observer captures this fixture and the queue is a global, so neither may outlive the
        // test.
        Sound::GetEngine().SetObserver(nullptr);
        Sound::g_eventQueue.RemoveAll();
    }
    // The buffer holds two floats a frame and Render is told the number of frames. The update
    // passes zero seconds, so queued delays do not run down while a test listens.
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
    // An id with no bank file is reported as a failure.
    EXPECT_FALSE(Sound::LoadBank(0x1234));

    EXPECT_NE(Sound::PostEvent(Sfx::WordAccepted), 0u);
    EXPECT_GT(Rms(Hear(0.5)), 0.02);
    Sound::PostEvent(Sfx::SoundOff);
    Sound::PostEvent(Sfx::ButtonClick);
    // The first 4000 floats are left out so that the tail of the sound already playing is not
    // counted. What remains must be practically zero, though a click was posted after the sound
    // was switched off.
    EXPECT_LT(Rms(Hear(0.3), 4000), 1e-6);
    Sound::PostEvent(Sfx::SoundOn);
    Sound::PostEvent(Sfx::ButtonClick);
    EXPECT_GT(Rms(Hear(0.3)), 0.005);

    // The playing id leads back to object 7, and the object leads to the playing id and its event.
    const uint32_t music = Sound::PostEvent(Sfx::MenuMusic, 7);
    EXPECT_EQ(Sound::GetGameObjectFromPlayingId(music), 7u);
    QEL::Array<uint32_t> ids;
    Sound::GetPlayingIdsFromObjectId(7, ids);
    ASSERT_EQ(ids.Count(), 1);
    EXPECT_EQ(Sound::GetEventFromPlayingId(ids[0]), Sfx::MenuMusic);
    // kSampleRate × 2 floats are one second of stereo, so only the last two of the three seconds
    // are measured.
    EXPECT_GT(Rms(Hear(3.0), Audio::kSampleRate * 2), 0.01); // once the music has faded in
    Sound::PostEvent(Sfx::MusicOff);
    EXPECT_LT(Rms(Hear(0.5), 4000), 1e-6);
    Sound::PostEvent(Sfx::MusicOn);
    // The music was switched on again just before, so the silence here comes from the background
    // event alone.
    Sound::PostEvent(Sfx::ToBackground);
    EXPECT_LT(Rms(Hear(0.5), 2000), 1e-6);
    Sound::PostEvent(Sfx::ToForeground);
    EXPECT_GT(Rms(Hear(0.5), 4000), 0.01);
}

TEST_F(GameSound, QueuedEventsArePostedWhenTheirDelayRunsOut) {
    Sound::LoadBank(SoundBank::Main);
    Sound::QueueEvent(Sfx::CoinLands, Sound::kGlobalObject, 0.5f);
    // 0.3 of the 0.5 s is used up and 0.2 remains; the next 0.3 runs it out.
    Sound::UpdateSystem(0.3f);
    EXPECT_TRUE(posted.empty());
    Sound::UpdateSystem(0.3f);
    EXPECT_EQ(posted, std::vector<uint32_t>{Sfx::CoinLands});
    EXPECT_EQ(Sound::g_eventQueue.Count(), 0);

    posted.clear();
    Sound::QueueEvent(Sfx::PotCoin, Sound::kGlobalObject, 0.1f);
    Sound::QueueEvent(Sfx::Letter, Sound::kGlobalObject, 0.1f);
    Sound::QueueEvent(Sfx::Hint, Sound::kGlobalObject, 0.2f);
    Sound::UpdateSystem(0.15f);
    // Both events of 0.1 s fall due in the same update and are posted in the order they were
    // queued. The third keeps 0.2 - 0.15 = 0.05 s.
    EXPECT_EQ(posted, (std::vector<uint32_t>{Sfx::PotCoin, Sfx::Letter}));
    ASSERT_EQ(Sound::g_eventQueue.Count(), 1);
    EXPECT_NEAR(Sound::g_eventQueue[0].delay, 0.05f, 1e-6);
}

TEST_F(GameSound, SuspendAndResumeFollowTheStateOnce) {
    Sound::LoadBank(SoundBank::Main);
    Sound::Resume(); // not suspended: nothing
    EXPECT_EQ(Sound::g_soundState.suspended, 0);
    Sound::PostEvent(Sfx::ChapterComplete);
    Hear(0.2);
    Sound::Suspend();
    // Suspending is a state, not a count: after two calls, one Resume is enough.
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
    // The id and the kind make the name: 10 as a bank is "sound/10.bnk", whose text is 10 bytes
    // long.
    ASSERT_TRUE(hook.Open(10, Audio::FileKind::Bank, Audio::OpenMode::Read, Audio::FileScope::Common, file));
    EXPECT_EQ(file.size, 10u);
    char bytes[4] = {};
    // Five bytes in, after "bank ", the next four are "byte".
    ASSERT_TRUE(hook.Read(file, 5, bytes, 4));
    EXPECT_EQ(std::string(bytes, 4), "byte");
    // 8 + 4 is past the 10 bytes, and the read fails as a whole instead of giving the last two.
    EXPECT_FALSE(hook.Read(file, 8, bytes, 4)); // past the end
    EXPECT_TRUE(hook.Close(file));
    // Closing ends the descriptor's use, so a second close reports failure.
    EXPECT_FALSE(hook.Close(file));
    EXPECT_FALSE(hook.Open(11, Audio::FileKind::Bank, Audio::OpenMode::Read, Audio::FileScope::Common, file));
    // A name of 300 characters has to come back as a failed open.
    EXPECT_FALSE(hook.Open(std::string(300, 'a').c_str(), Audio::OpenMode::Read, Audio::FileScope::Common, file));

    PackWriter pack(kKey, sizeof kKey);
    // Six bytes against the loose file's ten, so the size alone shows which one was opened.
    pack.Add("sound/10.bnk", "packed", 6);
    FileStream out;
    IIOStream* s = out.CreateNew(dir.File("media.pack").c_str());
    pack.Write(s);
    out.Close(s);
    ASSERT_TRUE(hook.OpenPackFile("media.pack", kKey, sizeof kKey));
    // With a pack open, both ways of writing are refused although a loose file of that name
    // exists.
    EXPECT_FALSE(hook.Open(10, Audio::FileKind::Bank, Audio::OpenMode::Write, Audio::FileScope::Common, file));
    EXPECT_FALSE(hook.Open(10, Audio::FileKind::Bank, Audio::OpenMode::WriteOverwrite, Audio::FileScope::Common, file));
    ASSERT_TRUE(hook.Open(10, Audio::FileKind::Bank, Audio::OpenMode::Read, Audio::FileScope::Common, file));
    EXPECT_EQ(file.size, 6u); // from the pack now, not the loose file
    EXPECT_TRUE(hook.Close(file));
}

namespace {

// Half a second of a 440 Hz tone at `level`, for a bank; a second of a looping 220 Hz tone, for music.
std::shared_ptr<Audio::Clip> Tone(float level) {
    // One value a frame here, unlike Music. The clip's id 1 is what the Play action in VoiceBank
    // names.
    auto clip = std::make_shared<Audio::Clip>();
    clip->id = 1;
    clip->samples.resize(Audio::kSampleRate / 2);
    for (size_t i = 0; i < clip->samples.size(); ++i)
        clip->samples[i] = level * static_cast<float>(std::sin(2 * std::numbers::pi * 440 * i / Audio::kSampleRate));
    return clip;
}

std::vector<uint8_t> Music(float level) {
    std::vector<float> s(Audio::kSampleRate * 2);
    for (size_t i = 0; i < s.size(); ++i)
        s[i] = level * static_cast<float>(std::sin(2 * std::numbers::pi * 220 * (i / 2) / Audio::kSampleRate));
    return Audio::EncodeMedia(s, 2, true);
}

// These numbers end up in file names: bank 100 is 100.bnk and media 500 is 500.wem. The events are
// numbered 1 to 3 inside the bank.
constexpr uint32_t kBank = 100, kVoice = 1, kSpokenMusic = 2, kPlainMusic = 3;
constexpr uint32_t kSpokenMedia = 500, kPlainMedia = 501;
// Far enough apart to be told by ear or by RMS: about 0.07 against 0.28.
constexpr float kCommon = 0.1f, kFrench = 0.4f;

// A bank whose effect and whose two pieces of music come in a common and a French version, told apart by their
// loudness. Only the first piece of music is marked localised, so the French file of the second is never heard.
std::vector<uint8_t> VoiceBank(float level) {
    Audio::BankData bank;
    bank.id = kBank;
    bank.clips = {Tone(level)};
    bank.events[kVoice] = {{Audio::ActionKind::Play, Audio::Bus::Effects, 1, 1, 0}};
    bank.events[kSpokenMusic] = {
        {Audio::ActionKind::PlayMusic, Audio::Bus::Music, kSpokenMedia, 1, 0, Audio::FileScope::Localised}};
    bank.events[kPlainMusic] = {{Audio::ActionKind::PlayMusic, Audio::Bus::Music, kPlainMedia, 1, 0}};
    return Audio::WriteBank(bank);
}

struct LocalisedSound : ::testing::Test {
    void SetUp() override {
        Assets::Manager::Default().SetRoot(dir.Path().string());
        // The French 501.wem is there as a trap: if the unmarked music were looked up by language,
        // it would sound at the French level.
        WritePack(dir, {{"sound/100.bnk", VoiceBank(kCommon)},
                        {"sound/500.wem", Music(kCommon)},
                        {"sound/501.wem", Music(kCommon)},
                        {"sound/French/100.bnk", VoiceBank(kFrench)},
                        {"sound/French/500.wem", Music(kFrench)},
                        {"sound/French/501.wem", Music(kFrench)}});
        Sound::InitializeSystem("sound", "media.pack", kKey, sizeof kKey, Audio::RenderMode::Offline);
    }
    void TearDown() override {
        Sound::FinalizeSystem();
        // The language is kept in a global, so it is cleared for the tests that follow.
        Sound::SetLanguage(nullptr);
    }
    // The loudness of what an event gives over a quarter of a second, after a short lead-in.
    static double Loudness(uint32_t event) {
        Sound::PostEvent(event);
        std::vector<float> out(Audio::kSampleRate / 4 * 2);
        Sound::Render(out.data(), out.size() / 2);
        Sound::UpdateSystem(0);
        // Skips the first quarter of the buffer, a sixteenth of a second, to leave out the start
        // of the sound.
        return Rms(out, out.size() / 4);
    }
    // Which version sounded: 0 for silence, else the level of the tone heard.
    static float Heard(uint32_t event) {
        // Multiplying the RMS by √2 gives the level of a sine: 0.0707 becomes 0.1. The nearer of
        // the two levels wins, with the border at 0.25, so the result is exactly one of the
        // constants or 0 and can be compared as such.
        const double rms = Loudness(event) * std::numbers::sqrt2;
        return rms < 0.01 ? 0 : std::fabs(rms - kCommon) < std::fabs(rms - kFrench) ? kCommon : kFrench;
    }
    TempDir dir;
};

} // namespace

TEST_F(LocalisedSound, LocalisedBanksAndMusicComeFromTheLanguageFolderOrFallBackToTheCommonOnes) {
    const struct {
        const char* language;
        float voice, spokenMusic, plainMusic;
    } cases[] = {
        {nullptr, kCommon, kCommon, kCommon},
        {"French", kFrench, kFrench, kCommon},
        {"German", kCommon, kCommon, kCommon}, // no German folder: everything falls back
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.language ? c.language : "no language");
        // SetUp has already started the system, and an earlier case has a bank loaded and music
        // playing, so each case begins with a restart.
        Sound::FinalizeSystem();
        Sound::InitializeSystem("sound", "media.pack", kKey, sizeof kKey, Audio::RenderMode::Offline);
        // Set before LoadBank, because the bank's version is chosen when it is loaded.
        ASSERT_TRUE(Sound::SetLanguage(c.language));
        ASSERT_TRUE(Sound::LoadBank(kBank));
        EXPECT_FLOAT_EQ(Heard(kVoice), c.voice);
        EXPECT_FLOAT_EQ(Heard(kSpokenMusic), c.spokenMusic);
        Sound::FinalizeSystem(); // one piece of music at a time
        Sound::InitializeSystem("sound", "media.pack", kKey, sizeof kKey, Audio::RenderMode::Offline);
        // The restart dropped the bank, and without it the event would give silence.
        ASSERT_TRUE(Sound::LoadBank(kBank));
        EXPECT_FLOAT_EQ(Heard(kPlainMusic), c.plainMusic);
    }
}

TEST_F(LocalisedSound, AChangeOfLanguageReachesTheFilesOpenedAfterIt) {
    ASSERT_TRUE(Sound::LoadBank(kBank));
    ASSERT_TRUE(Sound::SetLanguage("French"));
    EXPECT_FLOAT_EQ(Heard(kVoice), kCommon);       // the bank was loaded before
    EXPECT_FLOAT_EQ(Heard(kSpokenMusic), kFrench); // the music is opened now
    // A loaded bank keeps the version it was read in; only unloading and loading again brings in
    // the French one.
    EXPECT_TRUE(Sound::UnloadBank(kBank));
    ASSERT_TRUE(Sound::LoadBank(kBank));
    EXPECT_FLOAT_EQ(Heard(kVoice), kFrench);
}

TEST_F(LocalisedSound, ALanguageMustBeOneFolder) {
    ASSERT_TRUE(Sound::SetLanguage("French"));
    // Dot folders and names with either kind of slash could lead out of the base path. A refused
    // name leaves the language as it was.
    for (const char* bad : {"..", ".", "../French", "French/..", "a\\b"})
        EXPECT_FALSE(Sound::SetLanguage(bad)) << bad;
    EXPECT_EQ(Sound::g_defaultIO.GetLanguage(), "French");
    // An empty name is accepted and means no language.
    EXPECT_TRUE(Sound::SetLanguage(""));
    EXPECT_TRUE(Sound::g_defaultIO.GetLanguage().IsEmpty());
}

TEST(SoundFiles, AmongTheAssetsALocalisedFileIsReadFromItsLanguageFolderElseFromTheCommonPlace) {
    TempDir dir;
    Assets::Manager::Default().SetRoot(dir.Path().string());
    dir.Write("sound/7.wem", "common");
    dir.Write("sound/French/7.wem", "french!");
    dir.Write("sound/8.bnk", "common");
    SoundFileHook hook;
    hook.SetBasePath("sound");
    ASSERT_TRUE(hook.SetLanguage("French"));
    // The sizes tell the files apart: "french!" has 7 bytes and "common" 6. Bank 8 has no French
    // copy and falls back to the common one, and 9 exists nowhere.
    const struct {
        uint32_t id;
        Audio::FileKind kind;
        Audio::FileScope scope;
        uint64_t size; // 0: not found
    } reads[] = {
        {7, Audio::FileKind::Media, Audio::FileScope::Localised, 7},
        {7, Audio::FileKind::Media, Audio::FileScope::Common, 6},
        {8, Audio::FileKind::Bank, Audio::FileScope::Localised, 6},
        {9, Audio::FileKind::Bank, Audio::FileScope::Localised, 0},
    };
    for (const auto& r : reads) {
        // A fresh descriptor for each row, so that a failed open is seen to leave the size at 0.
        Audio::FileDesc file;
        EXPECT_EQ(hook.Open(r.id, r.kind, Audio::OpenMode::Read, r.scope, file), r.size != 0) << r.id;
        EXPECT_EQ(file.size, r.size) << r.id;
        // The result is not checked, since the row for 9 has nothing open to close.
        hook.Close(file);
    }
}
