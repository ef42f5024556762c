#include "core/io/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>

namespace {

constexpr mode_t kFileMode = 0644;
constexpr mode_t kDirectoryMode = 0777;
constexpr size_t kReadChunk = 16 * 1024;

FileCalls gSystemCalls;
FileCalls* gCalls = &gSystemCalls;

bool WriteAll(int fd, unsigned char const* data, size_t size) {
    while (size > 0) {
        const long n = gCalls->Write(fd, data, size);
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
    const int fd = gCalls->Open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC, 0);
    if (fd >= 0) {
        gCalls->Sync(fd);
        gCalls->Close(fd);
    }
}

} // namespace

int FileCalls::Open(char const* path, int flags, unsigned mode) {
    return ::open(path, flags, static_cast<mode_t>(mode));
}

long FileCalls::Read(int fd, void* data, size_t size) {
    return ::read(fd, data, size);
}

long FileCalls::Write(int fd, void const* data, size_t size) {
    return ::write(fd, data, size);
}

int FileCalls::Sync(int fd) {
    return ::fsync(fd);
}

int FileCalls::Close(int fd) {
    return ::close(fd);
}

int FileCalls::Rename(char const* from, char const* to) {
    return ::rename(from, to);
}

int FileCalls::Unlink(char const* path) {
    return ::unlink(path);
}

void SetFileCalls(FileCalls* calls) {
    gCalls = calls ? calls : &gSystemCalls;
}

bool WriteFileAtomically(char const* path, void const* data, size_t size) {
    const std::string target(path);
    const std::string temporary = target + ".new";
    const size_t slash = target.rfind('/');
    if (slash != std::string::npos && slash > 0)
        ::mkdir(target.substr(0, slash).c_str(), kDirectoryMode);
    const int fd = gCalls->Open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, kFileMode);
    if (fd < 0)
        return false;
    bool ok = WriteAll(fd, static_cast<unsigned char const*>(data), size);
    ok = gCalls->Sync(fd) == 0 && ok;
    ok = gCalls->Close(fd) == 0 && ok;
    if (!ok || !ReplaceFile(temporary.c_str(), target.c_str())) {
        gCalls->Unlink(temporary.c_str());
        return false;
    }
    return true;
}

bool ReplaceFile(char const* from, char const* to) {
    if (gCalls->Rename(from, to) != 0)
        return false;
    SyncDirectory(to);
    return true;
}

FileRead ReadFileBounded(char const* path, size_t limit, QEL::Array<unsigned char>& bytes) {
    bytes.RemoveAll();
    // Not blocking: a pipe in the file's place must not hold the reader up (it is refused below, as no file).
    const int fd = gCalls->Open(path, O_RDONLY | O_CLOEXEC | O_NONBLOCK, 0);
    if (fd < 0)
        return errno == ENOENT || errno == ENOTDIR ? FileRead::Absent : FileRead::Unreadable;
    // A regular file says its size, so a huge one (even a sparse one, which costs no disk) is refused unread.
    struct stat info {};
    FileRead result = FileRead::Whole;
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode))
        result = FileRead::Unreadable;
    else if (static_cast<unsigned long long>(info.st_size) > limit)
        result = FileRead::TooLarge;
    // The size can change under the reader, so the reading itself stops past the limit too. Each read lands in the
    // array's own room at its end.
    while (result == FileRead::Whole) {
        const int at = bytes.Count();
        bytes.Expand(at, static_cast<int>(kReadChunk));
        const long n = gCalls->Read(fd, bytes.Data() + at, kReadChunk);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            result = FileRead::Unreadable;
        if (n <= 0)
            break;
        if (static_cast<size_t>(at) + static_cast<size_t>(n) > limit) {
            result = FileRead::TooLarge;
            break;
        }
        bytes.AddCount(static_cast<int>(n));
    }
    gCalls->Close(fd);
    if (result != FileRead::Whole)
        bytes.RemoveAll();
    return result;
}
