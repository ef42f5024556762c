/*
 * Runs the sound engine offline, with its files in a MemoryHook, and judges the frames it renders.
 * The fixture writes a bank and two one-second tunes into the hook and loads the bank; a test then
 * posts events and renders a stretch of sound after each. Level (Rms), the largest jump between
 * neighbouring frames (LargestStep) and pitch (Crossings) stand in for listening. Playback moves
 * on by rendered frames, not by the clock, except that streams are closed on an I/O thread, which
 * the last test has to wait for.
 */
#include "platform/audio/Engine.h"

#include "MemoryHook.h"
#include "platform/audio/Media.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <thread>

using namespace Audio;

namespace {

// Bank and media numbers also name files: MemoryHook looks for 100 as "100.bnk" and for 500 as
// "500.wem".
constexpr uint32_t kBank = 100, kBeep = 1, kLoud = 2, kMenu = 3, kPlay = 4;
constexpr uint32_t kMuteFx = 10, kUnmuteFx = 11, kMuteMusic = 12, kPause = 13, kResume = 14;
constexpr uint32_t kMenuMedia = 500, kPlayMedia = 501;

// One second of a 440 Hz tone that rises from and falls to silence.
std::shared_ptr<Clip> Tone(uint32_t id, float level, size_t frames = kSampleRate) {
    auto clip = std::make_shared<Clip>();
    clip->id = id;
    clip->samples.resize(frames);
    for (size_t i = 0; i < frames; ++i) {
        // Half a sine over the clip: 0 at the first frame, 1 in the middle, almost 0 at the end.
        // Neither end of the clip adds a jump that LargestStep could take for a click.
        const double envelope = std::sin(std::numbers::pi * i / frames);
        clip->samples[i] =
            static_cast<float>(level * envelope * std::sin(2 * std::numbers::pi * 440 * i / kSampleRate));
    }
    return clip;
}

// One second of stereo, the same in both channels. With a whole number of hertz it holds whole
// cycles, so the end meets the start without a step when it loops.
std::vector<uint8_t> Music(float level, double hz) {
    std::vector<float> s(kSampleRate * 2);
    for (size_t i = 0; i < kSampleRate; ++i)
        s[i * 2] = s[i * 2 + 1] = static_cast<float>(level * std::sin(2 * std::numbers::pi * hz * i / kSampleRate));
    return EncodeMedia(s, 2, true);
}

// from and to count floats, not frames, so one second of stereo is kSampleRate * 2. to is cut to
// the size of v, and an empty range gives 0 instead of dividing by zero.
double Rms(const std::vector<float>& v, size_t from = 0, size_t to = SIZE_MAX) {
    to = std::min(to, v.size());
    double sum = 0;
    for (size_t i = from; i < to; ++i)
        sum += v[i] * v[i];
    return to > from ? std::sqrt(sum / (to - from)) : 0;
}

// Left and right alternate, so the previous value of the same channel lies two floats back.
float LargestStep(const std::vector<float>& v) {
    float step = 0;
    for (size_t i = 2; i < v.size(); ++i)
        step = std::max(step, std::fabs(v[i] - v[i - 2]));
    return step;
}

// GoogleTest builds a new fixture for every test, so no voice, mute or loaded bank carries over
// from one to the next.
class SoundEngine : public ::testing::Test {
protected:
    void SetUp() override {
        BankData bank;
        bank.id = kBank;
        bank.clips = {Tone(1, 0.5f), Tone(2, 0.9f)};
        bank.events[kBeep] = {{ActionKind::Play, Bus::Effects, 1, 1.0f, 0}};
        bank.events[kLoud] = {{ActionKind::Play, Bus::Effects, 2, 1.0f, 0}};
        bank.events[kMenu] = {{ActionKind::PlayMusic, Bus::Music, kMenuMedia, 1.0f, 0.5f}};
        bank.events[kPlay] = {{ActionKind::PlayMusic, Bus::Music, kPlayMedia, 1.0f, 0.5f}};
        bank.events[kMuteFx] = {{ActionKind::Mute, Bus::Effects, 0, 1, 0}};
        bank.events[kUnmuteFx] = {{ActionKind::Unmute, Bus::Effects, 0, 1, 0}};
        bank.events[kMuteMusic] = {{ActionKind::Mute, Bus::Music, 0, 1, 0}};
        bank.events[kPause] = {{ActionKind::Pause, Bus::Effects, 0, 1, 0}};
        bank.events[kResume] = {{ActionKind::Resume, Bus::Effects, 0, 1, 0}};
        bank.parameters[0x77] = Bus::Effects;
        // The hook has to hold the bank file before LoadBank below asks for it, and the number in
        // its name must be the id written inside.
        hook.files["100.bnk"] = WriteBank(bank);
        hook.files["500.wem"] = Music(0.3f, 220);
        hook.files["501.wem"] = Music(0.3f, 330);
        ASSERT_TRUE(engine.Init(hook, RenderMode::Offline));
        ASSERT_TRUE(engine.LoadBank(kBank));
    }

