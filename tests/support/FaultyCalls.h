// File calls for the tests of saving: one chosen call fails, once or from then on, or is where the process dies;
// files can be made unreadable, and reading them is counted.
//
//     FaultyCalls counting;                     // fails nothing, counts every kind of call
//     SetFileCalls(&counting); Save(); ...
//     FaultyCalls faulty(FaultyCalls::Call::Rename, 1, FaultyCalls::Fault::Kill);
//     SetFileCalls(&faulty); Save();            // the second rename never happens, nor anything after it
//     SetFileCalls(nullptr);
#pragma once

#include "core/io/AtomicFile.h"

#include <fcntl.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <string_view>

// The file calls a save makes, of which one chosen call fails (once or from then on) or is where the process dies.
class FaultyCalls : public FileCalls {
public:
    enum class Call { Open, Write, ShortWrite, Sync, Rename, kCount };
    enum class Fault { Once, ForGood, Kill };

    FaultyCalls() = default; // counts, failing nothing
    FaultyCalls(Call call, int index, Fault fault) : m_call(call), m_index(index), m_fault(fault) {}

    int Open(char const* path, int flags, unsigned mode) override {
        const std::string name = std::filesystem::path(path).filename().string();
        if ((flags & O_ACCMODE) == O_RDONLY && (flags & O_DIRECTORY) == 0) {
            ++reads[name];
            // What a file without read permission answers to anyone but root.
            if (unreadable.count(name) != 0) {
                errno = EACCES;
                return -1;
            }
        }
        return Strikes(Call::Open) ? Failed() : FileCalls::Open(path, flags, mode);
    }
    long Read(int fd, void* data, size_t size) override { return m_dead ? Failed() : FileCalls::Read(fd, data, size); }
    long Write(int fd, void const* data, size_t size) override {
        if (m_dead)
            return Failed();
        // A write is counted both as a write and as one that may come up short.
        if (Strikes(Call::Write))
            return Failed();
        if (Strikes(Call::ShortWrite) && size > 1) {
            const long written = FileCalls::Write(fd, data, size / 2);
            if (m_fault == Fault::Kill)
                m_dead = true;
            return written;
        }
        return FileCalls::Write(fd, data, size);
    }
    // A kill is not a power cut: what was written stays, synced or not, so a sync that goes through does nothing.
    int Sync(int /*fd*/) override { return Strikes(Call::Sync) ? Failed() : 0; }
    int Close(int fd) override { return m_dead ? Failed() : FileCalls::Close(fd); }
    int Rename(char const* from, char const* to) override {
        if (Strikes(Call::Rename))
            return Failed();
        const int result = FileCalls::Rename(from, to);
        // Only what a save puts in place is kept: a damaged file moved aside may be a folder, or huge.
        if (result == 0 && !std::string_view(to).ends_with(".damaged")) {
            const std::filesystem::path file(to);
            std::ifstream in(file, std::ios::binary);
            placed[file.filename().string()].assign(std::istreambuf_iterator<char>(in), {});
        }
        return result;
    }
    int Unlink(char const* path) override { return m_dead ? Failed() : FileCalls::Unlink(path); }

    int Count(Call call) const { return m_seen[static_cast<int>(call)]; }
    /// The bytes that the last rename of each file (by name) put in place.
    std::map<std::string, std::string> placed;
    /// Files (by name) that refuse to open for reading, as a file without read permission does.
    std::set<std::string> unreadable;
    /// How often each file (by name) was opened for reading.
    std::map<std::string, int> reads;

private:
    // True when this call fails: the chosen one, any later one of its kind when it fails for good, and every call
    // once the process is dead. A kill lets the chosen call do nothing and stops everything after it.
    bool Strikes(Call call) {
        if (m_dead)
            return true;
        const int index = m_seen[static_cast<int>(call)]++;
        if (call != m_call || index < m_index || (index > m_index && m_fault != Fault::ForGood))
            return false;
        if (m_fault == Fault::Kill && call != Call::ShortWrite)
            m_dead = true;
        return call != Call::ShortWrite;
    }
    static int Failed() {
        errno = EIO;
        return -1;
    }

    Call m_call = Call::kCount;
    int m_index = 0;
    Fault m_fault = Fault::Once;
    bool m_dead = false;
    int m_seen[static_cast<int>(Call::kCount)] = {};
};
