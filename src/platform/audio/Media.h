// Streamed music: a header and fixed-size blocks of 4-bit ADPCM, so that any block decodes on its own and the
// stream can be read a block at a time while it plays.
//
//   Audio::MediaHeader header;
//   if (Audio::ParseMediaHeader(bytes, Audio::kMediaHeaderSize, header, error)) {
//       std::vector<uint8_t> block(header.BlockBytes());   // read block b at header.BlockOffset(b)
//       Audio::DecodeMediaBlock(header, block.data(), pcm); // header.blockFrames interleaved frames
//   }
//   auto file = Audio::EncodeMedia(samples, channels, loops);  // the content builder's side
//
// The file, little-endian: "QSMS", u32 version (1), u32 sample rate, u16 channels, u16 frames per block,
// u32 frames, u32 loop start (a frame that starts a block, or kNoLoop), then the blocks. A block holds for each
// channel an i16 predictor, a u8 step index and a zero byte, then the channel's codes, two per byte, low first.
// The last block is padded with silence up to the block size; `frames` says where the sound ends.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace Audio {

inline constexpr size_t kMediaHeaderSize = 24;
inline constexpr uint32_t kNoLoop = 0xffffffffu;
inline constexpr uint16_t kMediaBlockFrames = 2048;

struct MediaHeader {
    uint32_t sampleRate = 0;
    int channels = 0;
    uint32_t blockFrames = 0;
    uint32_t frames = 0;
    uint32_t loopStart = kNoLoop;

    size_t BlockBytes() const { return static_cast<size_t>(channels) * (4 + blockFrames / 2); }
    uint32_t BlockCount() const { return (frames + blockFrames - 1) / blockFrames; }
    uint64_t BlockOffset(uint32_t block) const {
        return kMediaHeaderSize + static_cast<uint64_t>(block) * BlockBytes();
    }
    bool Loops() const { return loopStart != kNoLoop; }
};

/// Reads and checks the header; `fileSize`, when known, must hold every block.
bool ParseMediaHeader(const uint8_t* data, size_t size, MediaHeader& out, std::string& error, uint64_t fileSize = 0);

/// Decodes one block into `blockFrames` interleaved frames of floats.
void DecodeMediaBlock(const MediaHeader& header, const uint8_t* block, float* out);

/// Encodes interleaved float samples; `loops` makes the whole sound a loop that starts again at frame 0.
std::vector<uint8_t> EncodeMedia(const std::vector<float>& samples, int channels, bool loops);

} // namespace Audio
