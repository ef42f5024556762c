#include "app/TouchMap.h"

#include <algorithm>

int TouchMap::Map(const Engine::Touch* touch) {
    auto found = std::find(m_entries.begin(), m_entries.end(), touch);
    if (found == m_entries.end())
        found = std::find(m_entries.begin(), m_entries.end(), nullptr);
    if (found == m_entries.end()) {
        m_entries.push_back(touch);
        return Count() - 1;
    }
    *found = touch;
    return static_cast<int>(found - m_entries.begin());
}

void TouchMap::Remove(const Engine::Touch* touch) {
    std::replace(m_entries.begin(), m_entries.end(), touch, static_cast<const Engine::Touch*>(nullptr));
}

void TouchMap::Clear(int capacity) {
    m_entries.clear();
    m_entries.reserve(static_cast<std::size_t>(capacity));
}
