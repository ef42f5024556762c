// UnicodeEncoder: turns the bytes of a text stream into wide text, and wide text into bytes.
//
//     UnicodeEncoder decoder;
//     CString<wchar_t> text;
//     if (decoder.BeginDecode(stream, 0x100000))        // reads the byte-order mark, if any
//         decoder.Decode(text, 2 * stream->GetSize());  // appends at most that many characters
//
// A mark chooses the source encoding (UTF-32 LE/BE, UTF-16 LE/BE, UTF-8); without one the bytes are UTF-8. UTF-8 is
// decoded leniently and never rejected: a stray continuation byte is a character of its own value, a sequence cut
// short by a byte that does not continue it ends early. A zero byte, or a sequence that the stream ends inside,
// ends the text. UTF-16 units become one character each (surrogate pairs are not joined); UTF-32 units are taken
// whole.
//
// The decoding buffer's size is an upper bound: a stream that knows its size gets no more than what is left of it.
//
// Encoding writes a mark and then the text as UTF-8, UTF-16 LE (with surrogate pairs) or UTF-32 LE.
//
// The chunk converters share one contract: convert(source, source bytes, destination, room in bytes, consumed out,
// produced out). They stop at the end of the source or of the room (UTF-8 sources also at a zero byte or before a
// sequence that is not complete), report what they consumed and produced, and write no terminator.
//
// Ownership: the stream is borrowed and must outlive the decoding. Thread: one at a time. Failure: an empty stream
// gives 0 characters and leaves the text as it was.
#pragma once

#include "core/containers/Array.h"
#include "core/io/IOStream.h"
#include "core/text/CString.h"

namespace Unicode {

using Converter = void (*)(unsigned char const* source, int sourceBytes, unsigned char* destination, int room,
                           int* consumed, int* produced);

void DecodeUTF8_UTF32(unsigned char const*, int, unsigned char*, int, int*, int*);
void DecodeUTF8_UTF16(unsigned char const*, int, unsigned char*, int, int*, int*);
void DecodeUTF16LE_UTF32(unsigned char const*, int, unsigned char*, int, int*, int*);
void DecodeUTF16BE_UTF32(unsigned char const*, int, unsigned char*, int, int*, int*);
void DecodeUTF16LE_UTF16(unsigned char const*, int, unsigned char*, int, int*, int*);
void DecodeUTF16BE_UTF16(unsigned char const*, int, unsigned char*, int, int*, int*);
void DecodeUTF32LE_UTF32(unsigned char const*, int, unsigned char*, int, int*, int*);
void DecodeUTF32BE_UTF32(unsigned char const*, int, unsigned char*, int, int*, int*);
void DecodeUTF32LE_UTF16(unsigned char const*, int, unsigned char*, int, int*, int*);
void DecodeUTF32BE_UTF16(unsigned char const*, int, unsigned char*, int, int*, int*);
/// Encoders from 32-bit characters (in memory order) to little-endian bytes.
void DecodeUTF32_UTF8(unsigned char const*, int, unsigned char*, int, int*, int*);
void DecodeUTF32_UTF16(unsigned char const*, int, unsigned char*, int, int*, int*);
void DecodeUTF32_UTF32(unsigned char const*, int, unsigned char*, int, int*, int*);
/// Converters from 16-bit units of no given byte order: no mark selects them, and they take and give nothing.
void DecodeUTF16_UTF8(unsigned char const*, int, unsigned char*, int, int*, int*);
void DecodeUTF16_UTF16(unsigned char const*, int, unsigned char*, int, int*, int*);
void DecodeUTF16_UTF32(unsigned char const*, int, unsigned char*, int, int*, int*);

} // namespace Unicode

class UnicodeEncoder {
public:
    enum Encoding { kUTF8 = 0, kUTF16 = 1, kUTF32 = 2 };

    UnicodeEncoder() = default;
    virtual ~UnicodeEncoder() = default;
    UnicodeEncoder(UnicodeEncoder const&) = delete;
    UnicodeEncoder& operator=(UnicodeEncoder const&) = delete;

    /// Reads the mark at the stream's position and leaves the stream right behind it; returns the bytes probed
    /// (0 for an empty stream, which is then not taken).
    int BeginDecode(IIOStream* stream, int bufferSize);
    /// Appends at most `maximum` characters to `text`; returns how many.
    int Decode(CString<wchar_t>& text, int maximum);

    /// Writes the mark of `encoding` to the stream and gets ready to encode into it.
    void BeginEncode(IIOStream* stream, Encoding encoding, int bufferSize);
    /// Writes the text; returns the characters written.
    int Encode(CString<wchar_t> const& text);

    Encoding GetEncoding() const { return m_encoding; }

private:
    void SizeBuffer(int size);

    IIOStream* m_stream = nullptr;
    Encoding m_encoding = kUTF8;
    QEL::Array<unsigned char> m_buffer;
    Unicode::Converter m_converter = nullptr;
    int m_pending = 0;
};
