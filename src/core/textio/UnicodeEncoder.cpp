#include "core/textio/UnicodeEncoder.h"

#include <cstdint>
#include <cstring>

namespace Unicode {

namespace {

constexpr uint32_t kContinuationMask = 0x3F;

void Put32(unsigned char* at, uint32_t value) {
    std::memcpy(at, &value, 4);
}
void Put16(unsigned char* at, uint16_t value) {
    std::memcpy(at, &value, 2);
}
uint32_t Get32(unsigned char const* at) {
    uint32_t value = 0;
    std::memcpy(&value, at, 4);
    return value;
}
uint32_t Little16(unsigned char const* at) {
    return at[0] | (at[1] << 8);
}
uint32_t Big16(unsigned char const* at) {
    return (at[0] << 8) | at[1];
}
uint32_t Little32(unsigned char const* at) {
    return at[0] | (at[1] << 8) | (at[2] << 16) | (static_cast<uint32_t>(at[3]) << 24);
}
uint32_t Big32(unsigned char const* at) {
    return (static_cast<uint32_t>(at[0]) << 24) | (at[1] << 16) | (at[2] << 8) | at[3];
}

// Reads one lenient UTF-8 character at `at`; false when the text ends here (a zero byte, or a sequence that the
// remaining bytes cannot hold).
bool NextUTF8(unsigned char const* at, int left, uint32_t* value, int* length) {
    const unsigned lead = at[0];
    if (lead == 0)
        return false;
    int continuations = 0;
    uint32_t v = lead;
    if (lead >= 0xF0) {
        continuations = 3;
        v = lead & 0x07;
    } else if (lead >= 0xE0) {
        continuations = 2;
        v = lead & 0x0F;
    } else if (lead >= 0xC0) {
        continuations = 1;
        v = lead & 0x1F;
    }
    if (left < 1 + continuations)
        return false;
    int n = 1;
    while (n <= continuations && (at[n] & 0xC0) == 0x80) {
        v = (v << 6) | (at[n] & kContinuationMask);
        ++n;
    }
    *value = v;
    *length = n;
    return true;
}

template <typename Store>
void DecodeUTF8(unsigned char const* source, int bytes, int unitSize, unsigned char* destination, int room,
                int* consumed, int* produced, Store store) {
    int in = 0;
    int out = 0;
    while (in < bytes && out + unitSize <= room) {
        uint32_t value = 0;
        int length = 0;
        if (!NextUTF8(source + in, bytes - in, &value, &length))
            break;
        store(destination + out, value);
        in += length;
        out += unitSize;
    }
    *consumed = in;
    *produced = out;
}

// Fixed-size units: each `inSize` bytes of source become `outSize` bytes through `convert`.
template <typename Convert>
void Units(unsigned char const* source, int bytes, int inSize, unsigned char* destination, int room, int outSize,
           int* consumed, int* produced, Convert convert) {
    int n = bytes / inSize;
    if (n > room / outSize)
        n = room / outSize;
    for (int i = 0; i < n; ++i)
        convert(source + i * inSize, destination + i * outSize);
    *consumed = n * inSize;
    *produced = n * outSize;
}

} // namespace

void DecodeUTF8_UTF32(unsigned char const* s, int n, unsigned char* d, int room, int* consumed, int* produced) {
    DecodeUTF8(s, n, 4, d, room, consumed, produced, Put32);
}

void DecodeUTF8_UTF16(unsigned char const* s, int n, unsigned char* d, int room, int* consumed, int* produced) {
    DecodeUTF8(s, n, 2, d, room, consumed, produced,
               [](unsigned char* at, uint32_t v) { Put16(at, static_cast<uint16_t>(v)); });
}

void DecodeUTF16LE_UTF32(unsigned char const* s, int n, unsigned char* d, int room, int* consumed, int* produced) {
    Units(s, n, 2, d, room, 4, consumed, produced, [](auto in, auto out) { Put32(out, Little16(in)); });
}

void DecodeUTF16BE_UTF32(unsigned char const* s, int n, unsigned char* d, int room, int* consumed, int* produced) {
    Units(s, n, 2, d, room, 4, consumed, produced, [](auto in, auto out) { Put32(out, Big16(in)); });
}

void DecodeUTF16LE_UTF16(unsigned char const* s, int n, unsigned char* d, int room, int* consumed, int* produced) {
    Units(s, n, 2, d, room, 2, consumed, produced,
          [](auto in, auto out) { Put16(out, static_cast<uint16_t>(Little16(in))); });
}

void DecodeUTF16BE_UTF16(unsigned char const* s, int n, unsigned char* d, int room, int* consumed, int* produced) {
    Units(s, n, 2, d, room, 2, consumed, produced,
          [](auto in, auto out) { Put16(out, static_cast<uint16_t>(Big16(in))); });
}

void DecodeUTF32LE_UTF32(unsigned char const* s, int n, unsigned char* d, int room, int* consumed, int* produced) {
    Units(s, n, 4, d, room, 4, consumed, produced, [](auto in, auto out) { Put32(out, Little32(in)); });
}

void DecodeUTF32BE_UTF32(unsigned char const* s, int n, unsigned char* d, int room, int* consumed, int* produced) {
    Units(s, n, 4, d, room, 4, consumed, produced, [](auto in, auto out) { Put32(out, Big32(in)); });
}

void DecodeUTF32LE_UTF16(unsigned char const* s, int n, unsigned char* d, int room, int* consumed, int* produced) {
    Units(s, n, 4, d, room, 2, consumed, produced,
          [](auto in, auto out) { Put16(out, static_cast<uint16_t>(Little32(in))); });
}

void DecodeUTF32BE_UTF16(unsigned char const* s, int n, unsigned char* d, int room, int* consumed, int* produced) {
    Units(s, n, 4, d, room, 2, consumed, produced,
          [](auto in, auto out) { Put16(out, static_cast<uint16_t>(Big32(in))); });
}

namespace {

constexpr uint32_t kLastCodePoint = 0x10FFFF;
constexpr uint32_t kReplacement = 0xFFFD;

// The UTF-8 bytes of one code point; values beyond Unicode become the replacement character.
int EncodeUTF8(uint32_t c, unsigned char* out) {
    if (c > kLastCodePoint)
        c = kReplacement;
    if (c < 0x80) {
        out[0] = static_cast<unsigned char>(c);
        return 1;
    }
    if (c < 0x800) {
        out[0] = static_cast<unsigned char>(0xC0 | (c >> 6));
        out[1] = static_cast<unsigned char>(0x80 | (c & 0x3F));
        return 2;
    }
    if (c < 0x10000) {
        out[0] = static_cast<unsigned char>(0xE0 | (c >> 12));
        out[1] = static_cast<unsigned char>(0x80 | ((c >> 6) & 0x3F));
        out[2] = static_cast<unsigned char>(0x80 | (c & 0x3F));
        return 3;
    }
    out[0] = static_cast<unsigned char>(0xF0 | (c >> 18));
    out[1] = static_cast<unsigned char>(0x80 | ((c >> 12) & 0x3F));
    out[2] = static_cast<unsigned char>(0x80 | ((c >> 6) & 0x3F));
    out[3] = static_cast<unsigned char>(0x80 | (c & 0x3F));
    return 4;
}

// The UTF-16 LE bytes of one code point: one unit, or a surrogate pair above the basic plane.
int EncodeUTF16(uint32_t c, unsigned char* out) {
    if (c > kLastCodePoint)
        c = kReplacement;
    if (c < 0x10000) {
        out[0] = static_cast<unsigned char>(c);
        out[1] = static_cast<unsigned char>(c >> 8);
        return 2;
    }
    c -= 0x10000;
    const uint32_t high = 0xD800 | (c >> 10);
    const uint32_t low = 0xDC00 | (c & 0x3FF);
    out[0] = static_cast<unsigned char>(high);
    out[1] = static_cast<unsigned char>(high >> 8);
    out[2] = static_cast<unsigned char>(low);
    out[3] = static_cast<unsigned char>(low >> 8);
    return 4;
}

template <typename Encode>
void EncodeFrom32(unsigned char const* s, int n, unsigned char* d, int room, int* consumed, int* produced,
                  Encode encode) {
    int in = 0;
    int out = 0;
    unsigned char bytes[4];
    while (in + 4 <= n) {
        const int length = encode(Get32(s + in), bytes);
        if (out + length > room)
            break;
        std::memcpy(d + out, bytes, static_cast<size_t>(length));
        out += length;
        in += 4;
    }
    *consumed = in;
    *produced = out;
}

} // namespace

void DecodeUTF32_UTF8(unsigned char const* s, int n, unsigned char* d, int room, int* consumed, int* produced) {
    EncodeFrom32(s, n, d, room, consumed, produced, EncodeUTF8);
}

void DecodeUTF32_UTF16(unsigned char const* s, int n, unsigned char* d, int room, int* consumed, int* produced) {
    EncodeFrom32(s, n, d, room, consumed, produced, EncodeUTF16);
}

void DecodeUTF32_UTF32(unsigned char const* s, int n, unsigned char* d, int room, int* consumed, int* produced) {
    EncodeFrom32(s, n, d, room, consumed, produced, [](uint32_t c, unsigned char* out) {
        for (int i = 0; i < 4; ++i)
            out[i] = static_cast<unsigned char>(c >> (8 * i));
        return 4;
    });
}

void DecodeUTF16_UTF8(unsigned char const*, int, unsigned char*, int, int* consumed, int* produced) {
    *consumed = *produced = 0;
}

void DecodeUTF16_UTF16(unsigned char const*, int, unsigned char*, int, int* consumed, int* produced) {
    *consumed = *produced = 0;
}

void DecodeUTF16_UTF32(unsigned char const*, int, unsigned char*, int, int* consumed, int* produced) {
    *consumed = *produced = 0;
}

} // namespace Unicode

