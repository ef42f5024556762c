/*
 * Keeps a path and its parts in step: construction cuts the full path into directory and file
 * name, then the file name into base name and extension, while the setters put the full path
 * together again from the parts.
 */
#include "core/io/FileName.h"

namespace {

bool IsSeparator(char c) {
    return c == '/' || c == ':' || c == '\\';
}

void Slashes(CString<char>& path) {
    for (int i = 0; i < path.Length(); ++i)
        if (path[i] == '\\')
            path[i] = '/';
}

} // namespace

FileName::FileName(char const* path) : m_full(path) {
    Slashes(m_full);
    ExtractDirectoryAndName();
    ExtractExtension();
}

void FileName::SetDirectory(char const* directory) {
    m_directory = directory;
    const int n = m_directory.Length();
    if (n > 0 && m_directory[n - 1] != '/' && m_directory[n - 1] != '\\')
        m_directory += "/";
    m_full = m_directory + m_file;
}

void FileName::SetFileName(char const* file) {
    m_file = file;
    m_full = m_directory + m_file;
    ExtractExtension();
}

void FileName::ExtractExtension() {
    m_extension = "";
    m_base = "";
    // Stays -1 for a name without a dot, which is then all base name; ".cfg" has its dot at 0 and
    // so an empty base.
    int dot = -1;
    for (int i = 0; i < m_file.Length(); ++i)
        if (m_file[i] == '.')
            dot = i;
    if (dot < 0) {
        m_base = m_file;
        return;
    }
    m_extension = m_file.SubString(dot + 1, m_file.Length());
    m_base = m_file.SubString(0, dot);
}

void FileName::ExtractDirectoryAndName() {
    m_directory = "";
    m_file = "";
    Slashes(m_full);
    // With no separator, split + 1 is 0 and the whole path becomes the file name.
    int split = -1;
    for (int i = 0; i < m_full.Length(); ++i)
        if (IsSeparator(m_full[i]))
            split = i;
    m_directory = m_full.SubString(0, split + 1);
    m_file = m_full.SubString(split + 1, m_full.Length());
}
