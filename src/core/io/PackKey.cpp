/*
 * Decodes the hex table completely before using it, then keys a cipher with one part of it to
 * unmask another part, which becomes the key.
 */
#include "core/io/PackKey.h"

#include "core/crypto/CipherRC4.h"

namespace {

constexpr int kTableBytes = 256;
constexpr int kCipherKeyBytes = 20;
constexpr int kDropAt = 20;
constexpr int kKeyRunAt = 21;

int Nibble(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

} // namespace

void MakePackKey(std::string_view tableHex, QEL::Array<unsigned char>& key) {
    // Emptied first, so each early return hands back an empty key.
    key.RemoveAll();
    if (tableHex.size() != 2 * kTableBytes)
        return;
    unsigned char table[kTableBytes];
    for (int i = 0; i < kTableBytes; ++i) {
        const int high = Nibble(tableHex[2 * i]);
        const int low = Nibble(tableHex[2 * i + 1]);
        if (high < 0 || low < 0)
            return;
        // The digits "7f" give 7 * 16 + 15 = 127.
        table[i] = static_cast<unsigned char>(high * 16 + low);
    }
    CipherRC4 cipher;
    cipher.Initialize(table, kCipherKeyBytes, table[kDropAt]);
    unsigned char run[kPackKeyLength];
    for (int i = 0; i < kPackKeyLength; ++i)
        run[i] = table[kKeyRunAt + i];
    // RC4 XORs with its keystream, so Encrypt also undoes the masking.
    cipher.Encrypt(run, kPackKeyLength);
    for (unsigned char b : run)
        key.Push(b);
}
