/*
 * Checks and converts text with one shared decoder that reads a single sequence at a time. The
 * check stops at the first sequence that modified UTF-8 forbids, while the conversion replaces
 * what it cannot decode and carries on.
 */
#include "platform/java/ModifiedUtf8.h"

namespace Java {
namespace {

constexpr uint16_t kReplacement = 0xfffd;

bool Continuation(unsigned char c) {
    return (c & 0xc0) == 0x80;
}

// Decodes the sequence at `i`; gives the code point and its length, or 0 for a malformed one.
int Decode(std::string_view s, size_t i, uint32_t& cp) {
    const auto c = static_cast<unsigned char>(s[i]);
    const size_t left = s.size() - i;
    auto at = [&](size_t k) { return static_cast<unsigned char>(s[i + k]); };
    if (c < 0x80) {
        cp = c;
        return 1;
    }
    // The length test comes first, so that `at` never reads past the end. C3 A9 gives (3 << 6) |
    // 0x29 = U+00E9.
    if ((c & 0xe0) == 0xc0 && left >= 2 && Continuation(at(1))) {
        cp = ((c & 0x1fu) << 6) | (at(1) & 0x3fu);
        // C0 80 is how modified UTF-8 writes U+0000; other short forms are overlong.
        return (cp >= 0x80 || (c == 0xc0 && at(1) == 0x80)) ? 2 : 0;
    }
    if ((c & 0xf0) == 0xe0 && left >= 3 && Continuation(at(1)) && Continuation(at(2))) {
        cp = ((c & 0x0fu) << 12) | ((at(1) & 0x3fu) << 6) | (at(2) & 0x3fu);
        // Surrogates (D800 to DFFF) pass, since modified UTF-8 writes characters above U+FFFF as
        // two of them.
        return cp >= 0x800 ? 3 : 0;
    }
    if ((c & 0xf8) == 0xf0 && left >= 4 && Continuation(at(1)) && Continuation(at(2)) && Continuation(at(3))) {
        cp = ((c & 0x07u) << 18) | ((at(1) & 0x3fu) << 12) | ((at(2) & 0x3fu) << 6) | (at(3) & 0x3fu);
        return (cp >= 0x10000 && cp <= 0x10ffff) ? 4 : 0;
    }
    return 0;
}

} // namespace

bool IsModifiedUtf8(std::string_view bytes) {
    for (size_t i = 0; i < bytes.size();) {
        uint32_t cp = 0;
        const int n = Decode(bytes, i, cp);
        if (n == 0 || n == 4 || bytes[i] == '\0')
            return false;
        i += static_cast<size_t>(n);
    }
    return true;
}

std::vector<uint16_t> ToUtf16(std::string_view bytes) {
    std::vector<uint16_t> out;
    // Enough for any input: no sequence yields more units than it has bytes.
    out.reserve(bytes.size());
    for (size_t i = 0; i < bytes.size();) {
        uint32_t cp = 0;
        const int n = Decode(bytes, i, cp);
        if (n == 0) {
            out.push_back(kReplacement);
            // Skips one byte only, so good text after a cut sequence survives: E2 82 41 becomes
            // FFFD FFFD 0041.
            ++i;
            continue;
        }
        if (cp >= 0x10000) {
            // U+1F600 leaves 0xF600, which splits into D83D and DE00.
            cp -= 0x10000;
            out.push_back(static_cast<uint16_t>(0xd800 + (cp >> 10)));
            out.push_back(static_cast<uint16_t>(0xdc00 + (cp & 0x3ff)));
        } else {
            out.push_back(static_cast<uint16_t>(cp));
        }
        i += static_cast<size_t>(n);
    }
    return out;
}

} // namespace Java
