// The layout of a resource pack, shared by its reader and its writer.
//
// A pack starts with a header of 76 bytes; all its numbers are unsigned 32-bit little-endian. The directory follows
// it, enciphered as one stream; then the data of each entry, compressed with zlib and then enciphered by itself.
//
//     +0   16 bytes  a mark for people looking at the file (not read)
//     +16  entry count
//     +20  directory size in bytes
//     +24  20 bytes  not used
//     +44  SHA-1 of the deciphered directory
//     +64  12 bytes  not used
//     +76  the directory: for each entry, the name length n (its terminating zero included), the n bytes of the
//          name with '\' between folders, the absolute offset of the data, the inflated size, the stored size
//
// The directory is enciphered with drop 255; an entry's data with drop 255 + (stored size & 0xFFF).
#pragma once

#include <cstdint>

namespace Pack {

inline constexpr int kHeaderSize = 76;
inline constexpr int kCountAt = 16;
inline constexpr int kDirectorySizeAt = 20;
inline constexpr int kDigestAt = 44;
inline constexpr int kDigestLength = 20;
inline constexpr int kRecordFixedBytes = 16; // the name length and the three numbers behind the name
inline constexpr int kDirectoryDrop = 255;
inline constexpr char kMark[] = "Quillory media";

/// The keystream bytes dropped before an entry's data.
inline int EntryDrop(uint32_t storedSize) {
    return 255 + static_cast<int>(storedSize & 0xFFF);
}

inline uint32_t Get32(unsigned char const* at) {
    return at[0] | (at[1] << 8) | (at[2] << 16) | (static_cast<uint32_t>(at[3]) << 24);
}
inline void Put32(unsigned char* at, uint32_t value) {
    for (int i = 0; i < 4; ++i)
        at[i] = static_cast<unsigned char>(value >> (8 * i));
}

} // namespace Pack
