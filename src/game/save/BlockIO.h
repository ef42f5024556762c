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
//     while (in.Next(header)) { ... in.U32(); ... if (in.Damaged()) break; }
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
inline constexpr uint32_t kStartSize = 16;
inline constexpr uint32_t kStartMark = 1;
} // namespace SaveFormat

void WriteDataHeader(IIOStream& stream, DataBlock const& block);
/// Reads 32 header bytes; false (and a zeroed header) when fewer are left.
bool ReadDataHeader(IIOStream& stream, DataBlock& block);

class BlockWriter {
public:
    explicit BlockWriter(IIOStream& stream) : m_stream(stream) {}
    void Header(DataBlock const& block) { WriteDataHeader(m_stream, block); }
    /// Block 0: the mark that opens every stream.
    void Start();
    void U8(uint8_t v) { Bytes(&v, 1); }
    void U16(uint16_t v);
    void U32(uint32_t v);
    void F64(double v);
    void Bytes(void const* data, unsigned n) { m_stream.Write(data, n); }

private:
    IIOStream& m_stream;
};

class BlockReader {
public:
    explicit BlockReader(IIOStream& stream) : m_stream(stream) {}
    /// The next header: false at the end of the stream, or (damaged) when the stream ends inside a header.
    bool Next(DataBlock& block);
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
};
