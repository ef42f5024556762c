#pragma once

// The game's Mersenne Twister, rebuilt here so that the generator can foresee what the game will do with the
// files it writes: the letter shuffle of every level and the coin-tile plan both come from this sequence. It keys
// and draws exactly as the game's own generator does (one-word keys use the single-seed set-up, longer keys the
// array set-up), so a change on either side breaks the committed content and the tests that read it.

#include <array>
#include <cstdint>
#include <vector>

namespace puzzlegen {

class Twister {
public:
    void SetKey(std::uint32_t key) {
        Seed(key);
        m_index = kSize;
    }

    void SetKey(const std::vector<std::uint32_t>& key) {
        Seed(19650218u);
        std::uint32_t i = 1;
        std::uint32_t j = 0;
        const auto n = static_cast<std::uint32_t>(key.size());
        for (std::uint32_t k = kSize > n ? kSize : n; k > 0; --k) {
            m_state[i] = (m_state[i] ^ ((m_state[i - 1] ^ (m_state[i - 1] >> 30)) * 1664525u)) + key[j] + j;
            ++i;
            ++j;
            if (i >= kSize) {
                m_state[0] = m_state[kSize - 1];
                i = 1;
            }
            if (j >= n) {
                j = 0;
            }
        }
        for (std::uint32_t k = kSize - 1; k > 0; --k) {
            m_state[i] = (m_state[i] ^ ((m_state[i - 1] ^ (m_state[i - 1] >> 30)) * 1566083941u)) - i;
            ++i;
            if (i >= kSize) {
                m_state[0] = m_state[kSize - 1];
                i = 1;
            }
        }
        m_state[0] = 0x80000000u;
        m_index = kSize;
    }

    std::uint32_t Next() {
        if (m_index >= kSize) {
            Regenerate();
        }
        std::uint32_t y = m_state[m_index++];
        y ^= y >> 11;
        y ^= (y << 7) & 0x9D2C5680u;
        y ^= (y << 15) & 0xEFC60000u;
        y ^= y >> 18;
        return y;
    }

    // A value from low to high, both included, as the game draws it.
    std::uint32_t Next(std::uint32_t low, std::uint32_t high) {
        if (low == high) {
            return low;
        }
        const std::uint32_t span = high - low + 1;
        const std::uint32_t value = Next();
        return span == 0 ? value : low + value % span;
    }

private:
    static constexpr std::uint32_t kSize = 624;

    void Seed(std::uint32_t seed) {
        m_state[0] = seed;
        for (std::uint32_t i = 1; i < kSize; ++i) {
            m_state[i] = 1812433253u * (m_state[i - 1] ^ (m_state[i - 1] >> 30)) + i;
        }
    }

    void Regenerate() {
        for (std::uint32_t i = 0; i < kSize; ++i) {
            const std::uint32_t y = (m_state[i] & 0x80000000u) | (m_state[(i + 1) % kSize] & 0x7FFFFFFFu);
            m_state[i] = m_state[(i + 397) % kSize] ^ (y >> 1) ^ ((y & 1u) != 0 ? 0x9908B0DFu : 0u);
        }
        m_index = 0;
    }

    std::array<std::uint32_t, kSize> m_state{};
    std::uint32_t m_index = kSize;
};

} // namespace puzzlegen