    // Cuts the length to whole frames before doubling it for stereo, so the buffer cannot end in
    // half a frame.
    std::vector<float> Render(double seconds) {
        std::vector<float> out(static_cast<size_t>(seconds * kSampleRate) * 2);
        engine.Render(out.data(), out.size() / 2);
        engine.RenderAudio();
        return out;
    }

    // Members are destroyed in reverse order: engine goes first, while the hook it reads through
    // still exists.
    MemoryHook hook;
    Engine engine;
};

} // namespace

TEST_F(SoundEngine, PlaysAnEventFromItsBankAndForgetsItWhenDone) {
    // 0 is the answer for "nothing was started", here because the bank has no such event.
    EXPECT_EQ(engine.PostEvent(0xdead, kGlobalObject), 0u);
    const uint32_t id = engine.PostEvent(kBeep, kGlobalObject);
    ASSERT_NE(id, 0u);
    EXPECT_EQ(engine.EventOf(id), kBeep);
    const auto out = Render(1.2);
    // The tone's rms is 0.5 / sqrt(2) = 0.354 and the envelope's is 0.707, together 0.25. The clip
    // fills exactly the first kSampleRate * 2 floats, so the rest of the 1.2 seconds is silent.
    EXPECT_NEAR(Rms(out, 0, kSampleRate * 2), 0.5 * 0.5, 0.02); // sine rms * envelope rms
    EXPECT_EQ(Rms(out, kSampleRate * 2), 0.0);
    EXPECT_EQ(engine.EventOf(id), 0u);
    EXPECT_EQ(hook.open, 0);
}

TEST_F(SoundEngine, RefusesUnknownBanksObjectsAndEvents) {
    std::string error;
    EXPECT_FALSE(engine.LoadBank(999, &error));
    EXPECT_EQ(error, "bank not found");
    // The fixture has loaded this bank already; a second load is refused.
    EXPECT_FALSE(engine.LoadBank(kBank, &error));
    hook.files["101.bnk"] = hook.files["100.bnk"];
    EXPECT_FALSE(engine.LoadBank(101, &error)); // the file holds bank 100
    // Object 42 is not registered yet, whereas kGlobalObject is used without registering it.
    EXPECT_EQ(engine.PostEvent(kBeep, 42), 0u);
    EXPECT_TRUE(engine.RegisterGameObject(42, "AutoGameObject"));
    const uint32_t id = engine.PostEvent(kBeep, 42);
    EXPECT_EQ(engine.GameObjectOf(id), 42u);
    EXPECT_EQ(engine.PlayingIdsOf(42), std::vector<uint32_t>{id});
    const uint32_t events[] = {kBeep, kMenu};
    EXPECT_TRUE(engine.PrepareEvents(events, 2));
    EXPECT_TRUE(engine.UnloadBank(kBank));
    EXPECT_FALSE(engine.PrepareEvents(events, 2));
    EXPECT_EQ(engine.PostEvent(kBeep, kGlobalObject), 0u);
}

TEST_F(SoundEngine, ManyLoudVoicesNeverClip) {
    // Forty clips in step, each reaching 0.9, would add up to 36 if they were simply summed.
    for (int i = 0; i < 40; ++i)
        engine.PostEvent(kLoud, kGlobalObject);
    const auto out = Render(0.6);
    float peak = 0;
    for (float s : out)
        peak = std::max(peak, std::fabs(s));
    // 0.8913 is 1 dB below full scale: 10^(-1/20). The lower bound after it makes sure the mix is
    // held at that ceiling, not merely turned far down.
    EXPECT_LE(peak, 0.8913f);
    EXPECT_GT(peak, 0.85f);
    // At 0.6 seconds the one-second clips are still sounding, and the 40 posts have filled every
    // voice the mixer has.
    EXPECT_EQ(engine.GetMixer().ActiveVoices(), Mixer::kVoices);
}