namespace {

struct Mark {
    unsigned char bytes[4];
    int length;
    UnicodeEncoder::Encoding encoding;
    Unicode::Converter converter;
};

// In the order they are tried: the UTF-32 LE mark begins like the UTF-16 LE one.
constexpr Mark kMarks[] = {
    {{0xFF, 0xFE, 0x00, 0x00}, 4, UnicodeEncoder::kUTF32, Unicode::DecodeUTF32LE_UTF32},
    {{0x00, 0x00, 0xFE, 0xFF}, 4, UnicodeEncoder::kUTF32, Unicode::DecodeUTF32BE_UTF32},
    {{0xFF, 0xFE}, 2, UnicodeEncoder::kUTF16, Unicode::DecodeUTF16LE_UTF32},
    {{0xFE, 0xFF}, 2, UnicodeEncoder::kUTF16, Unicode::DecodeUTF16BE_UTF32},
    {{0xEF, 0xBB, 0xBF}, 3, UnicodeEncoder::kUTF8, Unicode::DecodeUTF8_UTF32},
};

constexpr int kProbe = 4;

} // namespace

void UnicodeEncoder::SizeBuffer(int size) {
    if (size > m_buffer.Count()) {
        m_buffer.EnsureCapacity(size);
        m_buffer.Push(0, size - m_buffer.Count());
    }
}

