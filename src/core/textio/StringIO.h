// Moving text between narrow and wide strings, streams and 16-bit buffers.
//
//     CString<wchar_t> wide;
//     ConvertAtoW(CString<char>("caf\xE9"), wide);   // bytes sign-extended: 0xE9 becomes -23, as everywhere
//     WriteStringW(stream, wide);                    // 16-bit little-endian units, no mark, no terminator
//
// Narrow text is bytes; widening sign-extends each byte and narrowing keeps each character's low byte, so the two
// are inverse for every byte. Strings on streams carry no length and no terminator: the reader says how much.
//
// Thread: re-entrant. Failure: short reads are reported by the returned count.
#pragma once

#include "core/io/IOStream.h"
#include "core/text/CString.h"

#include <cstdint>

void ConvertAtoW(CString<char> const& narrow, CString<wchar_t>& wide);
void ConvertWtoA(CString<wchar_t> const& wide, CString<char>& narrow);

/// The bytes of a narrow string; returns the bytes written.
unsigned WriteStringA(IIOStream* stream, CString<char> const& text);
/// Each character as one 16-bit little-endian unit; returns the bytes written.
unsigned WriteStringW(IIOStream* stream, CString<wchar_t> const& text);
/// Sets the length to `n` and reads `n` bytes into the string; returns the bytes read.
unsigned ReadStringA(IIOStream* stream, CString<char>& text, int n);
/// Reads `n` 16-bit little-endian units into the emptied string, stopping at a unit the stream cannot complete;
/// returns the bytes read.
unsigned ReadStringW(IIOStream* stream, CString<wchar_t>& text, int n);

inline constexpr uint32_t kByteOrderMark = 0xFEFF;
inline uint32_t GetBOM_UTF16() {
    return kByteOrderMark;
}
inline uint32_t GetBOM_UTF32() {
    return kByteOrderMark;
}
/// FF FE.
unsigned WriteBOM_UTF16(IIOStream* stream);
/// FF FE 00 00.
unsigned WriteBOM_UTF32(IIOStream* stream);

/// The 16-bit units ConvertToUnicode needs for `n` bytes of `data`.
int GetRequiredUnicodeSize(unsigned char const* data, int n);
/// Bytes with a UTF-16 mark become 16-bit units in memory order; bytes without one become one unit each. The
/// result is terminated.
void ConvertToUnicode(unsigned char const* data, int n, uint16_t* destination);
/// The low bytes of `n` wide characters, each followed by a zero byte.
void ConvertToAnsi(wchar_t const* text, int n, char* destination);
/// The start of the 1-based `line` of 16-bit text whose lines end in CR LF, or null; `length` gets its length.
uint16_t const* GetUnicodeLine(uint16_t const* data, int count, int line, int* length);
int GetUnicodeLineLength(uint16_t const* data, int count, int line);

/// Copies a text stream to `destination` as 16-bit units in memory order, from UTF-16 of either order or UTF-8.
void ConvertToUTF16(IIOStream* source, IIOStream* destination);
/// Copies a text stream to `destination` as 32-bit units in memory order. Sources with a UTF-32 or UTF-16 mark
/// are converted unit by unit; any other source is taken one byte per character.
void ConvertToUTF32(IIOStream* source, IIOStream* destination);
inline void ConvertToUTF(IIOStream* source, IIOStream* destination) {
    ConvertToUTF32(source, destination);
}
