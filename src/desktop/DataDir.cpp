/*
 * Chooses the saves directory and holds it for one process through an flock on a file inside it.
 * The default path may come out empty, which Open turns into its first error. Open then makes the
 * directory, proves it writable and takes the lock, and a failing step fills the error string and
 * returns null. On success the locked descriptor passes to the DataDir, whose destructor closes it
 * and so frees the lock.
 */
#include "desktop/DataDir.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

namespace Desktop {

namespace {

constexpr const char* kLockFile = "quillory.lock";

std::string Reason(int error) {
    return std::strerror(error);
}

} // namespace

std::string DefaultDataDir(const std::function<const char*(const char*)>& getEnv) {
    // A relative value counts as unset: with XDG_DATA_HOME "data" and HOME "/home/me" the result
    // is "/home/me/.local/share/quillory".
    if (const char* xdg = getEnv("XDG_DATA_HOME"); xdg && xdg[0] == '/')
        return std::string(xdg) + "/quillory";
    if (const char* home = getEnv("HOME"); home && home[0] == '/')
        return std::string(home) + "/.local/share/quillory";
    return {};
}

std::unique_ptr<DataDir> DataDir::Open(const std::string& path, std::string* error) {
    if (path.empty()) {
        *error = "no place for the saves: set HOME or XDG_DATA_HOME, or give --data-dir";
        return nullptr;
    }
    std::error_code made;
    std::filesystem::create_directories(path, made);
    if (made) {
        *error = "cannot make the data directory " + path + ": " + made.message();
        return nullptr;
    }
    if (!std::filesystem::is_directory(path)) {
        *error = "the data directory " + path + " is not a directory";
        return nullptr;
    }
    // access() alone would trust permission bits that a read-only mount or an ACL overrides, so make the file.
    const std::string lockPath = path + "/" + kLockFile;
    // Close-on-exec matters because an flock lasts while any copy of the descriptor is open, so a
    // program started from here could otherwise keep the directory locked.
    const int fd = ::open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0 || ::access(path.c_str(), W_OK) != 0) {
        *error = "cannot write to the data directory " + path + ": " + Reason(errno);
        if (fd >= 0)
            ::close(fd);
        return nullptr;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        // Saved first, since close may overwrite errno.
        const int why = errno;
        ::close(fd);
        *error = why == EWOULDBLOCK ? "another Quillory is already running on the data directory " + path
                                    : "cannot lock the data directory " + path + ": " + Reason(why);
        return nullptr;
    }
    return std::unique_ptr<DataDir>(new DataDir(path, fd));
}

DataDir::~DataDir() {
    ::close(m_lockFd);
}

} // namespace Desktop
