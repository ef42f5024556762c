// Writing a file so that it is never seen half-written: the bytes go to "<path>.new" beside it, are synced to the
// disk, and the new file is renamed over the old one. A crash or a full disk at any moment leaves either the old
// file or the new one, whole.
//
//     if (!WriteFileAtomically("/data/user.save", bytes, n)) ...   // the old file is still there
//
// Thread: any; two writers of the same path at once are the caller's to prevent. Failure: false, with the old
// file untouched and no "<path>.new" left behind.
#pragma once

#include <cstddef>

bool WriteFileAtomically(char const* path, void const* data, size_t size);
