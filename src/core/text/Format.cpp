/*
 * Converts bytes, numbers, times and colours between their packed or numeric form and text or
 * vectors. The time functions first split the seconds into whole parts and then print the parts
 * asked for, either into a caller's buffer or into a string. Colours hold alpha, red, green and
 * blue from the top byte down, and the functions that build them go through one packing helper.
 * Nothing is kept between calls.
 */
#include "core/text/Format.h"

#include <cmath>

namespace {

constexpr char kHexDigits[] = "0123456789ABCDEF";

// Bytes count as signed, so that text that is not hex decodes alike whatever the compiler's char.
int HexValue(char c) {
    const int upper = QEL::SignedByte(QEL::ToUpperA(c));
    // Nothing is rejected: 'F' gives 15, but 'G' gives 16 and a space -16, and HexToData keeps the
    // low byte of whatever results.
    return upper < 'A' ? upper - '0' : upper - 'A' + 10;
}

} // namespace

// The high half of each byte comes first, so 0x3F becomes "3F". The text needs room for 2 * n + 1
// characters.
int DataToHex(unsigned char const* data, int n, char* text) {
    for (int i = 0; i < n; ++i) {
        text[2 * i] = kHexDigits[data[i] >> 4];
        text[2 * i + 1] = kHexDigits[data[i] & 0xF];
    }
    text[2 * n] = 0;
    return 2 * n;
}

int HexToData(char const* text, unsigned char* data) {
    // An odd last digit is dropped: "ABC" gives the single byte 0xAB.
    const int n = QEL::StringLengthA(text) / 2;
    for (int i = 0; i < n; ++i)
        data[i] = static_cast<unsigned char>(HexValue(text[2 * i]) * 16 + HexValue(text[2 * i + 1]));
    return n;
}

int wtoh(wchar_t const* text) {
    int length = QEL::StringLengthW(text);
    if (length > 2 && text[0] == L'0' && text[1] == L'x') {
        text += 2;
        length -= 2;
    }
    unsigned value = 0;
    int digits = 0;
    // Reads from the right, so the lowest digit is placed first. Characters that are not hex
    // digits are skipped without using up a position ("1-F" gives 0x1F), and after eight digits
    // the rest is ignored, which keeps the shift below 32.
    for (int i = length - 1; i >= 0; --i) {
        const wchar_t c = text[i];
        int d = -1;
        if (c >= L'0' && c <= L'9')
            d = c - L'0';
        else if (c >= L'A' && c <= L'F')
            d = c - L'A' + 10;
        else if (c >= L'a' && c <= L'f')
            d = c - L'a' + 10;
        if (d < 0 || digits >= 8)
            continue;
        value |= static_cast<unsigned>(d) << (4 * digits++);
    }
    return static_cast<int>(value);
}

namespace {

struct Clock {
    int h, m, s, c;
};

// Parts are cut, not rounded, and hours do not wrap at 24: 3725.25 gives h = 1, m = 2, s = 5 and c
// = 25.
Clock Split(float x) {
    Clock t{};
    t.h = static_cast<int>(x / 3600);
    t.m = static_cast<int>((x - 3600.0f * static_cast<float>(t.h)) / 60);
    t.s = static_cast<int>(x - (3600.0f * static_cast<float>(t.h) + 60.0f * static_cast<float>(t.m)));
    t.c = static_cast<int>((x - std::floor(x)) * 100);
    return t;
}

// Appends to the text being built in `buffer`.
struct Writer {
    wchar_t* buffer;
    int size;
    int length = 0;

    void Add(wchar_t const* format, int value) {
        // Stops before the remaining room reaches zero or less, since a negative value would
        // become a huge size_t.
        if (length >= size)
            return;
        const int n = QEL::StringPrintfW(buffer + length, static_cast<size_t>(size - length), format, value);
        if (n > 0)
            length += n;
    }
    // ":05" or ":15".
    void AddPart(int value) { Add(value <= 9 ? L":0%d" : L":%d", value); }
};

} // namespace

