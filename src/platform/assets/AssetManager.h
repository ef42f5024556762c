// The packaged assets of the app, read-only, by path relative to the asset root: the desktop's stand-in for the
// phone's asset manager, over a directory of files.
//
//     Assets::Manager& assets = Assets::Manager::Default();
//     assets.SetRoot("build/release/assets");
//     if (Assets::Asset* a = assets.Open("media.pack")) {
//         long size = Assets::Length(a);
//         Assets::Read(a, buffer, size);
//         Assets::Close(a);
//     }
//
// Names are relative, with '/' between folders. A name that climbs out of the root ("..") or is absolute is not
// an asset, except that an absolute path inside the root (as the engine's search-path lookup gives) is taken
// relative to it. The process has one default manager, whose root the host sets at start-up; tests may make
// managers of their own.
//
// Ownership: an open asset is the caller's until Close. Thread: a manager may be shared once its root is set; one
// asset is used by one thread at a time. Failure: Open gives null, Read gives a short count, Seek gives -1.
#pragma once

#include <cstddef>
#include <string>

namespace Assets {

struct Asset;

/// How an asset will be read. Every mode reads the same bytes here; the mode only states the caller's intent.
enum class Mode { Unknown = 0, Random = 1, Streaming = 2, Buffer = 3 };

/// The origin of Seek, as the C library numbers it.
enum class Whence { Set = 0, Current = 1, End = 2 };

class Manager {
public:
    explicit Manager(std::string root = "");
    static Manager& Default();

    void SetRoot(std::string root);
    const std::string& Root() const { return m_root; }

    /// The asset's file path on disk, or "" when the name is no asset name.
    std::string Locate(const std::string& name) const;
    /// Opens an asset; null when there is none of that name.
    Asset* Open(const std::string& name, Mode mode = Mode::Unknown) const;

private:
    std::string m_root;
};

/// Up to `n` bytes into `buffer`; the count read, 0 at the end, -1 on an error.
int Read(Asset* asset, void* buffer, std::size_t n);
/// Moves the read position; the new position, or -1 when it would leave 0..length.
long Seek(Asset* asset, long offset, Whence whence);
long Length(Asset const* asset);
long Remaining(Asset const* asset);
void Close(Asset* asset);

} // namespace Assets
