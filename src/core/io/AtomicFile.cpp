#include "core/io/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>

namespace {

constexpr mode_t kFileMode = 0644;
constexpr mode_t kDirectoryMode = 0777;

bool WriteAll(int fd, unsigned char const* data, size_t size) {
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        data += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

// Syncs the directory that holds `path`, so that the rename itself survives a crash.
void SyncDirectory(std::string const& path) {
    const size_t slash = path.rfind('/');
    const std::string directory = slash == std::string::npos ? "." : path.substr(0, slash + 1);
    const int fd = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

} // namespace

bool WriteFileAtomically(char const* path, void const* data, size_t size) {
    const std::string target(path);
    const std::string temporary = target + ".new";
    const size_t slash = target.rfind('/');
    if (slash != std::string::npos && slash > 0)
        ::mkdir(target.substr(0, slash).c_str(), kDirectoryMode);
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, kFileMode);
    if (fd < 0)
        return false;
    bool ok = WriteAll(fd, static_cast<unsigned char const*>(data), size);
    ok = ::fsync(fd) == 0 && ok;
    ok = ::close(fd) == 0 && ok;
    if (ok)
        ok = ::rename(temporary.c_str(), target.c_str()) == 0;
    if (!ok) {
        ::unlink(temporary.c_str());
        return false;
    }
    SyncDirectory(target);
    return true;
}
