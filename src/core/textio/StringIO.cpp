#include "core/textio/StringIO.h"

#include "core/textio/UnicodeEncoder.h"

#include <cstring>

void ConvertAtoW(CString<char> const& narrow, CString<wchar_t>& wide) {
    wide.SetLength(narrow.Length());
    for (int i = 0; i < narrow.Length(); ++i)
        wide[i] = static_cast<wchar_t>(QEL::SignedByte(narrow[i]));
}

void ConvertWtoA(CString<wchar_t> const& wide, CString<char>& narrow) {
    narrow.SetLength(wide.Length());
    for (int i = 0; i < wide.Length(); ++i)
        narrow[i] = static_cast<char>(wide[i] & 0xFF);
}

unsigned WriteStringA(IIOStream* stream, CString<char> const& text) {
    if (text.IsEmpty())
        return 0;
    return stream->Write(text.Str(), static_cast<unsigned>(text.Length()));
}

unsigned WriteStringW(IIOStream* stream, CString<wchar_t> const& text) {
    unsigned written = 0;
    for (int i = 0; i < text.Length(); ++i) {
        const auto unit = static_cast<uint32_t>(static_cast<int32_t>(text.Str()[i]));
        const unsigned char bytes[2] = {static_cast<unsigned char>(unit), static_cast<unsigned char>(unit >> 8)};
        written += stream->Write(bytes, 2);
    }
    return written;
}

unsigned ReadStringA(IIOStream* stream, CString<char>& text, int n) {
    if (n < 1)
        return 0;
    text.SetLength(n);
    return stream->Read(text.Data(), static_cast<unsigned>(n));
}

unsigned ReadStringW(IIOStream* stream, CString<wchar_t>& text, int n) {
    if (n < 1)
        return 0;
    text = L"";
    unsigned total = 0;
    for (int i = 0; i < n; ++i) {
        unsigned char bytes[2] = {};
        const unsigned read = stream->Read(bytes, 2);
        total += read;
        if (read < 2)
            break;
        text += static_cast<wchar_t>(bytes[0] | (bytes[1] << 8));
    }
    return total;
}

unsigned WriteBOM_UTF16(IIOStream* stream) {
    static constexpr unsigned char kMark[] = {0xFF, 0xFE};
    return stream->Write(kMark, sizeof kMark);
}

unsigned WriteBOM_UTF32(IIOStream* stream) {
    static constexpr unsigned char kMark[] = {0xFF, 0xFE, 0x00, 0x00};
    return stream->Write(kMark, sizeof kMark);
}

namespace {

bool HasMark16(unsigned char const* data, int n) {
    return n >= 2 && ((data[0] == 0xFE && data[1] == 0xFF) || (data[0] == 0xFF && data[1] == 0xFE));
}

constexpr uint16_t kCR = 13;
constexpr uint16_t kLF = 10;

} // namespace

int GetRequiredUnicodeSize(unsigned char const* data, int n) {
    return HasMark16(data, n) ? (n - 2) / 2 + 1 : n + 1;
}

void ConvertToUnicode(unsigned char const* data, int n, uint16_t* destination) {
    if (!data || !destination || n == 0)
        return;
    auto* bytes = reinterpret_cast<unsigned char*>(destination);
    if (HasMark16(data, n)) {
        const bool swap = data[0] == 0xFE;
        for (int i = 0; i + 1 < n - 2; i += 2) {
            bytes[i] = data[2 + i + (swap ? 1 : 0)];
            bytes[i + 1] = data[2 + i + (swap ? 0 : 1)];
        }
        bytes[n - 2] = 0;
        bytes[n - 1] = 0;
        return;
    }
    for (int i = 0; i < n; ++i)
        destination[i] = data[i];
    destination[n] = 0;
}

void ConvertToAnsi(wchar_t const* text, int n, char* destination) {
    for (int i = 0; i < n; ++i) {
        destination[i] = static_cast<char>(text[i] & 0xFF);
        destination[i + 1] = 0;
    }
}

uint16_t const* GetUnicodeLine(uint16_t const* data, int count, int line, int* length) {
    if (line < 1)
        return nullptr;
    int start = 0;
    for (int l = 1; l < line; ++l) {
        int i = start;
        while (i + 1 < count && !(data[i] == kCR && data[i + 1] == kLF))
            ++i;
        if (i + 1 >= count)
            return nullptr;
        start = i + 2;
    }
    if (start >= count)
        return nullptr;
    if (length) {
        int i = start;
        while (i < count && data[i] != kCR && !(i + 1 < count && data[i + 1] == kLF))
            ++i;
        *length = i - start;
    }
    return data + start;
}

int GetUnicodeLineLength(uint16_t const* data, int count, int line) {
    int length = 0;
    return GetUnicodeLine(data, count, line, &length) ? length : 0;
}

