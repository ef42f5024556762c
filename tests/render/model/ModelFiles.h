// Model files for the reader tests: text made here, and files of the system's test-model package, read where the
// package installs them. Tests that need the package skip when it is absent.
#pragma once

#include "core/text/CString.h"

#include <string>

namespace ModelFiles {

/// The folder of the installed test models.
inline const char* kRoot = "/usr/share/assimp/models/";

/// The full path of a packaged model, or empty when the package is not installed.
std::string Packaged(const char* relative);
/// The whole file decoded to wide text (byte-order mark respected, UTF-8 without one).
CString<wchar_t> LoadText(const std::string& path);
/// Narrow text made wide character by character.
CString<wchar_t> Widen(const char* text);

} // namespace ModelFiles
