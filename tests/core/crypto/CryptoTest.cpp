/*
 * Checks SHA1 against known digests, with the message fed in pieces of several sizes, and
 * CipherRC4 against its own contract. The cipher's keystream must differ from textbook RC4, skip
 * the requested number of leading bytes, and undo itself when a second cipher is set up in the
 * same way. Hex and Digest turn raw results into text that can be compared.
 */
#include "core/crypto/CipherRC4.h"
#include "core/crypto/Hash.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <utility>
#include <vector>

namespace {

// Each byte becomes two lower-case digits; the third char of the buffer holds the terminator that
// snprintf writes.
std::string Hex(unsigned char const* bytes, int n) {
    std::string out;
    char two[3];
    for (int i = 0; i < n; ++i) {
        std::snprintf(two, sizeof two, "%02x", bytes[i]);
        out += two;
    }
    return out;
}

// Runs the whole sequence: Initialize, any number of Append calls, GenerateKey to finish, GetKey
// to copy out 20 bytes. The piece size must not be 0, or the loop would not advance. An empty
// message makes no Append call at all.
std::string Digest(std::string const& message, unsigned piece) {
    SHA1 sha;
    sha.Initialize();
    auto const* data = reinterpret_cast<unsigned char const*>(message.data());
    for (size_t at = 0; at < message.size(); at += piece)
        sha.Append(data + at, static_cast<unsigned>(std::min<size_t>(piece, message.size() - at)));
    sha.GenerateKey();
    unsigned char digest[20];
    sha.GetKey(digest);
    return Hex(digest, 20);
}

TEST(SHA1, MatchesThePublishedVectors) {
    struct Case {
        std::string message;
        char const* digest;
    } cases[] = {
        {"", "da39a3ee5e6b4b0d3255bfef95601890afd80709"},
        {"abc", "a9993e364706816aba3e25717850c26c9cd0d89d"},
        // 56 bytes: the length no longer fits in the first final block.
        {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq", "84983e441c3bd26ebaae4aa1f95129e5e54670f1"},
        {"abcdefghbcdefghicdefghijdefghijkefghijklfghijklmghijklmnhijklmnoijklmnopjklmnopqklmnopqrlmnopqrsmnopqrstnopq"
         "rstu",
         "a49b2446a02c645bf419f995b67091253a04a259"},
        {std::string(1000000, 'a'), "34aa973cd4c4daa4f61eeb2bdbad27316534016f"},
    };
    // The digest must not depend on how the input is cut. Pieces of 1 and 7 fill a 64-byte block
    // gradually, 64 matches it exactly, and 1000 spans 15 blocks with 40 bytes left over.
    for (Case const& c : cases)
        for (unsigned piece : {1u, 7u, 64u, 1000u})
            EXPECT_EQ(Digest(c.message, piece), c.digest) << c.message.size() << " bytes in pieces of " << piece;
    // No Initialize call here: a newly constructed object must be ready for Append.
    SHA1 sha;
    const unsigned char masked[] = {'a' ^ 0x5A, 'b' ^ 0x5A, 'c' ^ 0x5A};
    // The third argument is XORed onto each byte before hashing, so 'a' ^ 0x5A turns back into 'a'
    // and the digest is that of "abc".
    sha.Append(masked, 3, 0x5A);
    sha.GenerateKey();
    unsigned char digest[20];
    sha.GetKey(digest);
    EXPECT_EQ(Hex(digest, 20), "a9993e364706816aba3e25717850c26c9cd0d89d");
    EXPECT_EQ(sha.GetKeyLength(), 20);
    EXPECT_EQ(sha.GetBlockSize(), 64);
}

// Plain RC4, for comparison.
std::vector<unsigned char> PlainKeystream(std::vector<unsigned char> const& key, int n) {
    unsigned char s[256];
    for (int i = 0; i < 256; ++i)
        s[i] = static_cast<unsigned char>(i);
    // The key schedule runs once over the table, repeating the key as needed, so the key must not
    // be empty.
    for (int i = 0, j = 0; i < 256; ++i) {
        j = (j + s[i] + key[i % key.size()]) & 0xFF;
        std::swap(s[i], s[j]);
    }
    std::vector<unsigned char> out;
    for (int k = 0, i = 0, j = 0; k < n; ++k) {
        i = (i + 1) & 0xFF;
        j = (j + s[i]) & 0xFF;
        std::swap(s[i], s[j]);
        out.push_back(s[(s[i] + s[j]) & 0xFF]);
    }
    return out;
}

TEST(CipherRC4, RoundTripsAndDropsItsFirstBytes) {
    // The key contains a zero byte, so its length has to come from the argument and not from a
    // terminator.
    const std::vector<unsigned char> key = {'K', 'e', 'y', 0, 0xFF, 7};
    // Enciphering zeros leaves the keystream itself in the buffer. The second stream is 10 bytes
    // shorter because its cipher drops the first 10.
    std::vector<unsigned char> stream0(64, 0), stream10(54, 0);
    CipherRC4 a;
    a.Initialize(key.data(), static_cast<int>(key.size()), 0);
    a.Encrypt(stream0.data(), 64);
    EXPECT_NE(stream0, PlainKeystream(key, 64)); // the schedule runs many times
    CipherRC4 b;
    b.Initialize(key.data(), static_cast<int>(key.size()), 10);
    b.Encrypt(stream10.data(), 54);
    EXPECT_EQ(stream10, std::vector<unsigned char>(stream0.begin() + 10, stream0.end()));

    std::string text = "the same call deciphers";
    auto* bytes = reinterpret_cast<unsigned char*>(text.data());
    // Encrypt moves the cipher along its keystream, so deciphering takes a second object that
    // starts at the same position, with the same key and the same drop.
    CipherRC4 out, in;
    out.Initialize(key.data(), static_cast<int>(key.size()), 255);
    in.Initialize(key.data(), static_cast<int>(key.size()), 255);
    out.Encrypt(bytes, static_cast<unsigned>(text.size()));
    EXPECT_NE(text, "the same call deciphers");
    in.Encrypt(bytes, static_cast<unsigned>(text.size()));
    EXPECT_EQ(text, "the same call deciphers");
}

} // namespace
