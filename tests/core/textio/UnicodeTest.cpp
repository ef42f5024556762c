/*
 * Checks decoding and encoding of Unicode text through memory streams, then the helpers that read,
 * write and convert strings. The decoder picks its encoding from the byte-order mark, and the
 * encoder writes such a mark, which lets the round-trip test recognise its own output. Input
 * arrives in pieces of a chosen buffer size, so characters may be split between two reads.
 * Expected texts hold U+1F600 as one element, so these tests count on a wchar_t wider than 16
 * bits.
 */
#include "core/io/MemoryStream.h"
#include "core/textio/StringIO.h"
#include "core/textio/UnicodeEncoder.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Runs one whole decode over a memory stream. bufferSize sets how much is taken in per pass,
// maximum limits the characters produced, and encoding may be null when the caller does not need
// it. If BeginDecode fails, the text stays empty.
std::wstring Decode(std::string const& bytes, int bufferSize = 64, int maximum = 1000,
                    UnicodeEncoder::Encoding* encoding = nullptr) {
    MemoryStream stream(bytes.data(), static_cast<int>(bytes.size()));
    UnicodeEncoder decoder;
    CString<wchar_t> text;
    if (decoder.BeginDecode(&stream, bufferSize))
        decoder.Decode(text, maximum);
    if (encoding)
        *encoding = decoder.GetEncoding();
    return text.Str();
}

TEST(UnicodeEncoder, DecodesByTheByteOrderMark) {
    using std::string_literals::operator""s;
    // The UTF-32 mark FF FE 00 00 begins with the UTF-16 mark FF FE, so the longer one has to be
    // ruled out first. Without a mark the bytes count as UTF-8. The strings carry the s suffix
    // because a plain literal would end at its first zero byte.
    struct Case {
        std::string bytes;
        std::wstring text;
        UnicodeEncoder::Encoding encoding;
    } cases[] = {
        {"\xFF\xFE\x41\x00\xE9\x00"s, L"A\xE9", UnicodeEncoder::kUTF16},
        {"\xFE\xFF\x00\x41\x26\x3A"s, L"A\x263A", UnicodeEncoder::kUTF16},
        {"\xFF\xFE\x00\x00\x41\x00\x00\x00\x00\xF6\x01\x00"s, L"A\x1F600", UnicodeEncoder::kUTF32},
        {"\x00\x00\xFE\xFF\x00\x00\x00\x41"s, L"A", UnicodeEncoder::kUTF32},
        {"\xEF\xBB\xBF"
         "caf\xC3\xA9"s,
         L"caf\xE9", UnicodeEncoder::kUTF8},
        {"plain"s, L"plain", UnicodeEncoder::kUTF8},
        {"\xEF\xBB"s, L"", UnicodeEncoder::kUTF8}, // a lead byte without its two continuations
        {"x"s, L"x", UnicodeEncoder::kUTF8},
    };
    for (Case const& c : cases) {
        UnicodeEncoder::Encoding encoding{};
        EXPECT_EQ(Decode(c.bytes, 64, 1000, &encoding), c.text) << c.bytes;
        EXPECT_EQ(encoding, c.encoding) << c.bytes;
    }
    EXPECT_EQ(Decode(""), L"");
}

TEST(UnicodeEncoder, DecodesUTF8Leniently) {
    // The second case keeps the bits the lead byte brought: 0xC3 & 0x1F is 3, so U+0003 comes out,
    // and the A is then read normally.
    struct Case {
        char const* bytes;
        std::wstring text;
    } cases[] = {
        {"\xC3\xA9", L"\xE9"},
        {"\xC3"
         "A",
         L"\x03"
         L"A"},            // the sequence ends early at a byte that does not continue it
        {"\xA9", L"\xA9"}, // a stray continuation byte is a character of its own
        {"\xF0\x9F\x98\x80!", L"\x1F600!"},
        {"ab\xE2\x82", L"ab"}, // cut inside the last sequence
        {"\xE2\x82\xAC", L"\x20AC"},
    };
    for (Case const& c : cases)
        EXPECT_EQ(Decode(c.bytes), c.text) << c.bytes;
    // The explicit length of 5 carries the zero byte and the cd behind it into the stream.
    EXPECT_EQ(Decode(std::string("ab\0cd", 5)), L"ab"); // a zero byte ends the text
}

