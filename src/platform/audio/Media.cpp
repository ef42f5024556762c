/*
 * Reads, decodes and writes streamed music. ParseMediaHeader must accept a header before
 * DecodeMediaBlock uses it, because the decoder checks no sizes itself. EncodeMedia and
 * DecodeMediaBlock share Step, which moves a predictor and a step index by one 4-bit code. Each
 * block stores both values for each channel, which is what lets decoding begin at any block.
 */
#include "platform/audio/Media.h"

#include "platform/audio/Bank.h"
#include "platform/audio/ByteIO.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace Audio {
namespace {

constexpr char kMagic[4] = {'Q', 'S', 'M', 'S'};
constexpr uint32_t kVersion = 1;

constexpr int kStepTable[89] = {
    7,    8,     9,     10,    11,    12,    13,    14,    16,    17,    19,    21,    23,    25,   28,
    31,   34,    37,    41,    45,    50,    55,    60,    66,    73,    80,    88,    97,    107,  118,
    130,  143,   157,   173,   190,   209,   230,   253,   279,   307,   337,   371,   408,   449,  494,
    544,  598,   658,   724,   796,   876,   963,   1060,  1166,  1282,  1411,  1552,  1707,  1878, 2066,
    2272, 2499,  2749,  3024,  3327,  3660,  4026,  4428,  4871,  5358,  5894,  6484,  7132,  7845, 8630,
    9493, 10442, 11487, 12635, 13899, 15289, 16818, 18500, 20350, 22385, 24623, 27086, 29794, 32767};
// Codes with a small change (low three bits 0 to 3) lower the step index by one, larger ones raise
// it by 2 to 8, so the step grows quickly on loud passages and shrinks slowly. Bit 3 is the sign
// and does not matter here, hence the two equal halves.
constexpr int kIndexTable[16] = {-1, -1, -1, -1, 2, 4, 6, 8, -1, -1, -1, -1, 2, 4, 6, 8};
constexpr int kMaxIndex = 88;

struct CodecState {
    int predictor = 0;
    int index = 0;
};

// The decoder's step: both sides run exactly this, so the encoder tracks what the decoder will hear.
int Step(CodecState& s, int code) {
    const int step = kStepTable[s.index];
    int diff = step >> 3;
    if (code & 4)
        diff += step;
    if (code & 2)
        diff += step >> 1;
    if (code & 1)
        diff += step >> 2;
    s.predictor = std::clamp(s.predictor + ((code & 8) ? -diff : diff), -32768, 32767);
    s.index = std::clamp(s.index + kIndexTable[code], 0, kMaxIndex);
    return s.predictor;
}

// Picks the code whose decoded value lands nearest the sample.
int Encode(CodecState& s, int sample) {
    int best = 0;
    int bestError = 1 << 30;
    for (int code = 0; code < 16; ++code) {
        CodecState trial = s;
        const int error = std::abs(Step(trial, code) - sample);
        // Strictly less, so the lowest code wins a tie: for sample 0 in a fresh state codes 0 and
        // 8 both decode to 0, and 0 is taken. The trials work on copies; only the chosen code
        // moves the real state.
        if (error < bestError) {
            bestError = error;
            best = code;
        }
    }
    Step(s, best);
    return best;
}

int ToInt16(float s) {
    return static_cast<int>(std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f));
}

} // namespace

bool ParseMediaHeader(const uint8_t* data, size_t size, MediaHeader& out, std::string& error, uint64_t fileSize) {
    ByteReader in(data, size);
    char magic[4] = {};
    uint32_t version = 0;
    uint16_t channels = 0, blockFrames = 0;
    if (!in.Take(magic, 4) || std::memcmp(magic, kMagic, 4) != 0) {
        error = "not a music stream";
        return false;
    }
    if (!in.U32(version) || !in.U32(out.sampleRate) || !in.U16(channels) || !in.U16(blockFrames) ||
        !in.U32(out.frames) || !in.U32(out.loopStart)) {
        error = "music stream header is cut short";
        return false;
    }
    out.channels = channels;
    out.blockFrames = blockFrames;
    if (version != kVersion || out.sampleRate != static_cast<uint32_t>(kSampleRate)) {
        error = "music stream version or rate is unknown";
        return false;
    }
    // A block length of 0 would divide by zero in the checks below, and an odd one would not fill
    // whole bytes with two codes each.
    if ((channels != 1 && channels != 2) || blockFrames == 0 || blockFrames % 2 != 0 || out.frames == 0) {
        error = "music stream layout is invalid";
        return false;
    }
    // A loop can return only to the start of a block, as only there is the codec state stored.
    if (out.Loops() && (out.loopStart >= out.frames || out.loopStart % blockFrames != 0)) {
        error = "music stream loop start is invalid";
        return false;
    }
    // The offset one past the last block is the size the file needs. For mono with 2048 frames a
    // block, 3000 frames take 2 blocks of 1028 bytes, so 24 + 2056 = 2080 bytes.
    if (fileSize != 0 && fileSize < out.BlockOffset(out.BlockCount())) {
        error = "music stream is cut short";
        return false;
    }
    return true;
}

