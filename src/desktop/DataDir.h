// The directory the desktop game keeps its saves in, held for one running game at a time.
//
//     std::string error;
//     auto dir = Desktop::DataDir::Open(Desktop::DefaultDataDir(getenv), &error);
//     if (!dir) { fprintf(stderr, "quillory: %s\n", error.c_str()); return 1; }
//
// `Open` creates the directory (and those above it) when needed, checks that files can be made in it and
// locks it: a second game on the same directory fails to open it until the first one has exited. The check
// and the lock use a file of their own ("quillory.lock"); no save is read, made or changed. The lock goes with
// the object, or with the process. Main thread only.
#pragma once

#include <functional>
#include <memory>
#include <string>

namespace Desktop {

/// $XDG_DATA_HOME/quillory when that is set to an absolute path, else $HOME/.local/share/quillory; empty when
/// neither can be found. `getEnv` reads an environment variable (null when unset).
std::string DefaultDataDir(const std::function<const char*(const char*)>& getEnv);

class DataDir {
public:
    ~DataDir();
    DataDir(const DataDir&) = delete;
    DataDir& operator=(const DataDir&) = delete;

    /// Null, with the reason in `error`, when the directory cannot be made, written or locked.
    static std::unique_ptr<DataDir> Open(const std::string& path, std::string* error);

    const std::string& Path() const { return m_path; }

private:
    DataDir(std::string path, int lockFd) : m_path(std::move(path)), m_lockFd(lockFd) {}

    std::string m_path;
    int m_lockFd;
};

} // namespace Desktop
