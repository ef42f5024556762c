// QEL::Array<T>: the engine layer's growable array.
//
//     QEL::Array<int> ids;             // empty, no storage yet; grows by doubling
//     QEL::Array<Node*> list(64, 16);  // 64 slots at once, then 16 more at each step
//     ids.Push(7);
//     for (int id : ids) ...
//     ids.RemoveAll();                 // keeps the buffer for the next frame
//
// Storage comes from malloc and free, and elements are placed by construction in place. The buffer never shrinks
// except through Purge, so per-frame lists reuse it. Growth follows one rule (CalculateNewCapacity): a growth step
// of 0 doubles the capacity, a positive step adds whole steps until the need is met.
//
// Ownership: the array owns its elements and destroys them when it is destroyed, purged or emptied. Elements are
// relocated (moved when they can be, copied otherwise) whenever the buffer grows, so pointers into the array do not
// survive a push. Pushing or inserting one of the array's own elements is safe.
//
// Thread: one thread at a time; the array takes no lock. Failure: allocation failure is not detected; an index out
// of range is a bug and asserts.
#pragma once

#include <cassert>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <new>
#include <type_traits>
#include <utility>

namespace QEL {

/// Copy-constructs `source` into a raw slot; a null slot is left alone.
template <typename T>
inline void CopyConstruct(T* slot, T const& source) {
    if (slot)
        ::new (static_cast<void*>(slot)) T(source);
}

/// Runs the destructor of the element in `slot`, leaving raw storage behind.
template <typename T>
inline void Destruct(T* slot) {
    slot->~T();
}

template <typename T>
class Array {
public:
    Array() = default;
    /// Allocates `capacity` slots at once (count 0); `growthStep` 0 means doubling.
    Array(int capacity, int growthStep) : m_step(growthStep) {
        assert(capacity >= 0 && growthStep >= 0);
        if (capacity > 0) {
            m_items = Allocate(capacity);
            m_capacity = capacity;
        }
    }
    Array(Array const& other) : m_count(0), m_step(other.m_step) {
        if (other.m_capacity > 0) {
            m_items = Allocate(other.m_capacity);
            m_capacity = other.m_capacity;
        }
        CopyIn(other);
    }
    Array(Array&& other) noexcept
        : m_items(std::exchange(other.m_items, nullptr)),
          m_count(std::exchange(other.m_count, 0)),
          m_capacity(std::exchange(other.m_capacity, 0)),
          m_step(other.m_step) {}
    Array& operator=(Array const& other) {
        if (this == &other)
            return *this;
        RemoveAll();
        EnsureCapacity(CalculateNewCapacity(other.m_count));
        CopyIn(other);
        return *this;
    }
    Array& operator=(Array&& other) noexcept {
        if (this != &other) {
            Purge();
            m_items = std::exchange(other.m_items, nullptr);
            m_count = std::exchange(other.m_count, 0);
            m_capacity = std::exchange(other.m_capacity, 0);
            m_step = other.m_step;
        }
        return *this;
    }
    ~Array() { Purge(); }

    int Count() const { return m_count; }
    int Capacity() const { return m_capacity; }
    int GrowthStep() const { return m_step; }
    bool IsEmpty() const { return m_count == 0; }
    T* Data() { return m_items; }
    T const* Data() const { return m_items; }

    T& operator[](int index) {
        assert(index >= 0 && index < m_count);
        return m_items[index];
    }
    T const& operator[](int index) const {
        assert(index >= 0 && index < m_count);
        return m_items[index];
    }
    T& Last() { return (*this)[m_count - 1]; }
    T const& Last() const { return (*this)[m_count - 1]; }

    T* begin() { return m_items; }
    T* end() { return m_items + m_count; }
    T const* begin() const { return m_items; }
    T const* end() const { return m_items + m_count; }

    /// The capacity that fits `need` elements under this array's growth rule; the current one when it suffices.
    int CalculateNewCapacity(int need) const {
        if (m_capacity >= need)
            return m_capacity;
        if (m_step > 0) {
            const int steps = (need - m_capacity + m_step - 1) / m_step;
            return m_capacity + m_step * (steps < 1 ? 1 : steps);
        }
        int capacity = m_capacity < 1 ? 1 : m_capacity;
        while (capacity < need)
            capacity *= 2;
        return capacity;
    }

    /// Grows the buffer to exactly `capacity` slots when it is smaller.
    void EnsureCapacity(int capacity) {
        if (m_capacity < capacity)
            Regrow(capacity);
    }

    void Push(T const& value) {
        if (m_count == m_capacity)
            GrowWith(CalculateNewCapacity(m_count + 1), [&](T* slot) { ::new (static_cast<void*>(slot)) T(value); });
        else
            ::new (static_cast<void*>(m_items + m_count)) T(value);
        ++m_count;
    }
    void Push(T&& value) {
        if (m_count == m_capacity)
            GrowWith(CalculateNewCapacity(m_count + 1),
                     [&](T* slot) { ::new (static_cast<void*>(slot)) T(std::move(value)); });
        else
            ::new (static_cast<void*>(m_items + m_count)) T(std::move(value));
        ++m_count;
    }
    /// Appends `n` copies of `value`.
    void Push(T const& value, int n) {
        assert(n >= 0);
        auto fill = [&](T* slot) {
            for (int i = 0; i < n; ++i)
                ::new (static_cast<void*>(slot + i)) T(value);
        };
        if (m_count + n > m_capacity)
            GrowWith(CalculateNewCapacity(m_count + n), fill);
        else
            fill(m_items + m_count);
        m_count += n;
    }
    /// Appends one value-initialised element (zero for plain types) and returns it.
    T& Push() {
        EnsureCapacity(CalculateNewCapacity(m_count + 1));
        ::new (static_cast<void*>(m_items + m_count)) T();
        return m_items[m_count++];
    }

