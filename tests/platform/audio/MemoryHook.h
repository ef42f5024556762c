// A file hook over files held in memory, for the sound engine's tests.
#pragma once

#include "platform/audio/FileHook.h"

#include <atomic>
#include <cstring>
#include <map>
#include <string>
#include <vector>

class MemoryHook : public Audio::IFileHook {
public:
    // An open handle points straight at the vector in this map. Adding files leaves the others in
    // place, but an open one must not be erased or changed.
    std::map<std::string, std::vector<uint8_t>> files;
    // Files opened less files closed. It is atomic because the engine's I/O thread closes streams
    // while a test reads the count.
    std::atomic<int> open{0};

    bool Open(uint32_t id, Audio::FileKind kind, Audio::OpenMode mode, Audio::FileScope scope,
              Audio::FileDesc& out) override {
        return Open((std::to_string(id) + (kind == Audio::FileKind::Bank ? ".bnk" : ".wem")).c_str(), mode, scope, out);
    }
    bool Open(const char* name, Audio::OpenMode mode, Audio::FileScope, Audio::FileDesc& out) override {
        auto it = files.find(name);
        if (it == files.end() || mode != Audio::OpenMode::Read)
            return false;
        out.size = it->second.size();
        out.handle = &it->second;
        ++open;
        return true;
    }
    bool Read(Audio::FileDesc& d, uint64_t at, void* buffer, size_t size) override {
        const auto& bytes = *static_cast<std::vector<uint8_t>*>(d.handle);
        // Subtracts instead of adding at and size, so a huge size cannot wrap round. With 10
        // bytes, 4 from offset 8 is refused, since only 2 are left: there are no partial reads.
        if (at > bytes.size() || size > bytes.size() - at)
            return false;
        std::memcpy(buffer, bytes.data() + at, size);
        return true;
    }
    bool Write(Audio::FileDesc&, uint64_t, const void*, size_t) override { return false; }
    bool Close(Audio::FileDesc& d) override {
        // A second Close fails and does not count down again.
        if (!d.handle)
            return false;
        d.handle = nullptr;
        --open;
        return true;
    }
};
