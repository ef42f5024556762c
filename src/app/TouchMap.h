// Gives each finger the engine reports a touch slot: the index of its entry in the map.
//
// A finger keeps its slot from the moment it goes down until it is removed; the next new finger takes the
// first freed entry, so slots are reused low first. The touch device has 5 slots; a finger mapped to a slot
// beyond them is ignored by its caller. Main thread only.
#pragma once

#include "core/containers/Array.h"
#include "platform/engine/Events.h"

class TouchMap {
public:
    /// The touch device's slots; fingers mapped beyond these are not written.
    static constexpr int kSlots = 5;

    /// The slot of `touch`: its entry when mapped, else the first free entry, else a new one at the end.
    int MapTouch(const Engine::Touch* touch);
    /// Frees every entry that holds `touch`.
    void RemoveTouch(const Engine::Touch* touch);
    void Clear(int capacity);
    int Count() const { return m_entries.Count(); }

private:
    int Find(const Engine::Touch* touch) const;

    QEL::Array<const Engine::Touch*> m_entries;
};
