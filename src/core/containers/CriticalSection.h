// CriticalSection: a plain, non-recursive mutex with a flag saying whether it is held; BlockLock holds one for a
// scope.
//
//     CriticalSection m_lock;
//     void Registry::Add(...) {
//         CriticalSection::BlockLock hold(m_lock);
//         ...
//     }
//
// Locking is a const operation, so const members can guard themselves. Locking twice from one thread blocks for
// ever: no path may do that. A mutex that cannot be taken raises the platform's system error, which nothing
// catches; it ends the program, the one exception the game lets escape.
#pragma once

#include <atomic>
#include <mutex>

class CriticalSection {
public:
    CriticalSection() = default;
    CriticalSection(CriticalSection const&) = delete;
    CriticalSection& operator=(CriticalSection const&) = delete;

    void Lock() const {
        m_mutex.lock();
        m_locked.store(true, std::memory_order_relaxed);
    }
    void Unlock() const {
        m_locked.store(false, std::memory_order_relaxed);
        m_mutex.unlock();
    }
    /// Whether some thread holds the lock now; for assertions only.
    bool IsLocked() const { return m_locked.load(std::memory_order_relaxed); }

    /// Locks a CriticalSection for the life of this object.
    class BlockLock {
    public:
        explicit BlockLock(CriticalSection const& section) : m_section(&section) { m_section->Lock(); }
        explicit BlockLock(CriticalSection const* section) : m_section(section) { m_section->Lock(); }
        ~BlockLock() { m_section->Unlock(); }
        BlockLock(BlockLock const&) = delete;
        BlockLock& operator=(BlockLock const&) = delete;

    private:
        CriticalSection const* m_section;
    };

private:
    mutable std::atomic<bool> m_locked{false};
    mutable std::mutex m_mutex;
};
