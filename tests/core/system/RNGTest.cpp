/*
 * Compares the random generators with std::mt19937, with fixed outputs, or with a twin generator
 * given the same key. The twin works only while both have drawn equally often, so the order of the
 * checks matters. FastRNG is read as a table filled from the twister, with a read position that
 * outlives keying.
 */
#include "core/system/RNG.h"

#include <gtest/gtest.h>

#include <random>

TEST(RNGTwister, OneWordKeyGivesTheStandardSequence) {
    for (uint32_t seed : {5489u, 0u, 0xDEADBEEFu}) {
        RNGTwister rng;
        rng.SetKey(seed);
        std::mt19937 reference(seed);
        // The standard generator holds 624 words of state, so 2000 draws make it renew that state
        // several times.
        for (int i = 0; i < 2000; ++i)
            ASSERT_EQ(rng.GenerateU32(), reference()) << seed << " at " << i;
        EXPECT_EQ(rng.GetGenerationCount(), 2000u);
    }
    RNGTwister rng;
    rng.SetKey(5489);
    EXPECT_EQ(rng.GenerateU32(), 3499211612u);
}

TEST(RNGTwister, ArrayKeyGivesTheReferenceArraySeededSequence) {
    // The first outputs of the published generator seeded by its array routine with {0x123, 0x234, 0x345, 0x456}.
    const uint32_t key[] = {0x123, 0x234, 0x345, 0x456};
    const uint32_t expected[] = {1067595299u, 955945823u,  477289528u, 4107218783u, 4228976476u,
                                 3344332714u, 3355579695u, 227628506u, 810200273u,  2591290167u};
    RNGTwister rng;
    rng.SetKey(key, 4);
    EXPECT_EQ(rng.GetKeyLength(), 4u);
    uint32_t copy[4] = {};
    rng.GetKey(copy);
    EXPECT_EQ(copy[3], 0x456u);
    for (uint32_t value : expected)
        EXPECT_EQ(rng.GenerateU32(), value);

    // Reset starts the same sequence again.
    rng.Reset();
    EXPECT_EQ(rng.GetGenerationCount(), 0u);
    EXPECT_EQ(rng.GenerateU32(), expected[0]);
}

TEST(RNGTwister, RangesAndScaledValues) {
    RNGTwister rng, twin;
    rng.SetKey(42);
    twin.SetKey(42);
    EXPECT_EQ(rng.GenerateU32(5, 5), 5u);
    EXPECT_EQ(rng.GetGenerationCount(), 0u); // drew nothing
    // The size of this range, 2^32, does not fit in 32 bits; the raw draw is expected unchanged.
    EXPECT_EQ(rng.GenerateU32(0, 0xFFFFFFFF), twin.GenerateU32());
    EXPECT_EQ(rng.GenerateU32(10, 19), 10 + twin.GenerateU32() % 10);
    // This divisor is 2^32 - 1, so the largest draw gives exactly 1.0. The float version divides
    // by 2^32, but rounding the largest draw to float reaches 1.0 there too.
    EXPECT_EQ(rng.GenerateF64(), twin.GenerateU32() / 4294967295.0);
    EXPECT_EQ(rng.GenerateF32(), float(twin.GenerateU32()) / 4294967296.0f);
    rng.GenerateSkip(3);
    twin.GenerateSkip(3);
    EXPECT_EQ(rng.GetGenerationCount(), twin.GetGenerationCount());
    for (int i = 0; i < 1000; ++i) {
        const uint32_t die = rng.GenerateU32(1, 6);
        ASSERT_TRUE(die >= 1 && die <= 6);
        const float f = rng.GenerateF32(-2, 3);
        ASSERT_TRUE(f >= -2 && f <= 3);
        const double d = rng.GenerateF64(1, 2);
        ASSERT_TRUE(d >= 1 && d <= 2);
    }
}

TEST(FastRNG, HandsOutTheTwistersValuesInTurnAndRepeats) {
    FastRNG fast;
    fast.SetKey(77);
    std::mt19937 reference(77);
    // SetKey has already drawn the whole table, before the first read.
    EXPECT_EQ(fast.GetGenerationCount(), uint32_t(FastRNG::kTableSize));
    std::vector<uint32_t> first(FastRNG::kTableSize);
    for (uint32_t& v : first) {
        v = fast.GenerateU32();
        ASSERT_EQ(v, reference());
    }
    // The table has been read to its end, so reading starts over. These eight reads leave the
    // position at index 8.
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(fast.GenerateU32(), first[i]);

    // Skipping draws from the twister only; the next outputs stay the same.
    const uint32_t next = first[8];
    fast.GenerateSkip(10);
    EXPECT_EQ(fast.GenerateU32(), next);

    // Keying again refills the table but keeps the read position.
    fast.SetKey(78);
    std::mt19937 other(78);
    std::vector<uint32_t> table(FastRNG::kTableSize);
    for (uint32_t& v : table)
        v = other();
    // Eight repeated reads and the one after the skip have used indexes 0 to 8, hence 9.
    EXPECT_EQ(fast.GenerateU32(), table[9]);
}
