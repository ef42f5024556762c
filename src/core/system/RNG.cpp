/*
 * Turns a key into a repeatable stream of 32-bit draws. Keying stores the words and rebuilds the
 * twister's state, which draws then hand out word by word until a fresh block has to be twisted
 * from it. The table generator owns a twister that fills its table on each keying or reset, while
 * its own draws only read the table. Both pass raw draws through the same range and scaling
 * helpers.
 */
#include "core/system/RNG.h"

RNGTwister gRng;
RNGTwister gRngPrize;
FastRNG gRngFast;

namespace {

constexpr int kShift = 397;
constexpr uint32_t kMatrix = 0x9908B0DF;
constexpr uint32_t kUpperBit = 0x80000000;
constexpr uint32_t kLowerBits = 0x7FFFFFFF;
constexpr uint32_t kSeedMultiplier = 1812433253;
constexpr uint32_t kArraySeed = 19650218;
constexpr uint32_t kArrayMix = 1664525;
constexpr uint32_t kArrayMixBack = 1566083941;
constexpr float kF32Scale = 1.0f / 4294967296.0f; // 2^-32
constexpr double kF64Divisor = 4294967295.0;

// The formulas shared by every generator, over its raw draws.
uint32_t Ranged(IRNG& rng, uint32_t low, uint32_t high) {
    if (low == high)
        return low;
    // The full range 0 to 0xFFFFFFFF wraps the span to 0, which must not reach the modulus. For
    // 3..7 the span is 5, so a draw of 12 gives 3 + 12 % 5 = 5.
    const uint32_t span = high - low + 1;
    if (span == 0)
        return rng.GenerateU32();
    return low + rng.GenerateU32() % span;
}

float ToF32(uint32_t value) {
    return float(value) * kF32Scale;
}

double ToF64(uint32_t value) {
    return value / kF64Divisor;
}

void SeedState(uint32_t* state, uint32_t seed) {
    state[0] = seed;
    for (uint32_t i = 1; i < RNGTwister::kStateSize; ++i)
        state[i] = kSeedMultiplier * (state[i - 1] ^ (state[i - 1] >> 30)) + i;
}

void SeedStateFromArray(uint32_t* state, const uint32_t* key, uint32_t length) {
    constexpr uint32_t n = RNGTwister::kStateSize;
    SeedState(state, kArraySeed);
    uint32_t i = 1, j = 0;
    // Enough rounds for each key word and each state word from 1 up to be mixed, a short key being
    // reused from its start. Since key[0] is read even for length 0, the key must not be empty.
    for (uint32_t k = length > n ? length : n; k > 0; --k) {
        state[i] = (state[i] ^ ((state[i - 1] ^ (state[i - 1] >> 30)) * kArrayMix)) + key[j] + j;
        if (++i >= n) {
            // The next round reads state[0] as the predecessor of word 1, so the last word is
            // carried there.
            state[0] = state[n - 1];
            i = 1;
        }
        if (++j >= length)
            j = 0;
    }
    for (uint32_t k = n - 1; k > 0; --k) {
        state[i] = (state[i] ^ ((state[i - 1] ^ (state[i - 1] >> 30)) * kArrayMixBack)) - i;
        if (++i >= n) {
            state[0] = state[n - 1];
            i = 1;
        }
    }
    // The set top bit rules out an all-zero state, which would twist into zeros for ever.
    state[0] = kUpperBit;
}

} // namespace

void RNGTwister::SetKey(uint32_t key) {
    SetKey(&key, 1);
}

void RNGTwister::SetKey(const uint32_t* words, uint32_t count) {
    m_key.RemoveAll();
    for (uint32_t i = 0; i < count; ++i)
        m_key.Push(words[i]);
    Reset();
}

void RNGTwister::GetKey(uint32_t* destination) const {
    for (uint32_t word : m_key)
        *destination++ = word;
}

void RNGTwister::Reset() {
    m_generated = 0;
    if (m_key.Count() == 1)
        SeedState(m_state, m_key[0]);
    else if (m_key.Count() > 1)
        SeedStateFromArray(m_state, m_key.Data(), uint32_t(m_key.Count()));
    // Without a key the state stays as it is (zero for a generator never keyed), which draws zeros.
    m_index = kStateSize;
}

void RNGTwister::Regenerate() {
    auto twist = [this](int i, uint32_t next, uint32_t ahead) {
        const uint32_t y = (m_state[i] & kUpperBit) | (next & kLowerBits);
        m_state[i] = ahead ^ (y >> 1) ^ ((y & 1) ? kMatrix : 0);
    };
    // Works in place and in ascending order: up to i = 226 the word ahead is still an old one,
    // from 227 on it is already renewed. Another order changes the sequence.
    for (int i = 0; i < kStateSize; ++i)
        twist(i, m_state[(i + 1) % kStateSize], m_state[(i + kShift) % kStateSize]);
    m_index = 0;
}

uint32_t RNGTwister::GenerateU32() {
    // Reset leaves the index at the end, so the first draw after it twists the seeded words.
    if (m_index >= kStateSize)
        Regenerate();
    // The shifts alter only the returned copy; the state word must stay raw for the next
    // Regenerate.
    uint32_t y = m_state[m_index++];
    y ^= y >> 11;
    y ^= (y << 7) & 0x9D2C5680;
    y ^= (y << 15) & 0xEFC60000;
    y ^= y >> 18;
    ++m_generated;
    return y;
}

void RNGTwister::GenerateSkip(uint32_t count) {
    for (uint32_t i = 0; i < count; ++i)
        GenerateU32();
}

float RNGTwister::GenerateF32() {
    return ToF32(GenerateU32());
}

double RNGTwister::GenerateF64() {
    return ToF64(GenerateU32());
}

uint32_t RNGTwister::GenerateU32(uint32_t low, uint32_t high) {
    return Ranged(*this, low, high);
}

float RNGTwister::GenerateF32(float a, float b) {
    return a + (b - a) * GenerateF32();
}

double RNGTwister::GenerateF64(double a, double b) {
    return a + (b - a) * GenerateF64();
}

FastRNG::FastRNG() : m_table(kTableSize, 0) {
    m_table.Push(0u, kTableSize);
}

void FastRNG::SetKey(uint32_t key) {
    m_twister.SetKey(key);
    Refill();
}

void FastRNG::SetKey(const uint32_t* words, uint32_t count) {
    m_twister.SetKey(words, count);
    Refill();
}

void FastRNG::Reset() {
    m_twister.Reset();
    Refill();
}

void FastRNG::Refill() {
    for (uint32_t& entry : m_table)
        entry = m_twister.GenerateU32();
}

uint32_t FastRNG::GenerateU32() {
    const uint32_t value = m_table[m_position];
    // The wrap to 0 does not refill the table, so draws repeat every 16,384 until the next keying
    // or reset.
    m_position = (m_position + 1) % kTableSize;
    return value;
}

float FastRNG::GenerateF32() {
    return ToF32(GenerateU32());
}

double FastRNG::GenerateF64() {
    return ToF64(GenerateU32());
}

uint32_t FastRNG::GenerateU32(uint32_t low, uint32_t high) {
    return Ranged(*this, low, high);
}

float FastRNG::GenerateF32(float a, float b) {
    return a + (b - a) * GenerateF32();
}

double FastRNG::GenerateF64(double a, double b) {
    return a + (b - a) * GenerateF64();
}
