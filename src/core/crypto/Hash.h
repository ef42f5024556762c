// IHash: a message digest fed in pieces; SHA1: the published SHA-1.
//
//     SHA1 sha;
//     sha.Initialize();
//     sha.Append(data, n);          // as many pieces as needed
//     sha.GenerateKey();            // pads and finishes
//     unsigned char digest[20];
//     sha.GetKey(digest);
//
// The byte count is kept in 32 bits, so a message may be at most 512 MiB long. Thread: one at a time. Failure:
// none.
#pragma once

#include <cstdint>

class IHash {
public:
    virtual ~IHash() = default;
    virtual void Initialize() = 0;
    virtual void Append(unsigned char const* data, unsigned n) = 0;
    /// Appends the bytes each XORed with `mask`.
    virtual void Append(unsigned char const* data, unsigned n, unsigned char mask) = 0;
    /// Finishes the message; the digest can then be read.
    virtual void GenerateKey() = 0;
    virtual void GetKey(unsigned char* out) const = 0;
    virtual int GetKeyLength() const = 0;
    virtual int GetBlockSize() const = 0;
};

class SHA1 : public IHash {
public:
    static constexpr int kDigestLength = 20;
    static constexpr int kBlockLength = 64;

    SHA1() { Initialize(); }

    void Initialize() override;
    void Append(unsigned char const* data, unsigned n) override;
    void Append(unsigned char const* data, unsigned n, unsigned char mask) override;
    void GenerateKey() override;
    void GetKey(unsigned char* out) const override;
    int GetKeyLength() const override { return kDigestLength; }
    int GetBlockSize() const override { return kBlockLength; }

private:
    void AddByte(unsigned char byte);
    void Compress();

    uint32_t m_h[5] = {};
    unsigned char m_block[kBlockLength] = {};
    uint32_t m_blockBytes = 0;
    uint32_t m_total = 0;
};
