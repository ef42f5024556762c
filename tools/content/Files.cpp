/*
 * Moves whole files between disk and memory. Failure comes back as false with a short phrase in
 * `error`, which leaves out the path, so the caller has to add it. WriteAtomically uses ReadBytes
 * too, to compare the old content before it writes.
 */
#include "Files.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace content {

bool ReadBytes(std::string const& path, std::vector<std::uint8_t>& bytes, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = std::string("cannot be read: ") + std::strerror(errno);
        return false;
    }
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return true;
}

bool ReadText(std::string const& path, std::string& text, std::string& error) {
    std::vector<std::uint8_t> bytes;
    if (!ReadBytes(path, bytes, error)) {
        return false;
    }
    text.assign(bytes.begin(), bytes.end());
    return true;
}

bool WriteAtomically(std::string const& path, std::vector<std::uint8_t> const& bytes, std::string& error) {
    std::vector<std::uint8_t> old;
    std::string ignored;
    // An old file that cannot be read is no error here: the test fails and the write below goes
    // ahead.
    if (std::filesystem::exists(path) && ReadBytes(path, old, ignored) && old == bytes) {
        return true;
    }
    std::filesystem::path const target(path);
    std::error_code code;
    if (target.has_parent_path()) {
        // A failure is not reported here; the stream below then cannot open, and the flush check
        // catches it.
        std::filesystem::create_directories(target.parent_path(), code);
    }
    std::string const temporary = path + ".part";
    {
        // The inner scope closes the stream before the rename, as Windows will not rename an open
        // file.
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<char const*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        if (!out.flush()) {
            error = "cannot be written";
            out.close();
            std::filesystem::remove(temporary, code);
            return false;
        }
    }
    std::filesystem::rename(temporary, path, code);
    if (code) {
        error = "cannot be replaced: " + code.message();
        std::filesystem::remove(temporary, code);
        return false;
    }
    return true;
}

} // namespace content
