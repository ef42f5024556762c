/*
 * Maps asset names to regular files below a root directory and reads them through C stdio. Locate
 * turns a name into a path or an empty string, Open turns that path into a heap-allocated handle,
 * and the free functions work on the handle until Close frees it. The length is taken once, at
 * opening, and Seek and Remaining measure against it.
 */
#include "platform/assets/AssetManager.h"

#include <sys/stat.h>

#include <cstdio>
#include <utility>

namespace Assets {

struct Asset {
    std::FILE* file = nullptr;
    long length = 0;
};

namespace {

// A relative name of plain segments: no root, no "..", nothing empty that would climb.
bool IsAssetName(const std::string& name) {
    if (name.empty() || name.front() == '/')
        return false;
    std::size_t start = 0;
    // The `<=` lets an empty last segment through the loop too. For "a/.." the second pass starts
    // at 2 and meets ".."; for "a" the start becomes 2, past the size of 1, and the loop ends.
    while (start <= name.size()) {
        std::size_t end = name.find('/', start);
        if (end == std::string::npos)
            end = name.size();
        const std::string segment = name.substr(start, end - start);
        if (segment == "..")
            return false;
        start = end + 1;
    }
    return true;
}

} // namespace

Manager::Manager(std::string root) {
    SetRoot(std::move(root));
}

Manager& Manager::Default() {
    static Manager manager;
    return manager;
}

void Manager::SetRoot(std::string root) {
    while (root.size() > 1 && root.back() == '/')
        root.pop_back();
    m_root = std::move(root);
}

std::string Manager::Locate(const std::string& name) const {
    std::string relative = name;
    const std::string prefix = m_root.empty() ? std::string() : m_root + "/";
    // With the root "/data", "/data/a.png" becomes "a.png" here, before the name check, which
    // would refuse its leading slash.
    if (!prefix.empty() && relative.compare(0, prefix.size(), prefix) == 0)
        relative.erase(0, prefix.size());
    if (!IsAssetName(relative))
        return {};
    return prefix + relative;
}

Asset* Manager::Open(const std::string& name, Mode /*mode*/) const {
    const std::string path = Locate(name);
    struct stat status {};
    // fopen can succeed on a directory, so the type is checked first.
    if (path.empty() || stat(path.c_str(), &status) != 0 || !S_ISREG(status.st_mode))
        return nullptr;
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file)
        return nullptr;
    return new Asset{file, static_cast<long>(status.st_size)};
}

int Read(Asset* asset, void* buffer, std::size_t n) {
    const std::size_t read = std::fread(buffer, 1, n, asset->file);
    // An error after some bytes arrived still returns their count.
    if (read == 0 && std::ferror(asset->file))
        return -1;
    return static_cast<int>(read);
}

long Seek(Asset* asset, long offset, Whence whence) {
    long base = 0;
    if (whence == Whence::Current)
        base = std::ftell(asset->file);
    else if (whence == Whence::End)
        base = asset->length;
    const long target = base + offset;
    // The end itself is a valid position: with length 100, End and -10 give 90, End and 0 give
    // 100, End and 1 fail.
    if (target < 0 || target > asset->length || std::fseek(asset->file, target, SEEK_SET) != 0)
        return -1;
    return target;
}

long Length(Asset const* asset) {
    return asset->length;
}

long Remaining(Asset const* asset) {
    return asset->length - std::ftell(asset->file);
}

void Close(Asset* asset) {
    if (!asset)
        return;
    std::fclose(asset->file);
    delete asset;
}

} // namespace Assets
