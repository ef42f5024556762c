// Singleton<T>: one lazily created instance of T for the process, destroyed at exit.
//
//     class Resources : public Singleton<Resources> {
//         friend class Singleton<Resources>;   // when the constructor is private
//         ...
//     };
//     Resources* registry = Resources::GetInstance();
//
// The first GetInstance creates the instance under a lock of its own, so any thread may be first. Instances are
// destroyed at process exit in reverse order of creation. Destroy may be called earlier (tests do): the next
// GetInstance makes a fresh one.
//
// Ownership: the singleton owns its instance. Failure: creation failure is not detected.
#pragma once

#include "core/containers/CriticalSection.h"

#include <atomic>
#include <cstdlib>

template <typename T>
class Singleton {
public:
    static T* GetInstance() {
        T* instance = s_instance.load(std::memory_order_acquire);
        if (instance)
            return instance;
        CriticalSection::BlockLock hold(Lock());
        instance = s_instance.load(std::memory_order_relaxed);
        if (!instance) {
            instance = new T();
            s_instance.store(instance, std::memory_order_release);
            if (!s_registered) {
                s_registered = true;
                std::atexit(&Singleton::Destroy);
            }
        }
        return instance;
    }

    /// Deletes the instance, if there is one.
    static void Destroy() {
        T* instance = s_instance.exchange(nullptr, std::memory_order_acq_rel);
        delete instance;
    }

    static bool Exists() { return s_instance.load(std::memory_order_acquire) != nullptr; }

protected:
    Singleton() = default;
    virtual ~Singleton() = default;
    Singleton(Singleton const&) = delete;
    Singleton& operator=(Singleton const&) = delete;

private:
    static CriticalSection const& Lock() {
        static CriticalSection lock;
        return lock;
    }

    static inline std::atomic<T*> s_instance{nullptr};
    static inline bool s_registered = false;
};
