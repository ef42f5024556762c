/*
 * Turns headers and fields into little-endian bytes and back. The writer gathers fields in its
 * buffer but sends headers straight to the stream. The reader checks fields against the bytes
 * left, and its damage flag stays set once raised, so a caller can read several fields and then
 * test Damaged. NextContent stops at the payload, which the caller must consume whole before
 * asking for the next block.
 */
#include "game/save/BlockIO.h"

#include <cstring>

namespace {

// A header is its four words and then reserved bytes, written as zero and not looked at on reading.
constexpr unsigned kWordBytes = 4;
constexpr unsigned kReservedBytes = 16;
static_assert(4 * kWordBytes + kReservedBytes == SaveFormat::kHeaderBytes);

void PutU32(unsigned char* at, uint32_t v) {
    for (unsigned i = 0; i < kWordBytes; ++i)
        at[i] = static_cast<unsigned char>(v >> (8 * i));
}

// The cast comes before the shift because a byte would otherwise widen to a signed int, and a top
// byte of 0x80 or more would reach the sign bit.
uint32_t GetU32(unsigned char const* at) {
    uint32_t v = 0;
    for (unsigned i = 0; i < kWordBytes; ++i)
        v |= static_cast<uint32_t>(at[i]) << (8 * i);
    return v;
}

} // namespace

void WriteDataHeader(IIOStream& stream, DataBlock const& block) {
    unsigned char bytes[SaveFormat::kHeaderBytes] = {};
    PutU32(bytes, block.id);
    PutU32(bytes + kWordBytes, block.version);
    PutU32(bytes + 2 * kWordBytes, block.elementSize);
    PutU32(bytes + 3 * kWordBytes, block.count);
    stream.Write(bytes, sizeof(bytes));
}

bool ReadDataHeader(IIOStream& stream, DataBlock& block) {
    block = DataBlock{};
    unsigned char bytes[SaveFormat::kHeaderBytes] = {};
    if (stream.Read(bytes, sizeof(bytes)) != sizeof(bytes))
        return false;
    block.id = GetU32(bytes);
    block.version = GetU32(bytes + kWordBytes);
    block.elementSize = GetU32(bytes + 2 * kWordBytes);
    block.count = GetU32(bytes + 3 * kWordBytes);
    return true;
}

void BlockWriter::Header(DataBlock const& block) {
    // The header bypasses the buffer, so payload still waiting there must go out first or it would
    // land after this header.
    Flush();
    WriteDataHeader(m_stream, block);
}

void BlockWriter::Bytes(void const* data, unsigned n) {
    auto const* bytes = static_cast<unsigned char const*>(data);
    for (unsigned i = 0; i < n; ++i)
        U8(bytes[i]);
}

void BlockWriter::Flush() {
    if (m_used > 0)
        m_stream.Write(m_buffer, m_used);
    m_used = 0;
}

void BlockWriter::Start() {
    Header({SaveFormat::kStartBlock, SaveFormat::kBlockVersion, SaveFormat::kStartSize, 1});
    U32(SaveFormat::kStartMark);
    const unsigned char zeros[SaveFormat::kStartSize - kWordBytes] = {};
    Bytes(zeros, sizeof(zeros));
}

void BlockWriter::F64(double v) {
    uint64_t bits = 0;
    std::memcpy(&bits, &v, sizeof(bits));
    // Low half first, as BlockReader::F64 expects: 1.0 goes out as 0 and then 0x3ff00000.
    U32(static_cast<uint32_t>(bits));
    U32(static_cast<uint32_t>(bits >> 32));
}

unsigned BlockReader::Left() const {
    const int left = m_stream.GetSize() - m_stream.GetOffset();
    return left > 0 ? static_cast<unsigned>(left) : 0;
}

bool BlockReader::Next(DataBlock& block) {
    block = DataBlock{};
    if (m_damaged || Left() == 0)
        return false;
    // No bytes left is a normal end; 1 to 31 bytes are a cut-off header and count as damage.
    if (Left() < SaveFormat::kHeaderBytes) {
        m_damaged = true;
        return false;
    }
    return ReadDataHeader(m_stream, block);
}

bool BlockReader::NextContent(DataBlock& block) {
    while (!m_unmarked && Next(block)) {
        const bool start = block.id == SaveFormat::kStartBlock;
        if (!m_started && !start) {
            m_damaged = true;
            return false;
        }
        m_started = true;
        if (!start)
            return true;
        // Only 16 bytes are ever written; anything a longer block holds beyond the mark is skipped.
        const uint32_t mark = U32();
        // The mark took 4 bytes, so a 16-byte block skips 12 more.
        Skip(block.elementSize > 4 ? block.elementSize - 4 : 0);
        if (m_damaged)
            return false;
        m_unmarked = mark != SaveFormat::kStartMark;
    }
    return false;
}

bool BlockReader::Take(void* data, unsigned n) {
    if (m_damaged || Left() < n) {
        m_damaged = true;
        // Gives the caller defined zeros, since U16 and U32 pass uninitialised arrays.
        std::memset(data, 0, n);
        return false;
    }
    if (m_stream.Read(data, n) != n) {
        m_damaged = true;
        return false;
    }
    return true;
}

uint8_t BlockReader::U8() {
    uint8_t v = 0;
    Take(&v, 1);
    return v;
}

uint16_t BlockReader::U16() {
    unsigned char b[2];
    Take(b, 2);
    return static_cast<uint16_t>(b[0] | (b[1] << 8));
}

uint32_t BlockReader::U32() {
    unsigned char b[4];
    Take(b, 4);
    return GetU32(b);
}

double BlockReader::F64() {
    // Separate statements fix the order; within one expression the compiler could read the high
    // half first.
    const uint64_t low = U32();
    const uint64_t high = U32();
    const uint64_t bits = low | (high << 32);
    double v = 0;
    std::memcpy(&v, &bits, sizeof(v));
    return v;
}

void BlockReader::Skip(unsigned n) {
    if (m_damaged || Left() < n) {
        m_damaged = true;
        return;
    }
    // Here n is at most Left(), which comes from an int, so the cast cannot overflow.
    m_stream.Seek(static_cast<int>(n), IIOStream::kSeekCurrent);
}

bool BlockReader::Fits(uint32_t count, unsigned bytes) {
    // The product is taken in 64 bits: 0x40000000 elements of 4 bytes would wrap to 0 in 32 bits
    // and pass.
    if (static_cast<uint64_t>(count) * bytes > Left())
        m_damaged = true;
    return !m_damaged;
}
