// HashMap<K, V>: a fixed number of buckets, each a growable array of {key, value} nodes.
//
//     HashMap<char const*, int> map(64, 0, 0);   // 64 buckets, each empty and doubling as it fills
//     map.Insert(name, 3);                       // keeps the pointer: `name` must outlive the entry
//     uint32_t at = map.Find(name);
//     if (at != HashMap<char const*, int>::kAbsent)
//         map.Get(at) += 1;
//
// The bucket count never changes (there is no rehashing); a power of two turns the reduction into a mask. A
// position is (bucket << 16) | slot, so a map has at most 65,536 buckets of 65,536 addressable entries. A position
// stays valid until the next Insert into, or Remove from, the same bucket.
//
// Ownership: text-pointer keys (`char const*`, `wchar_t const*`) are borrowed; other keys and all values are owned
// copies. Thread: one thread at a time. Failure: Find gives kAbsent for a missing key; a stale position is a bug.
#pragma once

#include "core/containers/Array.h"
#include "core/containers/HashKey.h"

#include <cassert>
#include <cstdint>

template <typename K, typename V>
class HashMap {
public:
    struct hashnode {
        K key;
        V value;
    };

    static constexpr uint32_t kAbsent = 0xFFFFFFFFu;
    static constexpr uint32_t kGoldenRatio = 0x9E3779B9u;
    static constexpr int kMaxBuckets = 1 << 16;
    /// The nodes one bucket can address; callers bound what they insert so that no bucket fills.
    static constexpr int kMaxSlots = 1 << 16;

    explicit HashMap(int bucketCount, int bucketCapacity = 0, int bucketGrowthStep = 0) : m_buckets(bucketCount, 1) {
        assert(bucketCount >= 1 && bucketCount <= kMaxBuckets);
        for (int i = 0; i < bucketCount; ++i)
            m_buckets.Push(QEL::Array<hashnode>(bucketCapacity, bucketGrowthStep));
        const auto count = static_cast<uint32_t>(bucketCount);
        m_powerOfTwo = count >= 2 && (count & (count - 1)) == 0;
        m_reduce = m_powerOfTwo ? count - 1 : count;
    }

    /// A bucket count for about `entries` entries: the power of two at or above it, within what a map can have.
    static int BucketsFor(int entries) {
        int buckets = 1;
        while (buckets < entries && buckets < kMaxBuckets)
            buckets *= 2;
        return buckets;
    }

    int Count() const { return m_count; }
    int BucketCount() const { return m_buckets.Count(); }
    int Collisions() const { return m_collisions; }
    /// The bucket a key falls into.
    int BucketOf(K const& key) const {
        const uint32_t h = QEL::HashTraits<K>::Hash(key) * kGoldenRatio;
        return static_cast<int>(m_powerOfTwo ? h & m_reduce : h % m_reduce);
    }

    uint32_t Find(K const& key) const {
        const int bucket = BucketOf(key);
        QEL::Array<hashnode> const& nodes = m_buckets[bucket];
        for (int i = 0; i < nodes.Count(); ++i)
            if (QEL::HashTraits<K>::Equal(nodes[i].key, key))
                return Position(bucket, i);
        return kAbsent;
    }

    /// Stores `value` under `key`, replacing the node of an equal key; returns the node's position. A new key in a
    /// full bucket is a bug: it asserts, and in release nothing is stored and the answer is kAbsent.
    uint32_t Insert(K const& key, V const& value) {
        const int bucket = BucketOf(key);
        QEL::Array<hashnode>& nodes = m_buckets[bucket];
        for (int i = 0; i < nodes.Count(); ++i) {
            if (QEL::HashTraits<K>::Equal(nodes[i].key, key)) {
                nodes[i].key = key;
                nodes[i].value = value;
                return Position(bucket, i);
            }
        }
        assert(nodes.Count() < kMaxSlots);
        return Append(bucket, key, value);
    }
    /// Stores `value` under `key`, which the caller knows the map does not hold, without searching its bucket; returns
    /// the node's position, or kAbsent (nothing stored) when the bucket is full.
    uint32_t InsertAbsent(K const& key, V const& value) { return Append(BucketOf(key), key, value); }

    V& Get(uint32_t position) { return Node(position).value; }
    V const& Get(uint32_t position) const { return const_cast<HashMap*>(this)->Node(position).value; }
    K const& GetKey(uint32_t position) const { return const_cast<HashMap*>(this)->Node(position).key; }

    void Remove(uint32_t position) {
        QEL::Array<hashnode>& nodes = m_buckets[static_cast<int>(position >> 16)];
        nodes.Remove(static_cast<int>(position & 0xFFFFu));
        --m_count;
    }

    /// Empties every bucket; bucket buffers are kept.
    void RemoveAll() {
        for (QEL::Array<hashnode>& nodes : m_buckets)
            nodes.RemoveAll();
        m_count = 0;
    }

    /// Calls `visit(key, value)` for every entry, bucket by bucket in insertion order within a bucket.
    template <typename Visit>
    void ForEach(Visit visit) const {
        for (QEL::Array<hashnode> const& nodes : m_buckets)
            for (hashnode const& node : nodes)
                visit(node.key, node.value);
    }

private:
    uint32_t Append(int bucket, K const& key, V const& value) {
        QEL::Array<hashnode>& nodes = m_buckets[bucket];
        if (nodes.Count() >= kMaxSlots)
            return kAbsent;
        if (!nodes.IsEmpty())
            ++m_collisions;
        nodes.Push(hashnode{key, value});
        ++m_count;
        return Position(bucket, nodes.Count() - 1);
    }
    static uint32_t Position(int bucket, int slot) {
        return (static_cast<uint32_t>(bucket) << 16) | static_cast<uint32_t>(slot);
    }
    hashnode& Node(uint32_t position) {
        return m_buckets[static_cast<int>(position >> 16)][static_cast<int>(position & 0xFFFFu)];
    }

    QEL::Array<QEL::Array<hashnode>> m_buckets;
    int m_count = 0;
    bool m_powerOfTwo = false;
    uint32_t m_reduce = 1;
    int m_collisions = 0;
};