int UnicodeEncoder::BeginDecode(IIOStream* stream, int bufferSize) {
    unsigned char probe[kProbe] = {};
    const int read = stream ? static_cast<int>(stream->Read(probe, kProbe)) : 0;
    if (read == 0)
        return 0;
    int markLength = 0;
    m_encoding = kUTF8;
    m_converter = Unicode::DecodeUTF8_UTF32;
    for (Mark const& mark : kMarks) {
        if (read >= mark.length && std::memcmp(probe, mark.bytes, static_cast<size_t>(mark.length)) == 0) {
            markLength = mark.length;
            m_encoding = mark.encoding;
            m_converter = mark.converter;
            break;
        }
    }
    if (read > markLength)
        stream->Seek(markLength - read, IIOStream::kSeekCurrent);
    m_pending = 0;
    m_stream = stream;
    // A stream that says how much is left needs no more room than that: a small file is not given a buffer made
    // for a large one.
    const int left = stream->GetSize() - stream->GetOffset();
    SizeBuffer(left > 0 && left + kProbe < bufferSize ? left + kProbe : bufferSize);
    return read;
}

int UnicodeEncoder::Decode(CString<wchar_t>& text, int maximum) {
    if (!m_stream || !m_converter)
        return 0;
    const int size = m_buffer.Count();
    unsigned char* buffer = m_buffer.Data();
    constexpr int kUnit = static_cast<int>(sizeof(wchar_t));
    int sum = 0;
    while (sum < maximum) {
        const int read = static_cast<int>(m_stream->Read(buffer + m_pending, static_cast<unsigned>(size - m_pending)));
        const int total = m_pending + read;
        if (total == 0)
            break;
        int at = 0;
        int consumed = 0;
        do {
            const int room = maximum - sum < size / kUnit ? maximum - sum : size / kUnit;
            const int old = text.Length();
            text.SetLength(old + room);
            int produced = 0;
            m_converter(buffer + at, total - at, reinterpret_cast<unsigned char*>(text.Data() + old), room * kUnit,
                        &consumed, &produced);
            text.SetLength(old + produced / kUnit);
            sum += produced / kUnit;
            at += consumed;
        } while (consumed > 0 && sum < maximum && at < total);
        if (at == 0) {
            m_pending = 0; // the text ends inside these bytes
            break;
        }
        m_pending = total - at;
        std::memmove(buffer, buffer + at, static_cast<size_t>(m_pending));
    }
    return sum;
}

