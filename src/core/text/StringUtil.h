// Helpers of the engine layer for zero-terminated text: lengths, copies, narrowing and widening, case-insensitive
// comparison, number parsing, a calendar helper and the layer's own wide printf. Narrow names end in A, wide in W.
//
//     wchar_t wide[64];
//     QEL::MultiByteToWide(wide, "caf\xE9", 63);      // each byte sign-extended: 0xE9 becomes -23
//     if (QEL::StringCmpW_i(wide, L"CAF\xFFFFFFE9") == 0) ...
//     QEL::StringPrintfW(buffer, 64, L"%d/%d", 3, 7);  // "3/7"
//
// Narrow bytes are always taken as signed, whatever the compiler's char: text, hashes and comparisons come out the
// same on phones (unsigned char) and desktops. Wide characters are 4 bytes, one code point each.
//
// Thread: every helper is re-entrant. Failure: pointers are not checked unless a helper says so; buffer sizes are
// the caller's to respect.
#pragma once

#include <cstdarg>
#include <cstddef>
#include <cstdint>
#include <ctime>

namespace QEL {

/// The byte `c` as the signed value the layer gives it, on any compiler.
inline int SignedByte(char c) {
    return static_cast<signed char>(c);
}

int StringLengthA(char const* text);
int StringLengthA_s(char const* text, size_t max);
/// Characters before the terminator; -1 for a null pointer.
int StringLengthW(wchar_t const* text);
/// As StringLengthW, stopped at `max`; -1 for a null pointer or a `max` of 0.
int StringLengthW_s(wchar_t const* text, size_t max);

char* StringCopyA(char* dst, char const* src);
wchar_t* StringCopyW(wchar_t* dst, wchar_t const* src);
/// Copies at most `n` bytes, stopping before the source's terminator; writes no terminator.
char* StringCopyA_s(char* dst, size_t n, char const* src);
/// As StringCopyA_s with `size` in bytes (size / 4 characters).
wchar_t* StringCopyW_s(wchar_t* dst, size_t size, wchar_t const* src);

/// With a null `dst`: the source length + 1. Otherwise narrows at most n - 1 characters to their low byte, writes a
/// terminator and returns the number copied (n >= 1).
int WideToMultiByte(char* dst, wchar_t const* src, int n);
int WideToMultiByte_s(int* count, char* dst, int dstSize, wchar_t const* src, int srcLength);
/// With a null `dst`: the source length + 1. Otherwise widens at most n bytes, sign-extended, and writes a
/// terminator behind them; `dst` holds n + 1 characters. Returns the number copied.
int MultiByteToWide(wchar_t* dst, char const* src, int n);
int MultiByteToWide_s(int* count, wchar_t* dst, int dstSize, char const* src, int n);

/// vsnprintf; the length when it fit in `size`, else -1.
int StringPrintfA(char* buffer, size_t size, char const* format, ...) __attribute__((format(printf, 3, 4)));
/// The layer's wide printf (see vswprintf).
int StringPrintfW(wchar_t* buffer, size_t count, wchar_t const* format, ...);

/// The layer's own wide printf. Understands the flags ' ', '#', '+', '-', '0', a width, a precision, and the
/// conversions d i u o x p (ints), e f g a (doubles in the shorter of fixed and exponent form), c s (narrow), lc ls
/// (wide) and %%. An upper-case conversion letter gives upper-case output. Flags, precision and fill stay in force
/// for the rest of the call; a width applies to one conversion. Any other character ends the conversion and is
/// written as text. Writes to `dst` only when the result and its terminator fit in `count`: then returns the
/// length, else -1.
int vswprintf(wchar_t* dst, size_t count, wchar_t const* format, va_list arguments);

/// Case-insensitive comparison: -1, 0 or 1. Narrow text lowers ASCII letters only and compares other bytes as
/// signed values. A null pointer on either side gives 0.
int StringCmpA_i(char const* a, char const* b);
int StringCmpW_i(wchar_t const* a, wchar_t const* b);
/// As above over at most `n` characters (the first pair is always compared).
int StringCmpA_ni(char const* a, char const* b, size_t n);
int StringCmpW_ni(wchar_t const* a, wchar_t const* b, size_t n);

int atoi(char const* text);
double atof(char const* text);
/// The first 127 characters narrowed to their low byte, then parsed as atoi / atof would.
int wtoi(wchar_t const* text);
double wtof(wchar_t const* text);

bool IsLeapYear(int year);
/// Seconds since 1970-01-01 00:00 UTC of a broken-down UTC time (tm_year counts from 1900, tm_mon from 0).
int64_t mkgmtime(std::tm const* time);

/// A pointer's value cut to 32 bits, as integer hash keys take it.
inline uint32_t PtrToUInt(void const* pointer) {
    return static_cast<uint32_t>(reinterpret_cast<uintptr_t>(pointer));
}

/// Lowers an ASCII letter; any other byte is returned unchanged.
inline char ToLowerA(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}
inline char ToUpperA(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

} // namespace QEL

/// Narrows exactly `n` wide characters to 16-bit units (low 16 bits) and terminates `dst` at n.
void CStringToU16(wchar_t const* src, uint16_t* dst, int n);
/// Widens at most `n` 16-bit units, stopping at a zero unit, and terminates `dst`.
void U16toCString(uint16_t const* src, wchar_t* dst, int n);