TEST(UnicodeEncoder, SmallBuffersAndLimits) {
    std::string bytes;
    std::wstring expected;
    // Each round adds 6 bytes but 3 characters, of 1, 2 and 3 bytes. That makes 1800 bytes and 900
    // characters, and a buffer of 7 cuts the rounds at shifting places.
    for (int i = 0; i < 300; ++i) {
        bytes += "a\xC3\xA9\xE2\x82\xAC";
        expected += L"a\xE9\x20AC";
    }
    // Sequences cut between refills of a small buffer are carried over whole.
    for (int size : {7, 16, 61, 4096})
        EXPECT_EQ(Decode(bytes, size), expected.substr(0, 1000)) << size;
    // The limit counts characters, not bytes: these five take up 1 + 2 + 3 + 1 + 2 = 9 bytes.
    EXPECT_EQ(Decode(bytes, 64, 5), expected.substr(0, 5));
    EXPECT_EQ(Decode(bytes, 4096, 100000).size(), 900u);
}

TEST(UnicodeEncoder, EncodesWhatItDecodes) {
    const CString<wchar_t> text(L"Caf\xE9 \x20AC \x1F600 end");
    for (auto encoding : {UnicodeEncoder::kUTF8, UnicodeEncoder::kUTF16, UnicodeEncoder::kUTF32}) {
        // With no name and no data, the stream starts empty and takes what the encoder writes.
        MemoryStream out(FileName(), 0, 0, IIOStream::kReadWrite);
        UnicodeEncoder encoder;
        encoder.BeginEncode(&out, encoding, 24); // a few characters a pass
        // The result counts characters taken from the text, not bytes written, so it is the same
        // for the three encodings.
        EXPECT_EQ(encoder.Encode(text), text.Length());
        std::string bytes(reinterpret_cast<char const*>(out.GetData()), static_cast<size_t>(out.GetSize()));
        UnicodeEncoder::Encoding seen{};
        const std::wstring back = Decode(bytes, 64, 1000, &seen);
        EXPECT_EQ(seen, encoding);
        if (encoding == UnicodeEncoder::kUTF16) // pairs stay two units when read back
            EXPECT_EQ(back, std::wstring(L"Caf\xE9 \x20AC \xD83D\xDE00 end"));
        else
            EXPECT_EQ(back, std::wstring(text.Str()));
    }
    MemoryStream out(FileName(), 0, 0, IIOStream::kReadWrite);
    UnicodeEncoder encoder;
    encoder.BeginEncode(&out, UnicodeEncoder::kUTF8, 64);
    encoder.Encode(CString<wchar_t>(L"\xE9"));
    // Three bytes of mark come first, then the two bytes of U+00E9.
    EXPECT_EQ(std::string(reinterpret_cast<char const*>(out.GetData()), 5), "\xEF\xBB\xBF\xC3\xA9");
}

TEST(UnicodeEncoder, UnorderedSixteenBitConvertersTakeAndGiveNothing) {
    const unsigned char source[] = {'a', 0, 'b', 0};
    for (Unicode::Converter convert :
         {Unicode::DecodeUTF16_UTF8, Unicode::DecodeUTF16_UTF16, Unicode::DecodeUTF16_UTF32}) {
        unsigned char destination[16] = {};
        // Starting at -1 shows that the converters store 0 in both counts and do not just leave
        // them alone.
        int consumed = -1, produced = -1;
        convert(source, 4, destination, 16, &consumed, &produced);
        EXPECT_EQ(consumed, 0);
        EXPECT_EQ(produced, 0);
        EXPECT_EQ(destination[0], 0);
    }
}

