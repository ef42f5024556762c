/*
 * Keeps fingers in an array whose index is the slot; a removed finger leaves a null entry, since
 * erasing it would shift the slots of later fingers.
 */
#include "app/TouchMap.h"

int TouchMap::Find(const Engine::Touch* touch) const {
    for (int i = 0; i < m_entries.Count(); ++i)
        if (m_entries[i] == touch)
            return i;
    return -1;
}

// With entries {A, null, C} a new D gets slot 1; with {A, B} it gets slot 2.
int TouchMap::MapTouch(const Engine::Touch* touch) {
    int slot = Find(touch);
    if (slot < 0)
        slot = Find(nullptr);
    if (slot < 0) {
        m_entries.Push(touch);
        return m_entries.Count() - 1;
    }
    m_entries[slot] = touch;
    return slot;
}

void TouchMap::RemoveTouch(const Engine::Touch* touch) {
    for (int i = 0; i < m_entries.Count(); ++i)
        if (m_entries[i] == touch)
            m_entries[i] = nullptr;
}

void TouchMap::Clear(int capacity) {
    m_entries.Purge();
    m_entries.EnsureCapacity(capacity);
}
