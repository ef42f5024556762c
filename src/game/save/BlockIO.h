// The block format shared by both save files: a stream of blocks, each a 32-byte header {id, version, element
// size, element count, 16 reserved zero bytes} and its payload, all little-endian. Every stream begins with block 0,
// whose 16-byte payload starts with the word 1.
//
//     BlockWriter out(stream);
//     out.Header({1, 10, 112, 1});
//     out.U32(coins);
//
//     BlockReader in(stream);
//     DataBlock header;
//     while (in.NextContent(header)) { ... in.U32(); ... if (in.Damaged()) break; }
//     if (in.Unmarked()) { ...the stream is not one of ours: start afresh... }
//
// The reader never reads past the stream: a short read marks it damaged and gives zeros, and counts are checked
// against the bytes left before anything is allocated for them.
//
// Ownership: both borrow the stream. Thread: main thread only. Failure: BlockReader::Damaged.
#pragma once

#include "core/io/IOStream.h"

#include <cstdint>

struct DataBlock {
    uint32_t id = 0;
    uint32_t version = 0;
    uint32_t elementSize = 0;
    uint32_t count = 0;
};

namespace SaveFormat {
inline constexpr unsigned kHeaderBytes = 32;
inline constexpr uint32_t kBlockVersion = 256;
inline constexpr uint32_t kStartBlock = 0;
inline constexpr uint32_t kStartSize = 16;
inline constexpr uint32_t kStartMark = 1;
} // namespace SaveFormat

void WriteDataHeader(IIOStream& stream, DataBlock const& block);
/// Reads 32 header bytes; false (and a zeroed header) when fewer are left.
bool ReadDataHeader(IIOStream& stream, DataBlock& block);

// The writer gathers its bytes in a small buffer of its own and hands them to the stream a buffer at a time, and
// whatever is left when it goes out of scope (or on Flush): a save of many small fields costs a few stream writes.
class BlockWriter {
public:
    explicit BlockWriter(IIOStream& stream) : m_stream(stream) {}
    ~BlockWriter() { Flush(); }
    BlockWriter(BlockWriter const&) = delete;
    BlockWriter& operator=(BlockWriter const&) = delete;

    void Header(DataBlock const& block);
    /// Block 0: the mark that opens every stream.
    void Start();
    void U8(uint8_t v) {
        if (m_used == kBufferBytes)
            Flush();
        m_buffer[m_used++] = v;
    }
    void U16(uint16_t v) {
        unsigned char* at = Room(2);
        at[0] = static_cast<unsigned char>(v);
        at[1] = static_cast<unsigned char>(v >> 8);
    }
    void U32(uint32_t v) {
        unsigned char* at = Room(4);
        for (int i = 0; i < 4; ++i)
            at[i] = static_cast<unsigned char>(v >> (8 * i));
    }
    void F64(double v);
    void Bytes(void const* data, unsigned n);
    /// Hands the gathered bytes to the stream.
    void Flush();

private:
    static constexpr unsigned kBufferBytes = 4096;

    // The next `n` bytes of the buffer (n at most a few), flushing first when they do not fit.
    unsigned char* Room(unsigned n) {
        if (m_used + n > kBufferBytes)
            Flush();
        unsigned char* at = m_buffer + m_used;
        m_used += n;
        return at;
    }

    IIOStream& m_stream;
    unsigned m_used = 0;
    unsigned char m_buffer[kBufferBytes];
};

class BlockReader {
public:
    explicit BlockReader(IIOStream& stream) : m_stream(stream) {}
    /// The next header: false at the end of the stream, or (damaged) when the stream ends inside a header.
    bool Next(DataBlock& block);
    /// The next block that is not a start block. The start blocks are read here: the stream must open with one
    /// (else it is damaged), and one whose mark is not the opening mark ends the walk with Unmarked set.
    bool NextContent(DataBlock& block);
    /// True when a start block held another mark: the bytes are not a save of ours and read as nothing.
    bool Unmarked() const { return m_unmarked; }
    uint8_t U8();
    uint16_t U16();
    uint32_t U32();
    double F64();
    void Skip(unsigned n);
    /// True when `count` elements of at least `bytes` each fit in what is left; marks the reader damaged if not.
    bool Fits(uint32_t count, unsigned bytes);
    unsigned Left() const;
    bool Damaged() const { return m_damaged; }
    void MarkDamaged() { m_damaged = true; }

private:
    bool Take(void* data, unsigned n);

    IIOStream& m_stream;
    bool m_damaged = false;
    bool m_unmarked = false;
    bool m_started = false;
};
