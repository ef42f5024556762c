#include "core/text/StringUtil.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <cwctype>

namespace QEL {

int StringLengthA(char const* text) {
    return static_cast<int>(std::strlen(text));
}
int StringLengthA_s(char const* text, size_t /*max*/) {
    return StringLengthA(text);
}

int StringLengthW(wchar_t const* text) {
    if (!text)
        return -1;
    return static_cast<int>(std::wcslen(text));
}

int StringLengthW_s(wchar_t const* text, size_t max) {
    if (!text || max == 0)
        return -1;
    size_t n = 0;
    while (n < max && text[n])
        ++n;
    return static_cast<int>(n);
}

char* StringCopyA(char* dst, char const* src) {
    return std::strcpy(dst, src);
}
wchar_t* StringCopyW(wchar_t* dst, wchar_t const* src) {
    return std::wcscpy(dst, src);
}

char* StringCopyA_s(char* dst, size_t n, char const* src) {
    for (size_t i = 0; i < n && src[i]; ++i)
        dst[i] = src[i];
    return dst;
}

wchar_t* StringCopyW_s(wchar_t* dst, size_t size, wchar_t const* src) {
    const size_t n = size / sizeof(wchar_t);
    for (size_t i = 0; i < n && src[i]; ++i)
        dst[i] = src[i];
    return dst;
}

int WideToMultiByte(char* dst, wchar_t const* src, int n) {
    if (!dst)
        return static_cast<int>(std::wcslen(src)) + 1;
    int i = 0;
    for (; i < n - 1 && src[i]; ++i)
        dst[i] = static_cast<char>(src[i] & 0xFF);
    dst[i] = 0;
    return i;
}

int WideToMultiByte_s(int* count, char* dst, int dstSize, wchar_t const* src, int srcLength) {
    const int n = dstSize < srcLength + 1 ? dstSize : srcLength + 1;
    const int result = WideToMultiByte(dst, src, n);
    if (count)
        *count = result;
    return result;
}

int MultiByteToWide(wchar_t* dst, char const* src, int n) {
    if (!dst)
        return static_cast<int>(std::strlen(src)) + 1;
    int i = 0;
    for (; i < n && src[i]; ++i)
        dst[i] = static_cast<wchar_t>(SignedByte(src[i]));
    dst[i] = 0;
    return i;
}

int MultiByteToWide_s(int* count, wchar_t* dst, int dstSize, char const* src, int n) {
    const int result = MultiByteToWide(dst, src, dstSize < n ? dstSize : n);
    if (count)
        *count = result;
    return result;
}

int StringPrintfA(char* buffer, size_t size, char const* format, ...) {
    va_list arguments;
    va_start(arguments, format);
    const int n = std::vsnprintf(buffer, size, format, arguments);
    va_end(arguments);
    return n >= 0 && static_cast<size_t>(n) < size ? n : -1;
}

int StringPrintfW(wchar_t* buffer, size_t count, wchar_t const* format, ...) {
    va_list arguments;
    va_start(arguments, format);
    const int n = QEL::vswprintf(buffer, count, format, arguments);
    va_end(arguments);
    return n;
}

namespace {

int Sign(int difference) {
    return difference < 0 ? -1 : (difference > 0 ? 1 : 0);
}

// The shared walk of the case-insensitive comparisons: `limit` pairs at most, the first pair always compared.
template <typename C, typename Lower>
int CompareNoCase(C const* a, C const* b, size_t limit, Lower lower) {
    if (!a || !b)
        return 0;
    for (size_t i = 0;; ++i) {
        if (!a[i])
            return b[i] ? -1 : 0;
        if (!b[i])
            return 1;
        const int difference = Sign(lower(a[i]) - lower(b[i]));
        if (difference != 0)
            return difference;
        if (i + 1 >= limit)
            return 0;
    }
}

int LowerA(char c) {
    return SignedByte(ToLowerA(c));
}
int LowerW(wchar_t c) {
    const auto lowered = static_cast<wchar_t>(std::towlower(static_cast<wint_t>(c)));
    // Compare as signed 32-bit values: a widened byte can be negative.
    return static_cast<int>(lowered);
}

} // namespace

int StringCmpA_i(char const* a, char const* b) {
    return CompareNoCase(a, b, SIZE_MAX, LowerA);
}
int StringCmpW_i(wchar_t const* a, wchar_t const* b) {
    return CompareNoCase(a, b, SIZE_MAX, LowerW);
}
int StringCmpA_ni(char const* a, char const* b, size_t n) {
    return CompareNoCase(a, b, n, LowerA);
}
int StringCmpW_ni(wchar_t const* a, wchar_t const* b, size_t n) {
    return CompareNoCase(a, b, n, LowerW);
}

int atoi(char const* text) {
    return std::atoi(text);
}
double atof(char const* text) {
    return std::strtod(text, nullptr);
}

namespace {

constexpr int kNumberBuffer = 128;

// Narrows the first 127 characters for the narrow parsers.
void NarrowNumber(wchar_t const* text, char (&buffer)[kNumberBuffer]) {
    int i = 0;
    for (; i < kNumberBuffer - 1 && text[i]; ++i)
        buffer[i] = static_cast<char>(text[i] & 0xFF);
    buffer[i] = 0;
}

} // namespace

int wtoi(wchar_t const* text) {
    char buffer[kNumberBuffer];
    NarrowNumber(text, buffer);
    return std::atoi(buffer);
}

double wtof(wchar_t const* text) {
    char buffer[kNumberBuffer];
    NarrowNumber(text, buffer);
    return std::strtod(buffer, nullptr);
}

bool IsLeapYear(int year) {
    return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
}

int64_t mkgmtime(std::tm const* time) {
    static constexpr int kDaysBefore[12] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334};
    const int year = time->tm_year + 1900;
    int64_t days = 0;
    for (int y = 1970; y < year; ++y)
        days += IsLeapYear(y) ? 366 : 365;
    const int month = time->tm_mon;
    if (month >= 0 && month < 12) {
        days += kDaysBefore[month];
        if (month > 1 && IsLeapYear(year))
            days += 1;
    }
    days += time->tm_mday - 1;
    return ((days * 24 + time->tm_hour) * 60 + time->tm_min) * 60 + time->tm_sec;
}

} // namespace QEL

void CStringToU16(wchar_t const* src, uint16_t* dst, int n) {
    for (int i = 0; i < n; ++i)
        dst[i] = static_cast<uint16_t>(src[i] & 0xFFFF);
    dst[n] = 0;
}

void U16toCString(uint16_t const* src, wchar_t* dst, int n) {
    int i = 0;
    for (; i < n && src[i]; ++i)
        dst[i] = static_cast<wchar_t>(src[i]);
    dst[i] = 0;
}
