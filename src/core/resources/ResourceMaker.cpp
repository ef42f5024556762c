/*
 * Keeps one table of makers by type name and supplies the defaults for a maker's optional steps.
 * Register and Find both reach the table through TheTable and hold its lock while they scan it, so
 * they may run on different threads. The defaults decline the work: a maker that overrides none of
 * them is used through Create alone.
 */
#include "core/resources/ResourceMaker.h"

#include "core/containers/CriticalSection.h"
#include "core/resources/RawResource.h"

#include <utility>

bool IResourceMaker::Restore(IResource*, ResourceParams const&, IIOStream*) {
    return false;
}

bool IResourceMaker::Prepares(ResourceParams const&) const {
    return false;
}

std::size_t IResourceMaker::PreparedBytes(unsigned char const*, int) const {
    return 0;
}

std::unique_ptr<PreparedFile> IResourceMaker::Prepare(unsigned char const*, int) const {
    return nullptr;
}

IResource* IResourceMaker::Finish(ResourceParams const&, std::unique_ptr<PreparedFile>) {
    return nullptr;
}

namespace ResourceMakers {

namespace {

struct Entry {
    CString<char> type;
    std::unique_ptr<IResourceMaker> maker;
};

struct Table {
    CriticalSection lock;
    QEL::Array<Entry> entries;

    Table() { entries.Push(Entry{CString<char>("raw"), std::make_unique<RawResourceMaker>()}); }
};

Table& TheTable() {
    static Table table;
    return table;
}

} // namespace

void Register(char const* type, std::unique_ptr<IResourceMaker> maker) {
    Table& table = TheTable();
    CriticalSection::BlockLock hold(table.lock);
    for (Entry& entry : table.entries) {
        if (entry.type == type) {
            // Replacing destroys the former maker, so a pointer that Find gave out for this type
            // earlier must not be used afterwards.
            entry.maker = std::move(maker);
            return;
        }
    }
    table.entries.Push(Entry{CString<char>(type), std::move(maker)});
}

IResourceMaker* Find(char const* type) {
    Table& table = TheTable();
    CriticalSection::BlockLock hold(table.lock);
    for (Entry const& entry : table.entries)
        if (entry.type == type)
            return entry.maker.get();
    return nullptr;
}

} // namespace ResourceMakers
