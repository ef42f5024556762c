#include "core/crypto/Hash.h"

namespace {

uint32_t Rotate(uint32_t x, int n) {
    return (x << n) | (x >> (32 - n));
}

} // namespace

void SHA1::Initialize() {
    m_h[0] = 0x67452301u;
    m_h[1] = 0xEFCDAB89u;
    m_h[2] = 0x98BADCFEu;
    m_h[3] = 0x10325476u;
    m_h[4] = 0xC3D2E1F0u;
    m_blockBytes = 0;
    m_total = 0;
}

void SHA1::AddByte(unsigned char byte) {
    m_block[m_blockBytes++] = byte;
    if (m_blockBytes == kBlockLength) {
        Compress();
        m_blockBytes = 0;
    }
}

void SHA1::Append(unsigned char const* data, unsigned n) {
    for (unsigned i = 0; i < n; ++i)
        AddByte(data[i]);
    m_total += n;
}

void SHA1::Append(unsigned char const* data, unsigned n, unsigned char mask) {
    for (unsigned i = 0; i < n; ++i)
        AddByte(data[i] ^ mask);
    m_total += n;
}

void SHA1::GenerateKey() {
    const uint32_t bits = m_total * 8u;
    AddByte(0x80);
    while (m_blockBytes != kBlockLength - 8)
        AddByte(0);
    for (int i = 0; i < 4; ++i)
        AddByte(0); // the upper half of the 64-bit length
    for (int shift = 24; shift >= 0; shift -= 8)
        AddByte(static_cast<unsigned char>(bits >> shift));
}

void SHA1::GetKey(unsigned char* out) const {
    for (int i = 0; i < 5; ++i)
        for (int b = 0; b < 4; ++b)
            out[4 * i + b] = static_cast<unsigned char>(m_h[i] >> (24 - 8 * b));
}

void SHA1::Compress() {
    uint32_t w[80];
    for (int i = 0; i < 16; ++i)
        w[i] = (static_cast<uint32_t>(m_block[4 * i]) << 24) | (static_cast<uint32_t>(m_block[4 * i + 1]) << 16) |
               (static_cast<uint32_t>(m_block[4 * i + 2]) << 8) | m_block[4 * i + 3];
    for (int i = 16; i < 80; ++i)
        w[i] = Rotate(w[i - 3] ^ w[i - 8] ^ w[i - 14] ^ w[i - 16], 1);
    uint32_t a = m_h[0], b = m_h[1], c = m_h[2], d = m_h[3], e = m_h[4];
    for (int i = 0; i < 80; ++i) {
        uint32_t f = 0;
        uint32_t k = 0;
        if (i < 20) {
            f = (b & c) | (~b & d);
            k = 0x5A827999u;
        } else if (i < 40) {
            f = b ^ c ^ d;
            k = 0x6ED9EBA1u;
        } else if (i < 60) {
            f = (b & c) | (b & d) | (c & d);
            k = 0x8F1BBCDCu;
        } else {
            f = b ^ c ^ d;
            k = 0xCA62C1D6u;
        }
        const uint32_t t = Rotate(a, 5) + f + e + k + w[i];
        e = d;
        d = c;
        c = Rotate(b, 30);
        b = a;
        a = t;
    }
    m_h[0] += a;
    m_h[1] += b;
    m_h[2] += c;
    m_h[3] += d;
    m_h[4] += e;
}
