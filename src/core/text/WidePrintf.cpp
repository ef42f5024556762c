// The layer's wide printf, written over a wide string stream. Its rules are its own (a '%ld' is not a long, '%f'
// does not force fixed notation), and stored texts are formatted by them, so they stay as they are.
#include "core/text/StringUtil.h"

#include <cwctype>
#include <ios>
#include <sstream>
#include <string>

namespace QEL {

namespace {

// Reads the flags, width and precision of one conversion into the stream; returns the width, 0 for none.
int ReadFlags(wchar_t const*& cursor, std::wostringstream& out) {
    int width = 0;
    for (;;) {
        const wchar_t c = *cursor;
        if (c == L' ') {
            ++cursor;
        } else if (c == L'#') {
            out.setf(std::ios::showbase);
            ++cursor;
        } else if (c == L'+') {
            out.setf(std::ios::showpos);
            ++cursor;
        } else if (c == L'-') {
            out.setf(std::ios::left, std::ios::adjustfield);
            ++cursor;
        } else if (c == L'0') {
            out.fill(L'0');
            ++cursor;
        } else if (c == L'.') {
            ++cursor;
            if (*cursor >= L'0' && *cursor <= L'9') {
                int precision = 0;
                while (*cursor >= L'0' && *cursor <= L'9')
                    precision = precision * 10 + (*cursor++ - L'0');
                out.precision(precision);
            }
        } else if (c >= L'1' && c <= L'9') {
            width = 0;
            while (*cursor >= L'0' && *cursor <= L'9')
                width = width * 10 + (*cursor++ - L'0');
        } else {
            return width;
        }
    }
}

void WriteNarrow(std::wostringstream& out, char const* text) {
    std::wstring wide;
    for (; text && *text; ++text)
        wide.push_back(static_cast<wchar_t>(SignedByte(*text)));
    out << wide;
}

// Writes the conversion at `cursor`, consuming it, or leaves the cursor on a character that is not one.
void Convert(wchar_t const*& cursor, std::wostringstream& out, va_list& arguments) {
    const wchar_t c = *cursor;
    const auto lowered = static_cast<wchar_t>(std::towlower(static_cast<wint_t>(c)));
    if (c != lowered)
        out.setf(std::ios::uppercase);
    switch (lowered) {
    case L'd':
    case L'i': out << std::dec << va_arg(arguments, int); break;
    case L'u': out << std::dec << va_arg(arguments, unsigned int); break;
    case L'o': out << std::oct << va_arg(arguments, int); break;
    case L'x': out << std::hex << va_arg(arguments, int); break;
    case L'p': out << std::hex << PtrToUInt(va_arg(arguments, void*)); break;
    case L'e':
    case L'f':
    case L'g':
    case L'a':
        out.unsetf(std::ios::floatfield);
        out << va_arg(arguments, double);
        break;
    case L'c': out << static_cast<wchar_t>(static_cast<signed char>(va_arg(arguments, int))); break;
    case L's': WriteNarrow(out, va_arg(arguments, char const*)); break;
    case L'%': out << L'%'; break;
    case L'l':
        if (cursor[1] == L'c') {
            ++cursor;
            out << static_cast<wchar_t>(va_arg(arguments, wint_t));
        } else if (cursor[1] == L's') {
            ++cursor;
            wchar_t const* text = va_arg(arguments, wchar_t const*);
            out << (text ? text : L"");
        } else {
            return; // the 'l' is written as text
        }
        break;
    default: return;
    }
    ++cursor;
}

} // namespace

int vswprintf(wchar_t* dst, size_t count, wchar_t const* format, va_list arguments) {
    va_list walk;
    va_copy(walk, arguments);
    std::wostringstream out;
    wchar_t const* cursor = format;
    while (*cursor) {
        if (*cursor != L'%') {
            out << *cursor++;
            continue;
        }
        ++cursor;
        out.width(ReadFlags(cursor, out));
        Convert(cursor, out, walk);
        out.width(0);
        out.clear();
    }
    va_end(walk);
    const std::wstring text = out.str();
    if (text.size() >= count)
        return -1;
    text.copy(dst, text.size());
    dst[text.size()] = 0;
    return static_cast<int>(text.size());
}

} // namespace QEL
