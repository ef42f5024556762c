/*
 * Pins down the hash functions, the bucket choice and the node handling of HashMap, then the
 * lifetime of a Singleton and the scope of a lock. Expected hashes and bucket numbers are computed
 * in the tests from the same constants, so a change to either formula shows up here. Tiny bucket
 * counts force keys to share buckets, which puts the lookup and removal within one bucket to work.
 */
#include "core/containers/HashMap.h"

#include "core/containers/Singleton.h"
#include "core/text/CString.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

namespace {

TEST(HashMap, NarrowKeysHashSignExtendedBytes) {
    // FNV-1a of "a", and of one byte 0xE9 entering as 0xFFFFFFE9.
    EXPECT_EQ(QEL::HashKeyA("a"), 0xE40C292Cu);
    EXPECT_EQ(QEL::HashKeyA("\xE9"), (0x811C9DC5u ^ 0xFFFFFFE9u) * 16777619u);
    // A null key yields the bare starting value, with nothing mixed in.
    EXPECT_EQ(QEL::HashKeyA(nullptr), 0x811C9DC5u);
    EXPECT_EQ(QEL::HashKey(L"a"), 0xE40C292Cu);
    // A wide character enters whole in one step, not byte by byte. The value 0x10000 needs a
    // wchar_t of more than 16 bits.
    EXPECT_EQ(QEL::HashKey(L"\x10000"), (0x811C9DC5u ^ 0x10000u) * 16777619u);
}

TEST(HashMap, BucketsAreMaskedOrReduced) {
    HashMap<unsigned int, int> masked(64);
    HashMap<unsigned int, int> modulo(100);
    for (unsigned int key : {0u, 1u, 77u, 123456u}) {
        // The product wraps at 32 bits. A power-of-two bucket count keeps the low bits, any other
        // takes the remainder: key 1 gives 2654435769, so bucket 57 of 64 and bucket 69 of 100.
        EXPECT_EQ(masked.BucketOf(key), static_cast<int>((key * 0x9E3779B9u) & 63u));
        EXPECT_EQ(modulo.BucketOf(key), static_cast<int>((key * 0x9E3779B9u) % 100u));
    }
}

TEST(HashMap, InsertFindReplaceRemove) {
    HashMap<char const*, int> map(4); // few buckets, so that nodes share them
    std::vector<std::string> names;
    for (int i = 0; i < 40; ++i)
        names.push_back("name" + std::to_string(i));
    // All names are in place before the first c_str() is taken, because a push_back that moves the
    // strings would invalidate the pointers.
    for (int i = 0; i < 40; ++i)
        map.Insert(names[i].c_str(), i);
    EXPECT_EQ(map.Count(), 40);
    // The first node in each of the 4 buckets is no collision; the other 40 - 4 = 36 are.
    EXPECT_EQ(map.Collisions(), 36);
    std::string again = "name7"; // another pointer, equal text
    map.Insert(again.c_str(), 700);
    EXPECT_EQ(map.Count(), 40);
    EXPECT_EQ(map.Get(map.Find("name7")), 700);
    using Map = HashMap<char const*, int>;
    EXPECT_EQ(map.Find("name40"), Map::kAbsent);

    // The removed node shares its bucket with others, and these must stay reachable. Names 3 and 7
    // are skipped below because one is gone and the other now holds 700.
    map.Remove(map.Find("name3"));
    EXPECT_EQ(map.Find("name3"), Map::kAbsent);
    for (int i = 0; i < 40; ++i) {
        if (i != 3 && i != 7) {
            EXPECT_EQ(map.Get(map.Find(names[i].c_str())), i) << names[i];
        }
    }
    EXPECT_EQ(map.Count(), 39);
}

// A bucket addresses 65,536 nodes; a key that would need one more is not stored.
TEST(HashMap, AFullBucketTakesNoMore) {
    using Map = HashMap<unsigned, int>;
    // A single bucket receives every key, so the limit per bucket is also the limit of the map.
    Map map(1);
    for (int i = 0; i < Map::kMaxSlots; ++i)
        ASSERT_NE(map.InsertAbsent(static_cast<unsigned>(i), i), Map::kAbsent) << i;
    const uint32_t last = map.Find(Map::kMaxSlots - 1);
    ASSERT_NE(last, Map::kAbsent);
    EXPECT_EQ(map.Get(last), Map::kMaxSlots - 1);
    // This key lies above all the stored ones, so it needs a new node. The refusal must leave the
    // count as it was.
    EXPECT_EQ(map.InsertAbsent(1u << 20, 7), Map::kAbsent);
    EXPECT_EQ(map.Count(), Map::kMaxSlots);
    EXPECT_EQ(map.Find(1u << 20), Map::kAbsent);
}

TEST(HashMap, StringKeysAreOwnedCopies) {
    HashMap<CString<wchar_t>, int> map(1024);
    {
        // The key is changed and then destroyed at the end of the block, so the lookup below
        // succeeds only if the map holds its own copy of the text.
        CString<wchar_t> key(L"PauseMenuTitle");
        map.Insert(key, 5);
        key = L"changed";
    }
    EXPECT_EQ(map.Get(map.Find(CString<wchar_t>(L"PauseMenuTitle"))), 5);
    EXPECT_EQ(map.BucketOf(CString<wchar_t>(L"x")), static_cast<int>((QEL::HashKey(L"x") * 0x9E3779B9u) & 1023u));
}

struct Counted : Singleton<Counted> {
    static inline int made = 0;
    static inline int destroyed = 0;
    Counted() { ++made; }
    ~Counted() override { ++destroyed; }
};

TEST(Singleton, MadeOnceUnderRacingThreadsAndDestroyedOnce) {
    std::vector<std::thread> threads;
    // Sized up front so that each thread writes its own element and the vector never reallocates;
    // the pointers are read only after the joins.
    std::vector<Counted*> seen(8);
    for (int i = 0; i < 8; ++i)
        threads.emplace_back([&seen, i] { seen[i] = Counted::GetInstance(); });
    for (std::thread& t : threads)
        t.join();
    EXPECT_EQ(Counted::made, 1);
    for (Counted* p : seen)
        EXPECT_EQ(p, seen[0]);
    Counted::Destroy();
    // A repeated Destroy finds no instance and does nothing.
    Counted::Destroy();
    EXPECT_EQ(Counted::destroyed, 1);
    EXPECT_FALSE(Counted::Exists());
}

TEST(CriticalSection, BlockLockHoldsForItsScope) {
    // The lock is const, so both BlockLock and IsLocked have to work through a const reference.
    CriticalSection const lock;
    {
        CriticalSection::BlockLock hold(lock);
        EXPECT_TRUE(lock.IsLocked());
    }
    EXPECT_FALSE(lock.IsLocked());
}

} // namespace
