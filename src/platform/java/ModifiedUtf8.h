// JNI's modified UTF-8 (no zero bytes, characters above U+FFFF as two three-byte surrogates) and a lenient way
// from any bytes to UTF-16, for text that is not valid modified UTF-8.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace Java {

/// True when `bytes` is well-formed modified UTF-8: no zero byte, no four-byte form, no overlong or cut sequence.
bool IsModifiedUtf8(std::string_view bytes);

/// UTF-16 for `bytes` read as UTF-8; four-byte forms become surrogate pairs and anything malformed U+FFFD.
std::vector<uint16_t> ToUtf16(std::string_view bytes);

} // namespace Java
