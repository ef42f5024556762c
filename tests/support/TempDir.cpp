/*
 * Makes a uniquely named directory under the system's temporary folder and deletes it with the
 * object.
 */
#include "support/TempDir.h"

#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <iterator>

TempDir::TempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "quillory-XXXXXX").string();
    // mkdtemp replaces the X's in place, so after it `pattern` holds the real path.
    if (!mkdtemp(pattern.data()))
        throw std::system_error(errno, std::generic_category(), pattern);
    m_path = pattern;
}

TempDir::~TempDir() {
    // The overload with an error code does not throw for a file that cannot be removed, as a
    // destructor must not.
    std::error_code ignored;
    std::filesystem::remove_all(m_path, ignored);
}

void TempDir::Write(std::string_view name, std::string_view bytes) const {
    const std::filesystem::path file = m_path / name;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << bytes;
}

std::string TempDir::Read(std::string_view name) const {
    std::ifstream file(m_path / name, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), {}};
}