wchar_t* FormatTime(bool hours, bool minutes, bool seconds, bool hundredths, float x, wchar_t* buffer, int size) {
    const Clock t = Split(x);
    Writer out{buffer, size};
    if (size > 0)
        buffer[0] = 0;
    // Only the first part printed goes without padding. 3725.25 with all flags gives "1:02:05.25";
    // with minutes and seconds alone it gives "2:05", as the minutes exclude whole hours.
    if (hours) {
        out.Add(L"%d", t.h);
        if (minutes)
            out.AddPart(t.m);
        if (seconds)
            out.AddPart(t.s);
    } else if (minutes) {
        out.Add(L"%d", t.m);
        if (seconds)
            out.AddPart(t.s);
    } else if (seconds) {
        out.Add(L"%d", t.s);
    }
    if (hundredths) {
        if (out.length > 0)
            out.Add(t.c > 9 ? L".%d" : L".0%d", t.c);
        else
            out.Add(t.c > 9 ? L"0.%d" : L"0.0%d", t.c);
    }
    return buffer;
}

void FormatTime(bool hours, bool minutes, bool seconds, bool hundredths, float x, CString<wchar_t>& text) {
    constexpr int kRoom = 32;
    // Makes the string's buffer large enough to write into directly. That writing does not update
    // the string's length, so it is set again from the terminator afterwards.
    text.SetLength(kRoom);
    FormatTime(hours, minutes, seconds, hundredths, x, text.Data(), kRoom);
    text.SetLength(GetStringLength(text.Str()));
}

void FormatTime_Suffix(bool hours, bool minutes, bool seconds, bool hundredths, float x, CString<wchar_t>& text) {
    const Clock t = Split(x);
    CString<wchar_t> part;
    // The parts below are only appended, so earlier text must go first. With all flags 3725.25
    // becomes "1h 2m 5.25s".
    text = L"";
    wchar_t const* secondsFormat = L"%d";
    if (hours) {
        text += part.Format(L"%dh", t.h);
        if (minutes)
            text += part.Format(L" %dm", t.m);
        secondsFormat = L" %d";
    } else if (minutes) {
        text += part.Format(L"%dm", t.m);
        secondsFormat = L" %d";
    }
    // Hundredths are printed as a fraction of the seconds, so without seconds they are ignored.
    if (!seconds)
        return;
    text += part.Format(secondsFormat, t.s);
    if (hundredths)
        text += part.Format(t.c > 9 ? L".%d" : L".0%d", t.c);
    text += L"s";
}

namespace {

// Builds the digits right to left; the magnitude is taken unsigned, so the most negative value works too.
template <typename T>
void FormatNumber(int value, CString<T>& text, T const* separator) {
    const int separatorLength = separator ? GetStringLength(separator) : 0;
    CString<T> reversed;
    unsigned magnitude = value < 0 ? 0u - static_cast<unsigned>(value) : static_cast<unsigned>(value);
    int count = 0;
    do {
        // A separator goes in before the 4th, 7th and 10th digit, itself backwards so that the
        // final reversal restores it. With ",", -1234567 is built as "765,432,1-" and ends as
        // "-1,234,567". The do loop lets 0 print its one digit.
        if (count > 0 && count % 3 == 0)
            for (int i = separatorLength - 1; i >= 0; --i)
                reversed += separator[i];
        reversed += static_cast<T>('0' + magnitude % 10);
        magnitude /= 10;
        ++count;
    } while (magnitude > 0);
    if (value < 0)
        reversed += static_cast<T>('-');
    const int n = reversed.Length();
    text.SetLength(n);
    for (int i = 0; i < n; ++i)
        text[i] = reversed[n - 1 - i];
}

} // namespace

void FormatNumberA(int value, CString<char>& text, char const* separator) {
    FormatNumber(value, text, separator);
}
void FormatNumberW(int value, CString<wchar_t>& text, wchar_t const* separator) {
    FormatNumber(value, text, separator);
}

namespace {

int Channel(uint32_t colour, int shift) {
    return static_cast<int>((colour >> shift) & 0xFF);
}
uint32_t Pack(int a, int r, int g, int b) {
    // Each channel keeps its low eight bits and so wraps instead of saturating: 256 packs as 0.
    // Callers must pass 0 to 255.
    return (static_cast<uint32_t>(a & 0xFF) << 24) | (static_cast<uint32_t>(r & 0xFF) << 16) |
           (static_cast<uint32_t>(g & 0xFF) << 8) | static_cast<uint32_t>(b & 0xFF);
}

constexpr int kAlpha = 24, kRed = 16, kGreen = 8, kBlue = 0;
constexpr float kEpsilon = 1.0f / 8388608.0f; // 2^-23

} // namespace

