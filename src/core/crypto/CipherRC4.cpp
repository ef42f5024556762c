#include "core/crypto/CipherRC4.h"

#include <utility>

CipherRC4::CipherRC4() {
    for (uint32_t k = 0; k < 256; ++k)
        m_s[k] = k;
}

void CipherRC4::Initialize(unsigned char const* key, int keyLength, int drop) {
    m_i = m_j = 0;
    for (uint32_t k = 0; k < 256; ++k)
        m_s[k] = k;
    int position = 0;
    uint32_t j = 0;
    for (int round = 0; round < kScheduleRounds; ++round) {
        for (uint32_t k = 0; k < 256; ++k) {
            j = (j + m_s[k] + key[position]) & 0xFF;
            std::swap(m_s[k], m_s[j]);
            if (++position == keyLength)
                position = 0;
        }
    }
    m_i = m_j = 0;
    for (int n = 0; n < drop; ++n)
        NextByte();
}

unsigned char CipherRC4::NextByte() {
    m_i = (m_i + 1) & 0xFF;
    m_j = (m_j + m_s[m_i]) & 0xFF;
    std::swap(m_s[m_i], m_s[m_j]);
    return static_cast<unsigned char>(m_s[(m_s[m_i] + m_s[m_j]) & 0xFF]);
}

void CipherRC4::Encrypt(unsigned char* buffer, unsigned n) {
    for (unsigned k = 0; k < n; ++k)
        buffer[k] ^= NextByte();
}
