// FileName: a path split into directory, file name, extension and base name.
//
//     FileName name("data\\levels\\a.b.txt");
//     name.GetDirectory();   // "data/levels/"
//     name.GetFileName();    // "a.b.txt"
//     name.GetExtension();   // "txt"
//     name.GetBaseName();    // "a.b"
//     name.SetDirectory("saves");   // full path "saves/a.b.txt"
//
// Backslashes become '/' when a path is given. The directory ends at the last '/', ':' or '\\' and keeps it. The
// extension is what follows the file name's last '.', without the dot. Plain value; no failure.
#pragma once

#include "core/text/CString.h"

class FileName {
public:
    FileName() = default;
    FileName(char const* path); // NOLINT(google-explicit-constructor): paths are passed as text everywhere
    FileName(CString<char> const& path) : FileName(path.Str()) {} // NOLINT(google-explicit-constructor)

    CString<char> const& GetFullPath() const { return m_full; }
    CString<char> const& GetDirectory() const { return m_directory; }
    CString<char> const& GetFileName() const { return m_file; }
    CString<char> const& GetExtension() const { return m_extension; }
    CString<char> const& GetBaseName() const { return m_base; }
    char const* c_str() const { return m_full.Str(); }

    /// Sets the directory, adding a trailing '/' to a non-empty one that lacks it.
    void SetDirectory(char const* directory);
    void SetFileName(char const* file);
    /// Sets extension and base name again from the file name.
    void ExtractExtension();
    /// Splits directory and file name again from the full path.
    void ExtractDirectoryAndName();

private:
    CString<char> m_full;
    CString<char> m_directory;
    CString<char> m_file;
    CString<char> m_extension;
    CString<char> m_base;
};