uint32_t ModulateColor(uint32_t a, uint32_t b, float t) {
    // Alpha is blended like the colours. t = 0 gives a and t = 1 gives b; fractions are cut, so 0
    // and 255 at 0.5 give 127.
    auto mix = [&](int shift) {
        return static_cast<int>(static_cast<float>(Channel(b, shift)) * t +
                                static_cast<float>(Channel(a, shift)) * (1 - t));
    };
    return Pack(mix(kAlpha), mix(kRed), mix(kGreen), mix(kBlue));
}

uint32_t HSVtoRGB(float h, float s, float v) {
    const int i = static_cast<int>(h / 60);
    const float f = h / 60 - static_cast<float>(i);
    const int sector = i % 6;
    // A hue of -90 gives sector -1, which would index before the table; the result is then 0,
    // alpha included.
    if (sector < 0)
        return 0;
    const float V = 255 * v;
    const float p = V * (1 - s);
    const float q = V * (1 - s * f);
    const float t = V * (1 - s * (1 - f));
    // One row for each 60 degrees of hue. With h = 90 and s = v = 1, row 1 is used with f = 0.5,
    // giving red 127, green 255 and blue 0.
    float rgb[6][3] = {{V, t, p}, {q, V, p}, {p, V, t}, {p, q, V}, {t, p, V}, {V, p, q}};
    float const* c = rgb[sector];
    return Pack(0xFF, static_cast<int>(c[0]), static_cast<int>(c[1]), static_cast<int>(c[2]));
}

Vec3 RGBtoHSV(uint32_t colour) {
    const float r = static_cast<float>(Channel(colour, kRed)) / 255;
    const float g = static_cast<float>(Channel(colour, kGreen)) / 255;
    const float b = static_cast<float>(Channel(colour, kBlue)) / 255;
    const float max = std::fmax(r, std::fmax(g, b));
    const float min = std::fmin(r, std::fmin(g, b));
    Vec3 hsv{0, 0, max};
    // Black returns here with hue and saturation 0, before the division by max.
    if (std::fabs(max) <= kEpsilon)
        return hsv;
    const float range = max - min;
    hsv.y = range / max;
    // Greys have no range to divide by. Their saturation is 0, so the hue of 60 has no effect when
    // HSVtoRGB converts them back.
    if (std::fabs(range) <= kEpsilon) {
        hsv.x = 60;
        return hsv;
    }
    if (r == max)
        hsv.x = 60 * ((g - b) / range);
    else if (g == max)
        hsv.x = 60 * ((b - r) / range + 2);
    else
        hsv.x = 60 * ((r - g) / range + 4);
    // Happens when red is largest and blue exceeds green: magenta gives -60, which becomes 300.
    if (hsv.x < 0)
        hsv.x += 360;
    return hsv;
}

uint32_t VecToRGB(Vec3 const& colour) {
    return Pack(0xFF, static_cast<int>(colour.x * 255), static_cast<int>(colour.y * 255),
                static_cast<int>(colour.z * 255));
}

uint32_t VecToRGB(Vec4 const& colour) {
    // Here w supplies the alpha that the Vec3 overload fixes at 0xFF.
    return Pack(static_cast<int>(colour.w * 255), static_cast<int>(colour.x * 255), static_cast<int>(colour.y * 255),
                static_cast<int>(colour.z * 255));
}

Vec3 RGBtoVec3(uint32_t colour) {
    return {static_cast<float>(Channel(colour, kRed)) / 255, static_cast<float>(Channel(colour, kGreen)) / 255,
            static_cast<float>(Channel(colour, kBlue)) / 255};
}

Vec4 RGBtoVec4(uint32_t colour) {
    return {static_cast<float>(Channel(colour, kRed)) / 255, static_cast<float>(Channel(colour, kGreen)) / 255,
            static_cast<float>(Channel(colour, kBlue)) / 255, static_cast<float>(Channel(colour, kAlpha)) / 255};
}
