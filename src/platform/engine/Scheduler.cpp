#include "platform/engine/Scheduler.h"

#include <algorithm>
#include <utility>

namespace Engine {

void Scheduler::Schedule(const void* owner, std::string key, Callback callback) {
    for (Entry& e : m_entries) {
        if (e.owner == owner && e.key == key) {
            e.callback = std::move(callback);
            return;
        }
    }
    m_entries.push_back({owner, std::move(key), std::move(callback), m_nextSerial++});
}

void Scheduler::Unschedule(const void* owner, const std::string& key) {
    std::erase_if(m_entries, [&](const Entry& e) { return e.owner == owner && e.key == key; });
}

void Scheduler::UnscheduleAll(const void* owner) {
    std::erase_if(m_entries, [&](const Entry& e) { return e.owner == owner; });
}

bool Scheduler::IsScheduled(const void* owner, const std::string& key) const {
    return std::any_of(m_entries.begin(), m_entries.end(),
                       [&](const Entry& e) { return e.owner == owner && e.key == key; });
}

// Entries are found again by serial number for each call, since a callback may change the list under us.
void Scheduler::Update(float dt) {
    m_serials.clear();
    for (const Entry& e : m_entries)
        m_serials.push_back(e.serial);
    for (unsigned serial : m_serials) {
        const auto found =
            std::find_if(m_entries.begin(), m_entries.end(), [serial](const Entry& e) { return e.serial == serial; });
        if (found == m_entries.end())
            continue;
        Callback callback = found->callback; // the entry may be replaced while it runs
        if (callback)
            callback(dt);
    }
}

} // namespace Engine
