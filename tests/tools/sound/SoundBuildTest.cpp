/*
 * Tests finished sound files and the recipe compiler that makes such files. The GameSounds tests
 * open the banks already built in kBuilt through LoadBank, and follow a music event's target to
 * its media file through DecodeMusic, so they check the game's real sounds with the platform's own
 * parsers. The SoundRecipes tests need no built sounds: they write tiny recipes into a temporary
 * folder and check the output bytes or the error text.
 */
#include "sound/SoundBuild.h"

#include "core/sound/SoundIds.h"
#include "platform/audio/Bank.h"
#include "platform/audio/Media.h"
#include "sound/Recipe.h"
#include "sound/Synth.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <iterator>
#include <set>

namespace {

// The path is fixed when the tests are compiled, and the GameSounds tests read from it, so the
// sounds must be built before they run.
const std::filesystem::path kBuilt = QUILLORY_SOUND_DIR;

// A file that cannot be opened gives an empty vector, not an error, so a missing sound shows up as
// a parse failure on zero bytes in the callers.
std::vector<uint8_t> ReadAll(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

Audio::BankData LoadBank(uint32_t id) {
    const auto bytes = ReadAll(kBuilt / (std::to_string(id) + ".bnk"));
    Audio::BankData bank;
    std::string error;
    // EXPECT, because gtest's ASSERT macros can only be used in functions returning void. After a
    // failure the caller goes on with whatever was parsed.
    EXPECT_TRUE(Audio::ParseBank(bytes.data(), bytes.size(), bank, error)) << error;
    return bank;
}

std::vector<float> DecodeMusic(uint32_t media) {
    const auto file = ReadAll(kBuilt / (std::to_string(media) + ".wem"));
    Audio::MediaHeader h;
    std::string error;
    EXPECT_TRUE(Audio::ParseMediaHeader(file.data(), file.size(), h, error, file.size())) << error;
    // Blocks decode whole, so there is room for all of them first and the tail is cut off
    // afterwards. Three blocks of 1024 frames need room for 3072 frames even if the track has only
    // 2500.
    std::vector<float> out(static_cast<size_t>(h.BlockCount()) * h.blockFrames * h.channels);
    for (uint32_t b = 0; b < h.BlockCount(); ++b)
        Audio::DecodeMediaBlock(h, file.data() + h.BlockOffset(b), out.data() + b * h.blockFrames * h.channels);
    out.resize(static_cast<size_t>(h.frames) * h.channels);
    return out;
}

// Converts an amplitude to decibels relative to 1.0: 1 gives 0, 0.5 gives about -6, and 0 gives
// minus infinity.
double Db(double v) {
    return 20 * std::log10(v);
}

} // namespace

TEST(GameSounds, EveryEventIsInABankAndTheSwitchesDoWhatTheySay) {
    const auto init = LoadBank(SoundBank::Init), main = LoadBank(SoundBank::Main);
    const uint32_t all[] = {
        Sfx::ButtonClick,       Sfx::DialogOpen,   Sfx::ShopOpen,   Sfx::ExtraWordsOpen, Sfx::TransitionStart,
        Sfx::TransitionCovered, Sfx::LoadingDone,  Sfx::Letter,     Sfx::WordAccepted,   Sfx::WordExtra,
        Sfx::WordFoundBefore,   Sfx::WordRejected, Sfx::Shuffle,    Sfx::Hint,           Sfx::Cheer,
        Sfx::WheelBurst,        Sfx::PotCoin,      Sfx::PotFull,    Sfx::LevelComplete,  Sfx::ChapterComplete,
        Sfx::ReelTick,          Sfx::ReelStop,     Sfx::PrizeSmall, Sfx::PrizeMedium,    Sfx::PrizeLarge,
        Sfx::CoinsThrown,       Sfx::CoinLands,    Sfx::MenuMusic,  Sfx::PlayMusic,      Sfx::SoundOn,
        Sfx::SoundOff,          Sfx::MusicOn,      Sfx::MusicOff,   Sfx::ToBackground,   Sfx::ToForeground};
    for (uint32_t id : all)
        EXPECT_EQ(init.events.count(id) + main.events.count(id), 1u) << std::hex << id;
    // With the loop above this closes the set: an event in a bank but not in the list makes the
    // sizes differ. A new event must therefore be added to the list too.
    EXPECT_EQ(init.events.size() + main.events.size(), std::size(all));

    using Audio::ActionKind;
    using Audio::Bus;
    const struct {
        uint32_t id;
        ActionKind kind;
        Bus bus;
    } switches[] = {
        {Sfx::SoundOn, ActionKind::Unmute, Bus::Effects},     {Sfx::SoundOff, ActionKind::Mute, Bus::Effects},
        {Sfx::MusicOn, ActionKind::Unmute, Bus::Music},       {Sfx::MusicOff, ActionKind::Mute, Bus::Music},
        {Sfx::ToBackground, ActionKind::Pause, Bus::Effects}, {Sfx::ToForeground, ActionKind::Resume, Bus::Effects}};
    for (const auto& s : switches) {
        // Only the first action of each event is checked. The call to at throws for a missing
        // event or an empty action list, which fails the test.
        const auto& a = init.events.at(s.id).at(0);
        EXPECT_EQ(a.kind, s.kind) << std::hex << s.id;
        // The bus is compared for mute and unmute only; in the pause and resume rows the bus
        // column has no effect.
        if (s.kind == ActionKind::Mute || s.kind == ActionKind::Unmute) {
            EXPECT_EQ(a.bus, s.bus) << std::hex << s.id;
        }
    }
}

TEST(GameSounds, EffectsAreEvenlyLoudNeverClipAndStartAndEndInSilence) {
    const auto main = LoadBank(SoundBank::Main);
    // An exact count, asserted first, since an empty bank would pass the loop below without
    // checking anything. It changes whenever a clip is added or removed.
    ASSERT_EQ(main.clips.size(), 27u);
    for (const auto& clip : main.clips) {
        float peak = 0;
        for (float s : clip->samples)
            peak = std::max(peak, std::fabs(s));
        const double loud = Synth::ShortTermLoudness(clip->samples, clip->channels);
        // -3 dB is a peak of about 0.708. A silent clip would pass here, but its loudness of minus
        // infinity fails the next check.
        EXPECT_LT(Db(peak), -3.0) << "clip " << clip->id;
        // One common loudness of -20 dBFS, trimmed by at most a few dB where a sound is heard very often.
        EXPECT_NEAR(Db(loud), -22.0, 3.5) << "clip " << clip->id;
        // 1e-4 is -80 dB. A clip that starts or stops at a higher level would make an audible
        // click.
        EXPECT_LT(std::fabs(clip->samples.front()), 1e-4f) << "clip " << clip->id;
        EXPECT_LT(std::fabs(clip->samples.back()), 1e-4f) << "clip " << clip->id;
        EXPECT_LT(clip->Frames(), static_cast<size_t>(4 * Audio::kSampleRate)) << "clip " << clip->id;
    }
}

TEST(GameSounds, MusicLastsHalfAMinuteAndLoopsWithoutASeam) {
    const auto init = LoadBank(SoundBank::Init);
    for (uint32_t event : {Sfx::MenuMusic, Sfx::PlayMusic}) {
        const auto& a = init.events.at(event).at(0);
        // Asserted because the target is used as a media id on the next line, which makes sense
        // only for a music action.
        ASSERT_EQ(a.kind, Audio::ActionKind::PlayMusic);
        const auto music = DecodeMusic(a.target);
        // The samples are interleaved stereo, so two floats make one frame.
        const size_t frames = music.size() / 2;
        EXPECT_GE(frames, static_cast<size_t>(30 * Audio::kSampleRate));
        // The jump from the last frame to the first is no larger than the music's own largest step.
        float largest = 0;
        // Stepping back by two compares each sample with the one before it in the same channel.
        for (size_t i = 2; i < music.size(); ++i)
            largest = std::max(largest, std::fabs(music[i] - music[i - 2]));
        // The seam may be at most half the largest step: if that step is 0.1, each channel may
        // jump by 0.05 from the last frame to the first.
        for (int c = 0; c < 2; ++c)
            EXPECT_LE(std::fabs(music[c] - music[(frames - 1) * 2 + c]), largest * 0.5f) << std::hex << event;
        double sum = 0;
        float peak = 0;
        for (float s : music) {
            sum += s * s;
            peak = std::max(peak, std::fabs(s));
        }
        // The level is the RMS over both channels and the whole track, so it must lie between
        // -28.5 and -24.5 dB, below the -22 dB that the effects are centred on.
        EXPECT_NEAR(Db(std::sqrt(sum / music.size())), -26.5, 2.0);
        EXPECT_LT(Db(peak), -3.0);
    }
}

TEST(SoundRecipes, TheSameRecipesGiveTheSameBytes) {
    TempDir dir;
    dir.Write("r/instruments.txt", "instrument wood\n partial 1 1 0.2\n mallet 0.3 0.01 2000\nend\n");
    dir.Write("r/a.bank", "bank A 7\nsound Tick 0x10\n note 0 wood A5 0.5\n scatter 0 0.2 3 9 wood D5 E5 0.4\nend\n"
                          "music Loop\nswitch 0x11 pause\n");
    dir.Write("r/loop.music", "music Loop 0x12\n media 5\n tempo 240\n beats 4\n note 3.5 wood D4 0.5\nend\n");
    std::vector<std::string> written;
    std::string error;
    ASSERT_TRUE(SoundBuild::WriteSounds(dir.Path() / "r", dir.Path() / "one", error, &written)) << error;
    ASSERT_TRUE(SoundBuild::WriteSounds(dir.Path() / "r", dir.Path() / "two", error)) << error;
    // The order counts as well as the names: the bank comes first, named by its id 7, then the
    // music, named by its media id 5.
    EXPECT_EQ(written, (std::vector<std::string>{"7.bnk", "5.wem"}));
    for (const auto& name : written)
        EXPECT_EQ(dir.Read("one/" + name), dir.Read("two/" + name)) << name;
    EXPECT_FALSE(std::filesystem::exists(dir.Path() / "one/7.bnk.part"));
}

TEST(SoundRecipes, FaultsNameTheFileAndLine) {
    const std::string instruments = "instrument wood\n partial 1 1 0.2\nend\n";
    const struct {
        const char* file;
        const char* text;
        const char* message;
    } cases[] = {
        {"a.bank", "bank A 7\nsound S 1\n note 0 wood H5 0.5\nend\n", "a.bank:3: 'H5' is not a note"},
        {"a.bank", "bank A 7\nsound S 1\n note 0 drum A5 0.5\nend\n", "a.bank:3: no instrument drum"},
        {"a.bank", "bank A 7\nsound S 1\n note 0 wood A5 1.5\nend\n", "a.bank:3: a time, length or velocity"},
        {"a.bank", "bank A 7\nswitch 9 mute drums\n", "a.bank:2: expected: switch"},
        {"a.bank", "bank A 7\nmusic Nowhere\n", "A: no music Nowhere"},
        {"m.music", "music M 1\n tempo 60\nend\n", "m.music:3: music M needs media"},
        {"instruments.txt", "instrument wood\n partial 1 1\nend\n", "instruments.txt:2: cannot read 'partial'"},
    };
    // Each case gets a folder of its own, so a fault cannot carry over to the next one.
    for (const auto& c : cases) {
        TempDir dir;
        dir.Write("instruments.txt", instruments);
        // Written after the good instruments file, so the last case replaces that file with its
        // broken one.
        dir.Write(c.file, c.text);
        SoundRecipe::Recipes recipes;
        std::string error;
        EXPECT_FALSE(SoundRecipe::ReadRecipes(dir.Path(), recipes, error)) << c.text;
        // Searching backwards from position 0 can match only at the start, so this is a prefix
        // test and the real message may go on after the expected text.
        EXPECT_EQ(error.rfind(c.message, 0), 0u) << error;
    }
    double hz = 0;
    EXPECT_TRUE(SoundRecipe::NoteFrequency("A4", hz));
    EXPECT_DOUBLE_EQ(hz, 440.0);
    EXPECT_TRUE(SoundRecipe::NoteFrequency("F#4", hz));
    // F#4 is three semitones below A4: 440 * 2^(-3/12) is about 369.994.
    EXPECT_NEAR(hz, 369.994, 1e-3);
}
