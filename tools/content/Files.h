// Small file helpers of the content builder: whole files in and out, and writing that never leaves half a file.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace content {

bool ReadText(std::string const& path, std::string& text, std::string& error);
bool ReadBytes(std::string const& path, std::vector<std::uint8_t>& bytes, std::string& error);

// Writes into a temporary file beside `path` and renames it over `path`, so a reader sees the old file or the new.
// An unchanged file is left alone, keeping its time stamp.
bool WriteAtomically(std::string const& path, std::vector<std::uint8_t> const& bytes, std::string& error);

} // namespace content