// `block` must hold BlockBytes() bytes and `out` blockFrames * channels floats. The channels lie
// one after another in the block and are interleaved on the way out.
void DecodeMediaBlock(const MediaHeader& header, const uint8_t* block, float* out) {
    const size_t channelBytes = 4 + header.blockFrames / 2;
    for (int c = 0; c < header.channels; ++c) {
        const uint8_t* p = block + c * channelBytes;
        CodecState s;
        s.predictor = static_cast<int16_t>(static_cast<uint16_t>(p[0] | (p[1] << 8)));
        // The byte comes from the file and may exceed 88, which would read past the end of
        // kStepTable.
        s.index = std::min<int>(p[2], kMaxIndex);
        for (uint32_t i = 0; i < header.blockFrames; ++i) {
            const uint8_t byte = p[4 + i / 2];
            const int code = (i % 2 == 0) ? (byte & 0x0f) : (byte >> 4);
            out[i * header.channels + c] = static_cast<float>(Step(s, code)) / 32768.0f;
        }
    }
}

std::vector<uint8_t> EncodeMedia(const std::vector<float>& samples, int channels, bool loops) {
    MediaHeader h;
    h.sampleRate = kSampleRate;
    h.channels = channels;
    h.blockFrames = kMediaBlockFrames;
    // Whole frames only; `channels` must not be 0. Empty input yields a bare header, which
    // ParseMediaHeader refuses because it has no frames.
    h.frames = static_cast<uint32_t>(samples.size() / channels);
    h.loopStart = loops ? 0 : kNoLoop;

    std::vector<uint8_t> bytes;
    ByteWriter out(bytes);
    out.Bytes(kMagic, 4);
    out.U32(kVersion);
    out.U32(h.sampleRate);
    out.U16(static_cast<uint16_t>(channels));
    out.U16(static_cast<uint16_t>(h.blockFrames));
    out.U32(h.frames);
    out.U32(h.loopStart);

    // A loop's first block starts from the state its last frame leaves, so that the codec needs no time to catch up
    // when the stream comes round.
    std::vector<CodecState> state(channels);
    if (loops)
        for (int c = 0; c < channels; ++c)
            for (size_t frame = 0; frame < h.frames; ++frame)
                Encode(state[c], ToInt16(samples[frame * channels + c]));
    for (uint32_t b = 0; b < h.BlockCount(); ++b) {
        for (int c = 0; c < channels; ++c) {
            // The state is written before the block's codes and carries on from the previous
            // block, so decoding straight through and starting here give the same sound.
            out.U16(static_cast<uint16_t>(static_cast<int16_t>(state[c].predictor)));
            out.U8(static_cast<uint8_t>(state[c].index));
            out.U8(0);
            for (uint32_t i = 0; i < h.blockFrames; i += 2) {
                int codes[2];
                for (uint32_t k = 0; k < 2; ++k) {
                    const size_t frame = static_cast<size_t>(b) * h.blockFrames + i + k;
                    // Frames past the end are encoded as silence, keeping all blocks the same size
                    // for BlockOffset: 3000 frames leave 1096 of padding in the second block.
                    const float s = frame < h.frames ? samples[frame * channels + c] : 0.0f;
                    codes[k] = Encode(state[c], ToInt16(s));
                }
                out.U8(static_cast<uint8_t>(codes[0] | (codes[1] << 4)));
            }
        }
    }
    return bytes;
}

} // namespace Audio
