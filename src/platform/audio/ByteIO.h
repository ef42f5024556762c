// Little-endian reading and writing for the sound engine's file formats.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

namespace Audio {

/// Reads fields in order from a buffer; once a read runs past the end every later read fails too.
class ByteReader {
public:
    ByteReader(const uint8_t* data, size_t size) : m_data(data), m_size(size) {}

    bool U8(uint8_t& v) { return Take(&v, 1); }
    bool U16(uint16_t& v) {
        uint8_t b[2];
        if (!Take(b, 2))
            return false;
        v = static_cast<uint16_t>(b[0] | (b[1] << 8));
        return true;
    }
    bool U32(uint32_t& v) {
        uint8_t b[4];
        if (!Take(b, 4))
            return false;
        // Each byte is widened to uint32_t before the shift, since a byte of 0x80 or more,
        // promoted to int and shifted by 24, would reach the sign bit.
        v = static_cast<uint32_t>(b[0]) | (static_cast<uint32_t>(b[1]) << 8) | (static_cast<uint32_t>(b[2]) << 16) |
            (static_cast<uint32_t>(b[3]) << 24);
        return true;
    }
    bool F32(float& v) {
        uint32_t bits;
        if (!U32(bits))
            return false;
        std::memcpy(&v, &bits, 4);
        return true;
    }
    // m_pos never passes m_size, so this subtraction cannot wrap, whereas m_pos + n could. With 10
    // bytes, m_pos at 8 and n of 4, the test is 4 > 2: nothing is copied, m_pos stays at 8 and
    // m_ok turns false for good, so even a U8 that would fit fails afterwards.
    bool Take(void* out, size_t n) {
        if (!m_ok || n > m_size - m_pos) {
            m_ok = false;
            return false;
        }
        std::memcpy(out, m_data + m_pos, n);
        m_pos += n;
        return true;
    }
    size_t Remaining() const { return m_size - m_pos; }

private:
    const uint8_t* m_data;
    size_t m_size;
    size_t m_pos = 0;
    bool m_ok = true;
};

// Appends to a vector that the caller owns and must keep alive as long as the writer. Wider values
// are split low half first, so U32(0x01020304) appends 04 03 02 01.
class ByteWriter {
public:
    explicit ByteWriter(std::vector<uint8_t>& out) : m_out(out) {}
    void U8(uint8_t v) { m_out.push_back(v); }
    void U16(uint16_t v) {
        U8(static_cast<uint8_t>(v));
        U8(static_cast<uint8_t>(v >> 8));
    }
    void U32(uint32_t v) {
        U16(static_cast<uint16_t>(v));
        U16(static_cast<uint16_t>(v >> 16));
    }
    void F32(float v) {
        uint32_t bits;
        std::memcpy(&bits, &v, 4);
        U32(bits);
    }
    void Bytes(const void* p, size_t n) {
        const size_t at = m_out.size();
        m_out.resize(at + n);
        std::memcpy(m_out.data() + at, p, n);
    }

private:
    std::vector<uint8_t>& m_out;
};

} // namespace Audio
