// Writing a file so that it is never seen half-written: the bytes go to "<path>.new" beside it, are synced to the
// disk, and the new file is renamed over the old one. A crash or a full disk at any moment leaves either the old
// file or the new one, whole.
//
//     if (!WriteFileAtomically("/data/user.save", bytes, n)) ...   // the old file is still there
//
// Reading one back whole, never more than a real one can hold:
//
//     QEL::Array<unsigned char> bytes;
//     switch (ReadFileBounded("/data/user.save", kLargestSave, bytes)) { case FileRead::Whole: ... }
//
// The system calls both make go through FileCalls, which a test replaces to fail each of them in turn:
//
//     struct FullDisk : FileCalls { long Write(int, void const*, size_t) override { return -1; } } full;
//     SetFileCalls(&full);   // until SetFileCalls(nullptr)
//
// Thread: any; two writers of the same path at once are the caller's to prevent, and the calls are set while no
// write runs. Failure: a write gives false, with the old file untouched and no "<path>.new" left behind; a read
// tells an absent file from one that is there but cannot be read or is too large, and reads no byte of the latter.
#pragma once

#include "core/containers/Array.h"

#include <cstddef>

/// The system calls of an atomic write, each answering as its POSIX namesake does (-1 for a failure). The base
/// makes the real calls.
class FileCalls {
public:
    virtual ~FileCalls() = default;
    virtual int Open(char const* path, int flags, unsigned mode);
    virtual long Read(int fd, void* data, size_t size);
    virtual long Write(int fd, void const* data, size_t size);
    virtual int Sync(int fd);
    virtual int Close(int fd);
    virtual int Rename(char const* from, char const* to);
    virtual int Unlink(char const* path);
};

/// Makes every later atomic write use `calls` (borrowed); null goes back to the system's.
void SetFileCalls(FileCalls* calls);

bool WriteFileAtomically(char const* path, void const* data, size_t size);
/// Renames `from` over `to` and syncs the directory, through the same calls; false when the rename failed.
bool ReplaceFile(char const* from, char const* to);

/// What reading a whole file found.
enum class FileRead {
    Whole,      ///< every byte read
    Absent,     ///< no file of that name
    Unreadable, ///< something is there that cannot be read as a file: no permission, a folder, a failing disk
    TooLarge,   ///< larger than the limit; nothing of it was read
};

/// Reads the whole file at `path` into `bytes` (emptied first) when it holds at most `limit` bytes.
FileRead ReadFileBounded(char const* path, size_t limit, QEL::Array<unsigned char>& bytes);