TEST_F(SoundEngine, MuteAndPauseRampWithoutClicks) {
    engine.PostEvent(kBeep, kGlobalObject);
    auto before = Render(0.25);
    engine.PostEvent(kMuteFx, kGlobalObject);
    auto muted = Render(0.25);
    // A 440 Hz tone at 0.5 moves at most about 0.03 between frames; a cut would jump by up to 0.5.
    EXPECT_LT(LargestStep(muted), 0.04f);
    // The second half of the quarter second must be exactly 0, so the ramp has to end within 0.125
    // seconds.
    EXPECT_EQ(Rms(muted, muted.size() / 2), 0.0);
    engine.PostEvent(kUnmuteFx, kGlobalObject);
    // Leaves out the first 4000 floats, 2000 frames, as time for the ramp up.
    EXPECT_GT(Rms(Render(0.1), 4000), 0.1);

    engine.PostEvent(kPause, kGlobalObject);
    // By now 0.6 seconds have been rendered. A clip that ran on through this half second would be
    // past its end at 1.0, and nothing would sound after the resume.
    auto paused = Render(0.5);
    EXPECT_LT(LargestStep(paused), 0.04f);
    EXPECT_EQ(Rms(paused, 2000), 0.0);
    engine.PostEvent(kResume, kGlobalObject);
    // The second half of the one-second tone is still there to hear, since pausing held it.
    EXPECT_GT(Rms(Render(0.3)), 0.1);
    // The fixture ties parameter 0x77 to the effects bus; 0x78 is tied to nothing and is refused.
    EXPECT_TRUE(engine.SetParameter(0x77, 0.0f, 0));
    EXPECT_FALSE(engine.SetParameter(0x78, 0.0f, 0));
    EXPECT_LT(Rms(Render(0.1), 4000), 1e-6);
}

TEST_F(SoundEngine, SuspendHoldsTheMusicAndWakeupGoesOn) {
    engine.PostEvent(kMenu, kGlobalObject);
    // kSampleRate floats are half a second of stereo, left out for the fade in. A steady sine of
    // 0.3 has an rms of 0.212, so 0.15 leaves some room.
    EXPECT_GT(Rms(Render(1.0), kSampleRate), 0.15);
    engine.Suspend();
    EXPECT_EQ(Rms(Render(0.5), 2000), 0.0);
    engine.Wakeup();
    EXPECT_GT(Rms(Render(0.5), 4000), 0.15);
    engine.PostEvent(kMuteMusic, kGlobalObject);
    EXPECT_EQ(Rms(Render(0.5), 4000), 0.0);
}

// Counts upward zero crossings, which tell the two test tunes apart.
int Crossings(const std::vector<float>& v, size_t from, size_t to) {
    // With an even from, this looks at the left channel only. A tone crosses upward once per
    // cycle, so 220 Hz counts about 220 in a second.
    int n = 0;
    for (size_t i = from + 2; i < to; i += 2)
        n += v[i - 2] < 0 && v[i] >= 0;
    return n;
}

TEST_F(SoundEngine, MusicLoopsGoesOnWhenPostedAgainAndCrossFades) {
    const uint32_t menu = engine.PostEvent(kMenu, kGlobalObject);
    auto first = Render(2.5); // the one-second media comes round twice
    // The range runs from 0.5 to 2.5 seconds: 2 * 220 = 440 crossings, with both loop points
    // inside it.
    EXPECT_NEAR(Crossings(first, kSampleRate, kSampleRate * 5), 440, 3);
    EXPECT_LT(LargestStep(first), 0.05f);
    EXPECT_EQ(engine.EventOf(menu), kMenu);

    engine.PostEvent(kMenu, kGlobalObject); // goes on: no second stream, no restart
    auto again = Render(0.5);
    // A second stream in step would double the level to 0.42, and a restart with a fade in would
    // lower it.
    EXPECT_NEAR(Rms(again), 0.3 / std::sqrt(2.0), 0.02);

    engine.PostEvent(kPlay, kGlobalObject);
    auto fade = Render(1.5);
    // From 1.0 to 1.5 seconds: 330 / 2 = 165 crossings. The menu tune would give 110.
    EXPECT_NEAR(Crossings(fade, kSampleRate * 2, kSampleRate * 3), 165, 3);
    EXPECT_LT(LargestStep(fade), 0.05f);
    EXPECT_EQ(engine.EventOf(menu), 0u); // the menu tune has faded out and its stream is closed
    // The I/O thread closes the faded stream on its next round.
    for (int i = 0; i < 200 && hook.open != 1; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    // One stream is left, that of the play tune. The wait above lasts at most 200 * 5 ms, one
    // second, and stops as soon as the count is right.
    EXPECT_EQ(hook.open, 1);
}
