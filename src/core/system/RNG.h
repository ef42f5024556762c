// The game's random generators, behind one interface.
//
//     gRng.SetKey(words, 32);                       // once, at scene entry, from platform random words
//     unsigned slot = gRng.GenerateU32(0, n - 1);   // high is inclusive
//     float spread = gRngFast.GenerateF32(-1, 1);   // effects draw from the fast table
//
// RNGTwister is the published 32-bit Mersenne Twister with its reference seeding: a one-word key gives the
// reference sequence of that seed, a longer key the reference array-seeded sequence. FastRNG fills a table of
// 16,384 twister values whenever it is keyed and hands them out in turn, so an effect's draw costs one table read.
//
// Three globals: gRng for gameplay choices, gRngPrize for level rewards, gRngFast for visual effects. They exist for
// the whole process and must be keyed before use; an unkeyed generator returns 0 for every raw draw. Main thread
// only; nothing fails.
#pragma once

#include "core/containers/Array.h"

#include <cstdint>

class IRNG {
public:
    virtual ~IRNG() = default;

    virtual void SetKey(uint32_t key) = 0;
    /// Keys the generator with a copy of `count` words (at least one).
    virtual void SetKey(const uint32_t* words, uint32_t count) = 0;
    virtual uint32_t GetKeyLength() const = 0;
    virtual const uint32_t* GetKey() const = 0;
    /// Copies the key's words into `destination`, which holds GetKeyLength() words.
    virtual void GetKey(uint32_t* destination) const = 0;
    /// Values drawn since the generator was last keyed or reset.
    virtual uint32_t GetGenerationCount() const = 0;
    virtual void GenerateSkip(uint32_t count) = 0;
    virtual uint32_t GenerateU32() = 0;
    /// The next value scaled to 0..1 (a float rounding can reach 1).
    virtual float GenerateF32() = 0;
    /// The next value scaled to 0..1 inclusive.
    virtual double GenerateF64() = 0;
    /// A value in low..high, both inclusive; low itself, without drawing, when they are equal.
    virtual uint32_t GenerateU32(uint32_t low, uint32_t high) = 0;
    virtual float GenerateF32(float a, float b) = 0;
    virtual double GenerateF64(double a, double b) = 0;
    /// Starts the sequence of the current key again.
    virtual void Reset() = 0;
};

class RNGTwister : public IRNG {
public:
    static constexpr int kStateSize = 624;

    void SetKey(uint32_t key) override;
    void SetKey(const uint32_t* words, uint32_t count) override;
    uint32_t GetKeyLength() const override { return uint32_t(m_key.Count()); }
    const uint32_t* GetKey() const override { return m_key.Data(); }
    void GetKey(uint32_t* destination) const override;
    uint32_t GetGenerationCount() const override { return m_generated; }
    void GenerateSkip(uint32_t count) override;
    uint32_t GenerateU32() override;
    float GenerateF32() override;
    double GenerateF64() override;
    uint32_t GenerateU32(uint32_t low, uint32_t high) override;
    float GenerateF32(float a, float b) override;
    double GenerateF64(double a, double b) override;
    void Reset() override;

private:
    void Regenerate();

    uint32_t m_generated = 0;
    QEL::Array<uint32_t> m_key;
    uint32_t m_state[kStateSize] = {};
    int m_index = 0;
};

class FastRNG : public IRNG {
public:
    static constexpr int kTableSize = 16384;

    FastRNG();

    /// Keys the twister and refills the table; the read position stays where it was.
    void SetKey(uint32_t key) override;
    void SetKey(const uint32_t* words, uint32_t count) override;
    uint32_t GetKeyLength() const override { return m_twister.GetKeyLength(); }
    const uint32_t* GetKey() const override { return m_twister.GetKey(); }
    void GetKey(uint32_t* destination) const override { m_twister.GetKey(destination); }
    uint32_t GetGenerationCount() const override { return m_twister.GetGenerationCount(); }
    /// Draws from the twister only: the table and the read position, and so the next outputs, are unchanged.
    void GenerateSkip(uint32_t count) override { m_twister.GenerateSkip(count); }
    uint32_t GenerateU32() override;
    float GenerateF32() override;
    double GenerateF64() override;
    uint32_t GenerateU32(uint32_t low, uint32_t high) override;
    float GenerateF32(float a, float b) override;
    double GenerateF64(double a, double b) override;
    void Reset() override;

private:
    void Refill();

    RNGTwister m_twister;
    QEL::Array<uint32_t> m_table;
    int m_position = 0;
};

extern RNGTwister gRng;
extern RNGTwister gRngPrize;
extern FastRNG gRngFast;
