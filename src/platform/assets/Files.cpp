/*
 * Looks up engine files on disk and reads or replaces whole files. Directories are stored with a
 * closing slash, so that a lookup is plain concatenation: the asset root first, then the search
 * paths in list order, until a regular file is found. Nothing is cached, so each lookup asks the
 * file system again.
 */
#include "platform/assets/Files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <utility>

namespace Engine {

namespace {

// An empty path stays empty: a slash added to it would turn the working directory into the root of
// the file system.
std::string WithSlash(std::string path) {
    if (!path.empty() && path.back() != '/')
        path += '/';
    return path;
}

} // namespace

Files& Files::Get() {
    static Files files;
    return files;
}

void Files::SetAssetRoot(std::string root) {
    m_root = WithSlash(std::move(root));
}

void Files::AddSearchPath(const std::string& path, bool front) {
    // The slash goes on before the comparison, so "shaders" and "shaders/" count as one entry. A
    // path already listed keeps its place, even when `front` is set.
    std::string entry = WithSlash(path);
    if (std::find(m_searchPaths.begin(), m_searchPaths.end(), entry) != m_searchPaths.end())
        return;
    if (front)
        m_searchPaths.insert(m_searchPaths.begin(), std::move(entry));
    else
        m_searchPaths.push_back(std::move(entry));
}

std::string Files::Directory(const std::string& searchPath) const {
    // Relative entries meet the root here and not when added, so a later SetAssetRoot applies to
    // them too.
    return !searchPath.empty() && searchPath.front() == '/' ? searchPath : m_root + searchPath;
}

std::string Files::FullPathForFilename(const std::string& name) const {
    if (name.empty())
        return {};
    if (name.front() == '/')
        return IsFile(name) ? name : std::string();
    if (IsFile(m_root + name))
        return m_root + name;
    for (const std::string& searchPath : m_searchPaths) {
        std::string candidate = Directory(searchPath) + name;
        if (IsFile(candidate))
            return candidate;
    }
    return {};
}

void Files::SetWritablePath(std::string path) {
    m_writable = WithSlash(std::move(path));
}

bool Files::IsFile(const std::string& path) {
    struct stat info {};
    return stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

bool Files::ReadData(const std::string& path, std::vector<unsigned char>& data) {
    data.clear();
    FILE* file = std::fopen(path.c_str(), "rb");
    if (!file)
        return false;
    unsigned char buffer[16384];
    std::size_t got = 0;
    while ((got = std::fread(buffer, 1, sizeof buffer, file)) > 0)
        data.insert(data.end(), buffer, buffer + got);
    // fread gives 0 both at the end and on an error; ferror tells them apart and must be asked
    // before fclose. After an error `data` keeps the bytes read so far.
    const bool ok = !std::ferror(file);
    std::fclose(file);
    return ok;
}

bool Files::ReadString(const std::string& path, std::string& text) {
    std::vector<unsigned char> data;
    const bool ok = ReadData(path, data);
    text.assign(data.begin(), data.end());
    return ok;
}

bool Files::WriteData(const std::string& path, const void* data, std::size_t size) {
    const std::string temporary = path + ".new";
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0)
        return false;
    const auto* bytes = static_cast<const unsigned char*>(data);
    std::size_t done = 0;
    // write may take fewer bytes than offered, so the loop goes on from `done`. With size 0 it is
    // skipped and an empty file results.
    while (done < size) {
        const ssize_t wrote = ::write(fd, bytes + done, size - done);
        if (wrote <= 0)
            break;
        done += static_cast<std::size_t>(wrote);
    }
    // The data is flushed to disk before the rename, so that the final name does not come to stand
    // for contents still unwritten.
    const bool written = done == size && ::fsync(fd) == 0;
    // The order matters: close runs first, so the descriptor is released even after a failed
    // write, and rename is reached only when everything before it succeeded. Otherwise the old
    // file stays as it was.
    if (::close(fd) != 0 || !written || std::rename(temporary.c_str(), path.c_str()) != 0) {
        ::unlink(temporary.c_str());
        return false;
    }
    return true;
}

bool Files::RemoveFile(const std::string& path) {
    return ::unlink(path.c_str()) == 0;
}

} // namespace Engine
