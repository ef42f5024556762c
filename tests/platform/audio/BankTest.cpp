/*
 * Encodes a small sound bank and a looping piece of music in memory, then checks that parsing
 * gives back what went in and refuses bytes that were changed or cut short. Both bank tests start
 * from SampleBank, and the damage test pokes at fixed offsets, so the two must be changed
 * together. The music test compares decoded samples with the source by signal to noise, and checks
 * the step where the loop comes round.
 */
#include "platform/audio/Bank.h"

#include "platform/audio/Media.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

using namespace Audio;

namespace {

// One clip of four samples puts the first event at 24 + 12 + 4 * 2 = 44, and its action kind at
// 52. Another clip, another sample or an event with an id below 0x99 would shift what the offsets
// in RejectsDamagedFiles hit.
BankData SampleBank() {
    BankData bank;
    bank.id = 77;
    auto clip = std::make_shared<Clip>();
    clip->id = 5;
    clip->samples = {0.0f, 0.5f, -0.5f, 0.25f};
    bank.clips.push_back(clip);
    bank.events[0x1234] = {Action{ActionKind::Play, Bus::Effects, 5, 0.8f, 0.0f}};
    bank.events[0x99] = {Action{ActionKind::Mute, Bus::Music, 0, 1.0f, 0.0f}};
    bank.events[0x5000] = {Action{ActionKind::PlayMusic, Bus::Music, 9, 1.0f, 0.5f, FileScope::Localised}};
    bank.parameters[0x42] = Bus::Music;
    return bank;
}

} // namespace

TEST(SoundBank, RoundTripsClipsEventsAndParameters) {
    const auto bytes = WriteBank(SampleBank());
    BankData back;
    std::string error;
    ASSERT_TRUE(ParseBank(bytes.data(), bytes.size(), back, error)) << error;
    EXPECT_EQ(back.id, 77u);
    ASSERT_EQ(back.clips.size(), 1u);
    // Samples are stored in two bytes, so they come back rounded. One step is about 1/32768 =
    // 0.00003, well inside the tolerance.
    EXPECT_NEAR(back.clips[0]->samples[1], 0.5f, 1e-4);
    EXPECT_NEAR(back.clips[0]->samples[2], -0.5f, 1e-4);
    ASSERT_EQ(back.events.at(0x1234).size(), 1u);
    EXPECT_EQ(back.events.at(0x1234)[0].target, 5u);
    EXPECT_FLOAT_EQ(back.events.at(0x1234)[0].gain, 0.8f);
    EXPECT_EQ(back.events.at(0x99)[0].kind, ActionKind::Mute);
    EXPECT_EQ(back.events.at(0x99)[0].scope, FileScope::Common);
    EXPECT_EQ(back.events.at(0x5000)[0].scope, FileScope::Localised);
    EXPECT_EQ(back.parameters.at(0x42), Bus::Music);
    // Writing the parsed bank again must give the same bytes, which also covers fields not
    // compared above.
    EXPECT_EQ(WriteBank(back), bytes);
}

TEST(SoundBank, RejectsDamagedFiles) {
    const auto good = WriteBank(SampleBank());
    struct Case {
        const char* what;
        size_t offset;
        uint8_t value;
    };
    // Offsets: header 24 bytes, clip header 12 and 4 samples of 2 bytes, then the first event (id 0x99).
    const Case cases[] = {
        {"bad magic", 0, 'X'},       {"unknown version", 4, 2},      {"three channels", 28, 3},
        {"unknown encoding", 30, 1}, {"huge frame count", 35, 0x7f}, {"unknown action kind", 52, 9},
        {"unknown bus", 53, 7},      {"unknown flag", 54, 2},        {"a localised mute", 54, 1},
    };
    // Each case changes one byte in a fresh copy, so the refusal comes from that byte alone. The
    // last two share offset 54: value 2 is an unknown flag, while 1 is a known one that a mute may
    // not carry.
    for (const Case& c : cases) {
        auto bytes = good;
        bytes[c.offset] = c.value;
        BankData out;
        std::string error;
        EXPECT_FALSE(ParseBank(bytes.data(), bytes.size(), out, error)) << c.what;
        EXPECT_FALSE(error.empty()) << c.what;
    }
    // Lengths 0, 7, 14 and so on, each shorter than the whole file, so none may parse.
    for (size_t cut = 0; cut < good.size(); cut += 7) {
        BankData out;
        std::string error;
        EXPECT_FALSE(ParseBank(good.data(), cut, out, error)) << "cut at " << cut;
    }
    BankData missing = SampleBank();
    // The bank's only clip has id 5, so this Play action points at nothing. The layout is still
    // well formed: the parser has to check references too.
    missing.events[0x1234][0].target = 6;
    const auto bytes = WriteBank(missing);
    BankData out;
    std::string error;
    EXPECT_FALSE(ParseBank(bytes.data(), bytes.size(), out, error));
}

TEST(MusicMedia, DecodesCloseToTheSourceAndLoopsWithoutAJump) {
    // A low chord, like the music: mostly low frequencies with a soft upper partial.
    const size_t frames = 3 * kMediaBlockFrames + 100;
    // Two floats per frame, left then right. The right channel is the left negated, so mixed-up
    // channels would show as noise.
    std::vector<float> samples(frames * 2);
    for (size_t i = 0; i < frames; ++i) {
        const double t = static_cast<double>(i) / frames; // whole cycles over the loop, so it is periodic
        const double v = 0.3 * std::sin(2 * std::numbers::pi * 20 * t) + 0.1 * std::sin(2 * std::numbers::pi * 97 * t);
        samples[i * 2] = static_cast<float>(v);
        samples[i * 2 + 1] = static_cast<float>(-v);
    }
    const auto file = EncodeMedia(samples, 2, true);
    MediaHeader h;
    std::string error;
    ASSERT_TRUE(ParseMediaHeader(file.data(), file.size(), h, error, file.size())) << error;
    EXPECT_EQ(h.frames, frames);
    // Three full blocks and 100 frames over: the count rounds up to 4.
    EXPECT_EQ(h.BlockCount(), 4u);
    EXPECT_TRUE(h.Loops());

    std::vector<float> decoded;
    std::vector<float> block(h.blockFrames * 2);
    for (uint32_t b = 0; b < h.BlockCount(); ++b) {
        DecodeMediaBlock(h, file.data() + h.BlockOffset(b), block.data());
        decoded.insert(decoded.end(), block.begin(), block.end());
    }
    // Every block decodes to its full length, so the last one runs on past the 100 real frames.
    // Left in, that tail would have no source samples to be compared with.
    decoded.resize(frames * 2);
    double signal = 0, noise = 0;
    for (size_t i = 0; i < decoded.size(); ++i) {
        signal += samples[i] * samples[i];
        noise += (decoded[i] - samples[i]) * (decoded[i] - samples[i]);
    }
    // 30 dB means the noise has less than a thousandth of the signal's power.
    EXPECT_GT(10 * std::log10(signal / noise), 30.0);
    // Coming round, the first decoded frame continues from the last as closely as any two neighbours do.
    const float step = std::fabs(decoded[0] - decoded[(frames - 1) * 2]);
    EXPECT_LT(step, 0.02f);

    // The same bytes with a last argument one below the file's size must be refused.
    EXPECT_FALSE(ParseMediaHeader(file.data(), file.size(), h, error, file.size() - 1));
}