    /// Inserts a copy of `value` before `position` (0..count).
    void Insert(int position, T const& value) {
        T copy(value); // `value` may be one of ours, and is about to move
        Insert(position, std::move(copy));
    }
    void Insert(int position, T&& value) {
        assert(position >= 0 && position <= m_count);
        if (Owns(&value)) {
            T copy(std::move(value));
            Expand(position, 1);
            ::new (static_cast<void*>(m_items + position)) T(std::move(copy));
        } else {
            Expand(position, 1);
            ::new (static_cast<void*>(m_items + position)) T(std::move(value));
        }
        ++m_count;
    }

    /// Opens `n` raw slots at `position`, moving the later elements up. Count is unchanged: the caller constructs
    /// the new elements in place and then raises the count with `AddCount`.
    void Expand(int position, int n) {
        assert(position >= 0 && position <= m_count && n >= 0);
        if (m_count + n > m_capacity) {
            const int capacity = CalculateNewCapacity(m_count + n);
            T* items = Allocate(capacity);
            Relocate(m_items, items, position);
            Relocate(m_items + position, items + position + n, m_count - position);
            Adopt(items, capacity);
            return;
        }
        for (int i = m_count - 1; i >= position; --i) {
            ::new (static_cast<void*>(m_items + i + n)) T(std::move_if_noexcept(m_items[i]));
            Destruct(m_items + i);
        }
    }
    /// Counts `n` slots filled in place after `Expand` as live.
    void AddCount(int n) {
        assert(n >= 0 && m_count + n <= m_capacity);
        m_count += n;
    }

    /// Removes one element; the later ones move down and keep their order.
    void Remove(int index) { Remove(index, 1); }
    /// Removes `n` elements from `index` on; the later ones move down and keep their order.
    void Remove(int index, int n) {
        assert(index >= 0 && n >= 0 && index + n <= m_count);
        for (int i = index; i < index + n; ++i)
            Destruct(m_items + i);
        for (int i = index + n; i < m_count; ++i) {
            ::new (static_cast<void*>(m_items + i - n)) T(std::move_if_noexcept(m_items[i]));
            Destruct(m_items + i);
        }
        m_count -= n;
    }

    /// Destroys every element; the buffer stays for reuse.
    void RemoveAll() {
        for (int i = 0; i < m_count; ++i)
            Destruct(m_items + i);
        m_count = 0;
    }
    /// Destroys every element and frees the buffer. The growth step stays.
    void Purge() {
        RemoveAll();
        std::free(m_items);
        m_items = nullptr;
        m_capacity = 0;
    }

    /// The index of the first element equal to `value`, or -1.
    int IndexOf(T const& value) const {
        for (int i = 0; i < m_count; ++i)
            if (m_items[i] == value)
                return i;
        return -1;
    }

private:
    static T* Allocate(int capacity) { return static_cast<T*>(std::malloc(sizeof(T) * static_cast<size_t>(capacity))); }

    // Moves (or copies) `n` live elements from `from` to raw slots at `to`, destroying the originals.
    static void Relocate(T* from, T* to, int n) {
        if constexpr (std::is_trivially_copyable_v<T>) {
            if (n > 0)
                std::memcpy(static_cast<void*>(to), from, sizeof(T) * static_cast<size_t>(n));
        } else {
            for (int i = 0; i < n; ++i) {
                ::new (static_cast<void*>(to + i)) T(std::move_if_noexcept(from[i]));
                Destruct(from + i);
            }
        }
    }

    bool Owns(T const* p) const {
        return std::less_equal<T const*>()(m_items, p) && std::less<T const*>()(p, m_items + m_count);
    }
    // Replaces the buffer with `items` of `capacity` slots, into which the elements were already relocated.
    void Adopt(T* items, int capacity) {
        std::free(m_items);
        m_items = items;
        m_capacity = capacity;
    }
    void Regrow(int capacity) {
        T* items = Allocate(capacity);
        Relocate(m_items, items, m_count);
        Adopt(items, capacity);
    }
    // Grows to `capacity`, letting `place` construct the new elements behind the live ones first, so that they may
    // be made from elements of the old buffer.
    template <typename Place>
    void GrowWith(int capacity, Place place) {
        T* items = Allocate(capacity);
        place(items + m_count);
        Relocate(m_items, items, m_count);
        Adopt(items, capacity);
    }

    void CopyIn(Array const& other) {
        for (int i = 0; i < other.m_count; ++i)
            ::new (static_cast<void*>(m_items + i)) T(other.m_items[i]);
        m_count = other.m_count;
    }

    T* m_items = nullptr;
    int m_count = 0;
    int m_capacity = 0;
    int m_step = 0;
};

} // namespace QEL