namespace {

constexpr int kChunk16 = 4 << 20;
constexpr int kChunk32 = 4 << 10;

// The bytes to take at a time from `source`: at most `chunk`, and no more than it has left (with `extra` bytes
// already read) when it knows its size.
int ChunkFor(IIOStream* source, int chunk, int extra) {
    constexpr int kSlack = 4; // so that a source that fits never fills the buffer
    const int left = source->GetSize() - source->GetOffset();
    return left >= 0 && left + extra + kSlack < chunk ? left + extra + kSlack : chunk;
}

// Copies the rest of `source` in chunks, reversing each group of `group` bytes when `group` > 1.
void CopyReversing(IIOStream* source, IIOStream* destination, int most, int group) {
    const int chunk = ChunkFor(source, most, 0);
    QEL::Array<unsigned char> buffer(chunk, 0);
    buffer.Push(0, chunk);
    for (;;) {
        const unsigned n = source->Read(buffer.Data(), static_cast<unsigned>(chunk));
        if (n == 0)
            return;
        for (unsigned at = 0; group > 1 && at + static_cast<unsigned>(group) <= n; at += static_cast<unsigned>(group))
            for (int a = 0, b = group - 1; a < b; ++a, --b) {
                const unsigned char t = buffer[static_cast<int>(at) + a];
                buffer[static_cast<int>(at) + a] = buffer[static_cast<int>(at) + b];
                buffer[static_cast<int>(at) + b] = t;
            }
        destination->Write(buffer.Data(), n);
    }
}

// Decodes UTF-8 from `source` (after `lead`, bytes already read) into 16-bit units.
void UTF8to16(IIOStream* source, IIOStream* destination, unsigned char const* lead, int leadLength) {
    const int chunk = ChunkFor(source, kChunk16, leadLength);
    QEL::Array<unsigned char> input(chunk, 0);
    input.Push(0, chunk);
    QEL::Array<unsigned char> output(2 * chunk, 0);
    output.Push(0, 2 * chunk);
    std::memcpy(input.Data(), lead, static_cast<size_t>(leadLength));
    int carried = leadLength;
    for (;;) {
        const int read = static_cast<int>(source->Read(input.Data() + carried, static_cast<unsigned>(chunk - carried)));
        const int total = carried + read;
        if (total == 0)
            return;
        // A full buffer keeps its last bytes back, so that no sequence is cut between passes.
        const int keep = total == chunk ? 4 : 0;
        int consumed = 0;
        int produced = 0;
        Unicode::DecodeUTF8_UTF16(input.Data(), total - keep, output.Data(), output.Count(), &consumed, &produced);
        destination->Write(output.Data(), static_cast<unsigned>(produced));
        if (keep == 0 || consumed == 0)
            return;
        carried = total - consumed;
        std::memmove(input.Data(), input.Data() + consumed, static_cast<size_t>(carried));
    }
}

} // namespace

void ConvertToUTF16(IIOStream* source, IIOStream* destination) {
    unsigned char mark[3] = {};
    const int n = static_cast<int>(source->Read(mark, 2));
    if (n == 2 && mark[0] == 0xFE && mark[1] == 0xFF)
        return CopyReversing(source, destination, kChunk16, 2);
    if (n == 2 && mark[0] == 0xFF && mark[1] == 0xFE)
        return CopyReversing(source, destination, kChunk16, 1);
    if (n == 2 && mark[0] == 0xEF && mark[1] == 0xBB) {
        // Only the whole mark is dropped: EF BB starts ordinary letters too.
        const int third = static_cast<int>(source->Read(mark + 2, 1));
        if (third == 1 && mark[2] == 0xBF)
            return UTF8to16(source, destination, mark, 0);
        return UTF8to16(source, destination, mark, n + third);
    }
    UTF8to16(source, destination, mark, n);
}

void ConvertToUTF32(IIOStream* source, IIOStream* destination) {
    unsigned char mark[4] = {};
    const int n = static_cast<int>(source->Read(mark, 4));
    if (n == 4 && mark[0] == 0xFF && mark[1] == 0xFE && mark[2] == 0 && mark[3] == 0)
        return CopyReversing(source, destination, kChunk32, 1);
    if (n == 4 && mark[0] == 0 && mark[1] == 0 && mark[2] == 0xFE && mark[3] == 0xFF)
        return CopyReversing(source, destination, kChunk32, 4);
    auto write32 = [destination](uint32_t unit) {
        const unsigned char bytes[4] = {static_cast<unsigned char>(unit), static_cast<unsigned char>(unit >> 8),
                                        static_cast<unsigned char>(unit >> 16), static_cast<unsigned char>(unit >> 24)};
        destination->Write(bytes, 4);
    };
    if (n >= 2 && (mark[0] == 0xFF || mark[0] == 0xFE) && (mark[1] == 0xFE || mark[1] == 0xFF) && mark[0] != mark[1]) {
        const bool big = mark[0] == 0xFE;
        unsigned char unit[2] = {mark[2], mark[3]};
        bool have = n == 4;
        for (;;) {
            if (!have && source->Read(unit, 2) != 2)
                return;
            have = false;
            write32(big ? (unit[0] << 8) | unit[1] : unit[0] | (unit[1] << 8));
        }
    }
    for (int i = 0; i < n; ++i)
        write32(mark[i]);
    unsigned char byte = 0;
    while (source->Read(&byte, 1) == 1)
        write32(byte);
}
