// The hashes and key comparisons behind HashMap<K, V>.
//
// Text keys are hashed with 32-bit FNV-1a. Narrow text enters byte by byte as signed chars widened to 32 bits (so
// 0xE9 enters as 0xFFFFFFE9 whatever the compiler's char is), wide text one whole 4-byte character at a time.
// 32-bit integer keys are their own hash; a 64-bit one folds its halves together. A type of key of its own specialises
// HashTraits with Hash and Equal.
//
// Thread: pure functions. Failure: a null text hashes as an empty one.
#pragma once

#include <cstdint>
#include <cstring>
#include <cwchar>

namespace QEL {

inline constexpr uint32_t kFnvOffset = 0x811C9DC5u;
inline constexpr uint32_t kFnvPrime = 16777619u;

/// FNV-1a over wide characters until the terminator.
inline uint32_t HashKey(wchar_t const* text) {
    uint32_t h = kFnvOffset;
    if (text)
        for (; *text; ++text)
            h = (h ^ static_cast<uint32_t>(*text)) * kFnvPrime;
    return h;
}

/// FNV-1a over bytes until the terminator, each byte sign-extended.
inline uint32_t HashKeyA(char const* text) {
    uint32_t h = kFnvOffset;
    if (text)
        for (; *text; ++text)
            h = (h ^ static_cast<uint32_t>(static_cast<int32_t>(static_cast<signed char>(*text)))) * kFnvPrime;
    return h;
}

template <typename K>
struct HashTraits;

template <>
struct HashTraits<char const*> {
    static uint32_t Hash(char const* key) { return HashKeyA(key); }
    static bool Equal(char const* a, char const* b) { return std::strcmp(a, b) == 0; }
};

template <>
struct HashTraits<wchar_t const*> {
    static uint32_t Hash(wchar_t const* key) { return HashKey(key); }
    static bool Equal(wchar_t const* a, wchar_t const* b) { return std::wcscmp(a, b) == 0; }
};

template <>
struct HashTraits<unsigned int> {
    static uint32_t Hash(unsigned int key) { return key; }
    static bool Equal(unsigned int a, unsigned int b) { return a == b; }
};

/// A 64-bit key folds its high half onto its low one.
template <>
struct HashTraits<uint64_t> {
    static uint32_t Hash(uint64_t key) { return static_cast<uint32_t>(key ^ (key >> 32)); }
    static bool Equal(uint64_t a, uint64_t b) { return a == b; }
};

} // namespace QEL
