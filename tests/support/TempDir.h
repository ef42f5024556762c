#pragma once

#include <filesystem>
#include <string>
#include <string_view>

/// A fresh directory that is removed, with all it holds, when this goes out of scope.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& Path() const { return m_path; }
    /// The full path of `name` in this directory.
    std::string File(std::string_view name) const { return (m_path / name).string(); }

    /// Makes or replaces a file, and the folders that lead to it.
    void Write(std::string_view name, std::string_view bytes) const;
    /// The bytes of a file; none when it does not exist.
    std::string Read(std::string_view name) const;

private:
    std::filesystem::path m_path;
};