TEST(StringIO, NarrowAndWideRoundTrip) {
    CString<wchar_t> wide;
    ConvertAtoW(CString<char>("a\xE9"), wide);
    EXPECT_EQ(wide[1], static_cast<wchar_t>(-23));
    CString<char> narrow;
    ConvertWtoA(wide, narrow);
    EXPECT_EQ(narrow, "a\xE9");

    MemoryStream stream(FileName(), 0, 0, IIOStream::kReadWrite);
    // Wide strings are stored as 16-bit units, low byte first and without a terminator: two
    // characters, four bytes.
    EXPECT_EQ(WriteStringW(&stream, CString<wchar_t>(L"h\x263A")), 4u);
    EXPECT_EQ(WriteStringA(&stream, CString<char>("xyz")), 3u);
    EXPECT_EQ(std::string(reinterpret_cast<char const*>(stream.GetData()), 4), std::string("h\0\x3A\x26", 4));
    stream.Seek(0, IIOStream::kSeekStart);
    CString<wchar_t> back(L"old");
    // The request is in characters, the result in bytes. The old content of the string is
    // replaced.
    EXPECT_EQ(ReadStringW(&stream, back, 2), 4u);
    EXPECT_EQ(back, L"h\x263A");
    CString<char> tail;
    EXPECT_EQ(ReadStringA(&stream, tail, 5), 3u);
    // Only 3 bytes were left, yet the length is the 5 asked for; the returned count tells how much
    // was really read.
    EXPECT_EQ(tail.Length(), 5);
    EXPECT_EQ(ReadStringW(&stream, back, 3), 0u);
    // At the end of the stream the string is emptied and does not keep its previous text.
    EXPECT_TRUE(back.IsEmpty());
}

TEST(StringIO, SixteenBitHelpers) {
    const unsigned char big[] = {0xFE, 0xFF, 0x00, 'h', 0x00, 'i', 0, 0};
    // Six bytes are the mark and two letters. The converted text starts with the h: the mark is
    // not copied.
    EXPECT_EQ(GetRequiredUnicodeSize(big, 6), 3);
    uint16_t units[8] = {};
    ConvertToUnicode(big, 6, units);
    EXPECT_EQ(units[0], 'h');
    EXPECT_EQ(units[1], 'i');
    EXPECT_EQ(units[2], 0);
    const uint16_t lines[] = {'a', 'b', 13, 10, 'c', 13, 10, 'd'};
    int length = 0;
    EXPECT_EQ(GetUnicodeLine(lines, 8, 2, &length), lines + 4);
    EXPECT_EQ(length, 1);
    EXPECT_EQ(GetUnicodeLineLength(lines, 8, 1), 2);
    EXPECT_EQ(GetUnicodeLine(lines, 8, 4, &length), nullptr);

    const std::string source("\xFE\xFF\x00"
                             "A\x26\x3A",
                             6);
    MemoryStream in(source.data(), static_cast<int>(source.size()));
    MemoryStream out(FileName(), 0, 0, IIOStream::kReadWrite);
    ConvertToUTF32(&in, &out);
    // Two characters of four bytes each: the mark of the input does not reach the output.
    ASSERT_EQ(out.GetSize(), 8);
    EXPECT_EQ(out.GetData()[0], 'A');
    EXPECT_EQ(out.GetData()[4], 0x3A);
    EXPECT_EQ(out.GetData()[5], 0x26);
    const std::string utf8 = "\xEF\xBB\xBF\xC3\xA9x";
    MemoryStream in8(utf8.data(), static_cast<int>(utf8.size()));
    MemoryStream out16(FileName(), 0, 0, IIOStream::kReadWrite);
    ConvertToUTF16(&in8, &out16);
    ASSERT_EQ(out16.GetSize(), 4);
    EXPECT_EQ(out16.GetData()[0], 0xE9);
    EXPECT_EQ(out16.GetData()[2], 'x');
    // EF BB 80 is a letter (U+FEC0), not a byte-order mark: it is kept.
    const std::string letter = "\xEF\xBB\x80y";
    MemoryStream inLetter(letter.data(), static_cast<int>(letter.size()));
    MemoryStream outLetter(FileName(), 0, 0, IIOStream::kReadWrite);
    ConvertToUTF16(&inLetter, &outLetter);
    // Two units, so nothing was dropped. U+FEC0 is stored low byte first, as C0 FE.
    ASSERT_EQ(outLetter.GetSize(), 4);
    EXPECT_EQ(outLetter.GetData()[0], 0xC0);
    EXPECT_EQ(outLetter.GetData()[1], 0xFE);
    EXPECT_EQ(outLetter.GetData()[2], 'y');
}

} // namespace
