// How the sound engine reaches its files. The engine never opens a file itself: it asks the hook that its owner hands
// to `Audio::Engine::Init`, always from the engine's one I/O thread, so a hook needs no lock of its own as long as
// nothing else uses the same reader. Banks and streamed music are named by id; the hook turns an id into a path.
// A file may be localised: the hook then looks for it in the folder of the current language first and falls back to
// the common file, so that a language that lacks it still plays the sound everyone else hears.
#pragma once

#include <cstddef>
#include <cstdint>

namespace Audio {

/// What a file id names.
enum class FileKind : uint8_t { Bank, Media };

/// How a file is opened. `WriteOverwrite` creates the file or replaces what it held.
enum class OpenMode : uint8_t { Read, Write, ReadWrite, WriteOverwrite };

/// Whether a file has a version of its own for each language.
enum class FileScope : uint8_t { Common, Localised };

/// An open file as the hook describes it. `handle` belongs to the hook.
struct FileDesc {
    uint64_t size = 0;
    uint32_t sector = 0;
    void* handle = nullptr;
    uint32_t device = 0;
};

class IFileHook {
public:
    virtual ~IFileHook() = default;
    /// Opens a bank ("<id>.bnk") or streamed media ("<id>.wem"); false when there is no such file.
    virtual bool Open(uint32_t fileId, FileKind kind, OpenMode mode, FileScope scope, FileDesc& out) = 0;
    /// Opens a file by name below the hook's base path.
    virtual bool Open(const char* fileName, OpenMode mode, FileScope scope, FileDesc& out) = 0;
    /// Reads exactly `size` bytes from `position`; false when fewer were read.
    virtual bool Read(FileDesc& desc, uint64_t position, void* buffer, size_t size) = 0;
    /// Writes exactly `size` bytes at `position`; false when fewer were written.
    virtual bool Write(FileDesc& desc, uint64_t position, const void* buffer, size_t size) = 0;
    /// Closes a file that this hook opened; false for a descriptor it does not know.
    virtual bool Close(FileDesc& desc) = 0;
};

} // namespace Audio
