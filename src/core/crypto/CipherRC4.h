// CipherRC4: an RC4 stream cipher whose key schedule runs 256 times over, and whose first keystream bytes are
// thrown away. The same call enciphers and deciphers.
//
//     CipherRC4 cipher;
//     cipher.Initialize(key, keyLength, 255);   // drop 255 keystream bytes
//     cipher.Encrypt(buffer, n);                 // in place
//
// Because of the repeated schedule the keystream differs from plain RC4 with the same key; packs and profile
// files rely on it. Thread: one at a time. Failure: none.
#pragma once

#include <cstdint>

class CipherRC4 {
public:
    static constexpr int kScheduleRounds = 256;

    CipherRC4();
    void Initialize(unsigned char const* key, int keyLength, int drop);
    void Encrypt(unsigned char* buffer, unsigned n);

private:
    unsigned char NextByte();

    uint32_t m_i = 0;
    uint32_t m_j = 0;
    uint32_t m_s[256];
};