void UnicodeEncoder::BeginEncode(IIOStream* stream, Encoding encoding, int bufferSize) {
    static constexpr unsigned char kMark32[] = {0xFF, 0xFE, 0x00, 0x00};
    static constexpr unsigned char kMark16[] = {0xFF, 0xFE};
    static constexpr unsigned char kMark8[] = {0xEF, 0xBB, 0xBF};
    m_encoding = encoding;
    if (encoding == kUTF32) {
        stream->Write(kMark32, sizeof kMark32);
        m_converter = Unicode::DecodeUTF32_UTF32;
    } else if (encoding == kUTF16) {
        stream->Write(kMark16, sizeof kMark16);
        m_converter = Unicode::DecodeUTF32_UTF16;
    } else {
        stream->Write(kMark8, sizeof kMark8);
        m_converter = Unicode::DecodeUTF32_UTF8;
    }
    m_stream = stream;
    m_pending = 0;
    SizeBuffer(bufferSize);
}

int UnicodeEncoder::Encode(CString<wchar_t> const& text) {
    if (!m_stream || !m_converter)
        return 0;
    const int half = m_buffer.Count() / 2;
    unsigned char* input = m_buffer.Data();
    unsigned char* output = m_buffer.Data() + half;
    constexpr int kUnit = static_cast<int>(sizeof(wchar_t));
    int done = 0;
    while (done < text.Length()) {
        int n = text.Length() - done;
        if (n > half / kUnit)
            n = half / kUnit;
        std::memcpy(input, text.Str() + done, static_cast<size_t>(n) * kUnit);
        int consumed = 0;
        int produced = 0;
        m_converter(input, n * kUnit, output, half, &consumed, &produced);
        if (consumed == 0)
            break;
        m_stream->Write(output, static_cast<unsigned>(produced));
        done += consumed / kUnit;
    }
    return done;
}
