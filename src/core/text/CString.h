// CString<T>: the engine layer's string, narrow (CString<char>, bytes) or wide (CString<wchar_t>, one 4-byte
// character per code point). All game text is wide; file names, analytics and JNI strings are narrow.
//
//     CString<wchar_t> title(L"Level ");
//     title += L"12";
//     CString<wchar_t> line = title + L": " + name;    // one allocation of the exact size
//     CString<char> file;
//     file.Format("screen%03d.png", 7);
//     int at = title.IndexOf(0, L"12");                 // 6
//
// The characters and the terminator live in a QEL::Array<T>; its count never shrinks when the text gets shorter,
// so a string reused for each frame stops allocating. Characters are compared and copied as raw code units: no
// normalisation, no locale.
//
// Ownership: a string owns its characters. StringHelper and the expressions made by '+' borrow theirs and must not
// outlive the strings they were made from. Thread: one thread at a time. Failure: Format gives the empty string when
// the text will not fit in 4096 characters; an index out of range is a bug.
#pragma once

#include "core/containers/Array.h"
#include "core/containers/HashKey.h"
#include "core/text/StringUtil.h"

#include <cassert>
#include <cstdarg>
#include <cstdio>
#include <cwctype>

template <typename T>
class CString;

/// The characters before the terminator.
template <typename T>
inline int GetStringLength(T const* text) {
    int n = 0;
    while (text[n])
        ++n;
    return n;
}

/// A borrowed run of characters: {text, length}.
template <typename T>
struct StringHelper {
    T const* text;
    int length;

    StringHelper(T const* t, int n) : text(t), length(n) {}
    StringHelper(T const* t) : text(t), length(t ? GetStringLength(t) : 0) {} // NOLINT(google-explicit-constructor)
    StringHelper(CString<T> const& s);                                        // NOLINT(google-explicit-constructor)

    int Length() const { return length; }
    /// Copies the characters to `destination` and returns the position behind them.
    T* AppendTo(T* destination) const {
        for (int i = 0; i < length; ++i)
            destination[i] = text[i];
        return destination + length;
    }
};

/// Two pieces joined by '+'; turned into a CString in one allocation of the exact size.
template <typename T, typename A, typename B>
struct StringExpression {
    A left;
    B right;

    int Length() const { return left.Length() + right.Length(); }
    T* AppendTo(T* destination) const { return right.AppendTo(left.AppendTo(destination)); }
};

template <typename T>
class CString {
public:
    static constexpr int kFormatLimit = 4096;

    CString() : m_array(1, 0) { m_array.Push(T(0)); }
    CString(T const* text) : CString() { *this = text; } // NOLINT(google-explicit-constructor)
    CString(T const* text, int length) : CString() { Assign(text, length); }
    /// A string of `length` zero characters with room for exactly that many and the terminator.
    CString(int length, int growthStep) : m_array(length + 1, growthStep), m_length(length) {
        m_array.Push(T(0), length + 1);
    }
    CString(CString const& other) : m_array(other.m_length + 1, 0), m_length(other.m_length) {
        for (int i = 0; i <= m_length; ++i)
            m_array.Push(other.m_array[i]);
    }
    CString(CString&& other) noexcept : CString() { Swap(other); }
    CString(StringHelper<T> const& view) : CString() { Assign(view.text, view.length); } // NOLINT
    template <typename A, typename B>
    CString(StringExpression<T, A, B> const& expression) // NOLINT(google-explicit-constructor)
        : m_array(expression.Length() + 1, 0), m_length(expression.Length()) {
        m_array.Push(T(0), m_length + 1);
        expression.AppendTo(m_array.Data());
    }

    CString& operator=(T const* text) {
        if (!text)
            return SetEmpty();
        return Assign(text, GetStringLength(text));
    }
    CString& operator=(CString const& other) {
        if (this != &other)
            Assign(other.Str(), other.m_length);
        return *this;
    }
    CString& operator=(CString&& other) noexcept {
        Swap(other);
        return *this;
    }
    /// Copies the view; an empty view leaves the string as it is.
    CString& operator=(StringHelper<T> const& view) {
        if (view.length > 0)
            Assign(view.text, view.length);
        return *this;
    }

    CString& operator+=(T const* text) {
        if (text)
            Append(text, GetStringLength(text));
        return *this;
    }
    CString& operator+=(CString const& other) {
        if (other.m_length > 0)
            Append(other.Str(), other.m_length);
        return *this;
    }
    CString& operator+=(T c) {
        if (m_length + 1 >= m_array.Count())
            Reserve(m_array.Count() + m_array.Capacity());
        m_array[m_length] = c;
        m_array[++m_length] = 0;
        return *this;
    }

    bool operator==(CString const& other) const { return m_length == other.m_length && Equal(other.Str()); }
    bool operator==(T const* text) const { return text && Equal(text) && text[m_length] == 0; }

    int Length() const { return m_length; }
    bool IsEmpty() const { return m_length == 0; }
    T const* Str() const { return m_array.Data(); }
    /// The buffer, for writing in place; follow with SetLength.
    T* Data() { return m_array.Data(); }
    /// Slots in the buffer, the terminator's included.
    int BufferCount() const { return m_array.Count(); }
    T operator[](int index) const {
        assert(index >= 0 && index <= m_length);
        return m_array[index];
    }
    T& operator[](int index) {
        assert(index >= 0 && index < m_length);
        return m_array[index];
    }

    /// printf-style formatting; narrow text through vsnprintf, wide through QEL::vswprintf.
    CString& Format(T const* format, ...) {
        va_list arguments;
        va_start(arguments, format);
        FormatV(format, arguments);
        va_end(arguments);
        return *this;
    }
    CString& FormatV(T const* format, va_list arguments);

    /// Sets the length to `n`, growing the buffer with zeros when needed; shortening keeps the buffer.
    void SetLength(int n) {
        assert(n >= 0);
        if (n >= m_array.Count())
            Reserve(n + 1);
        m_array[n] = 0;
        m_length = n;
    }

    void MakeLower() {
        for (int i = 0; i < m_length; ++i)
            m_array[i] = Lower(m_array[i]);
    }
    void MakeUpper() {
        for (int i = 0; i < m_length; ++i)
            m_array[i] = Upper(m_array[i]);
    }

    /// The `n` characters from `start`, both clamped to the string.
    CString SubString(int start, int n) const {
        Clamp(start, n);
        return CString(Str() + start, n);
    }
    /// Removes the clamped range from this string and returns it.
    CString Cut(int start, int n) {
        Clamp(start, n);
        CString piece(Str() + start, n);
        for (int i = start; i + n <= m_length; ++i)
            m_array[i] = m_array[i + n];
        m_length -= n;
        return piece;
    }

    /// The index of the first occurrence of `text` at or after `start`, or -1.
    int IndexOf(int start, T const* text) const {
        if (!text || !*text || m_length == 0 || start < 0 || start >= m_length)
            return -1;
        const int n = GetStringLength(text);
        for (int at = start; at + n <= m_length; ++at) {
            int i = 0;
            while (i < n && m_array[at + i] == text[i])
                ++i;
            if (i == n)
                return at;
        }
        return -1;
    }

    /// Inserts `text` before `index` (clamped to the length); returns the new length.
    int Insert(int index, T const* text) {
        if (!text || !*text)
            return m_length;
        if (index < 0)
            index = 0;
        if (index > m_length)
            index = m_length;
        const int n = GetStringLength(text);
        const int oldLength = m_length;
        SetLength(oldLength + n);
        for (int i = oldLength - 1; i >= index; --i)
            m_array[i + n] = m_array[i];
        for (int i = 0; i < n; ++i)
            m_array[index + i] = text[i];
        return m_length;
    }

    /// White space is the characters 9 to 13, 32 and the ideographic space 0x3000.
    static bool IsSpace(T c) {
        const auto v = static_cast<long>(c); // NOLINT(bugprone-signed-char-misuse): no space is above 127
        return (v >= 9 && v <= 13) || v == 32 || v == 0x3000;
    }
    void TrimLeft() {
        int n = 0;
        while (n < m_length && IsSpace(m_array[n]))
            ++n;
        if (n > 0)
            Cut(0, n);
    }
    void TrimRight() {
        int n = m_length;
        while (n > 0 && IsSpace(m_array[n - 1]))
            --n;
        SetLength(n);
    }
    void Trim() {
        TrimRight();
        TrimLeft();
    }

private:
    static T Lower(T c) {
        if constexpr (sizeof(T) == 1)
            return QEL::ToLowerA(c);
        else
            return static_cast<T>(std::towlower(static_cast<wint_t>(c)));
    }
    static T Upper(T c) {
        if constexpr (sizeof(T) == 1)
            return QEL::ToUpperA(c);
        else
            return static_cast<T>(std::towupper(static_cast<wint_t>(c)));
    }

    void Clamp(int& start, int& n) const {
        if (start < 0)
            start = 0;
        if (start > m_length)
            start = m_length;
        if (n < 0)
            n = 0;
        if (n > m_length - start)
            n = m_length - start;
    }
    bool Equal(T const* text) const {
        for (int i = 0; i < m_length; ++i)
            if (m_array[i] != text[i])
                return false;
        return true;
    }
    // Raises the buffer's count to `count` slots, the new ones zero.
    void Reserve(int count) {
        if (count > m_array.Count()) {
            m_array.EnsureCapacity(m_array.CalculateNewCapacity(count));
            m_array.Push(T(0), count - m_array.Count());
        }
    }
    CString& SetEmpty() {
        m_array[0] = 0;
        m_length = 0;
        return *this;
    }
    CString& Assign(T const* text, int n) {
        if (text >= Str() && text < Str() + m_array.Count()) {
            CString copy(text, n); // a piece of ourselves
            return *this = static_cast<CString&&>(copy);
        }
        Reserve(n + 1);
        for (int i = 0; i < n; ++i)
            m_array[i] = text[i];
        m_array[n] = 0;
        m_length = n;
        return *this;
    }
    void Append(T const* text, int n) {
        if (text >= Str() && text < Str() + m_array.Count()) {
            CString copy(text, n);
            Append(copy.Str(), n);
            return;
        }
        Reserve(m_length + n + 1);
        for (int i = 0; i < n; ++i)
            m_array[m_length + i] = text[i];
        m_length += n;
        m_array[m_length] = 0;
    }
    void Swap(CString& other) noexcept {
        QEL::Array<T> array(static_cast<QEL::Array<T>&&>(m_array));
        m_array = static_cast<QEL::Array<T>&&>(other.m_array);
        other.m_array = static_cast<QEL::Array<T>&&>(array);
        const int length = m_length;
        m_length = other.m_length;
        other.m_length = length;
    }

    QEL::Array<T> m_array;
    int m_length = 0;
};

template <typename T>
StringHelper<T>::StringHelper(CString<T> const& s) : text(s.Str()), length(s.Length()) {}

template <typename T>
CString<T>& CString<T>::FormatV(T const* format, va_list arguments) {
    const int formatLength = GetStringLength(format);
    if (formatLength == 0)
        return SetEmpty();
    Reserve(2 * formatLength + 1);
    for (;;) {
        va_list copy;
        va_copy(copy, arguments);
        int n = 0;
        if constexpr (sizeof(T) == 1)
            n = std::vsnprintf(m_array.Data(), static_cast<size_t>(m_array.Count()), format, copy);
        else
            n = QEL::vswprintf(m_array.Data(), static_cast<size_t>(m_array.Count()), format, copy);
        va_end(copy);
        if (n >= 0 && n < m_array.Count()) {
            m_length = n;
            return *this;
        }
        if (n >= 0) {
            Reserve(n + 1);
        } else {
            if (m_array.Count() > kFormatLimit)
                return SetEmpty();
            Reserve(m_array.Count() + m_array.Capacity());
        }
    }
}

template <typename T>
StringExpression<T, StringHelper<T>, StringHelper<T>> operator+(CString<T> const& a, CString<T> const& b) {
    return {StringHelper<T>(a), StringHelper<T>(b)};
}
template <typename T>
StringExpression<T, StringHelper<T>, StringHelper<T>> operator+(CString<T> const& a, T const* b) {
    return {StringHelper<T>(a), StringHelper<T>(b)};
}
template <typename T>
StringExpression<T, StringHelper<T>, StringHelper<T>> operator+(T const* a, CString<T> const& b) {
    return {StringHelper<T>(a), StringHelper<T>(b)};
}
template <typename T, typename A, typename B>
StringExpression<T, StringExpression<T, A, B>, StringHelper<T>> operator+(StringExpression<T, A, B> const& a,
                                                                          CString<T> const& b) {
    return {a, StringHelper<T>(b)};
}
template <typename T, typename A, typename B>
StringExpression<T, StringExpression<T, A, B>, StringHelper<T>> operator+(StringExpression<T, A, B> const& a,
                                                                          T const* b) {
    return {a, StringHelper<T>(b)};
}

namespace QEL {

/// Wide string keys hash their text as wide pointers do; the map keeps its own copy of the key.
template <>
struct HashTraits<CString<wchar_t>> {
    static uint32_t Hash(CString<wchar_t> const& key) { return HashKey(key.Str()); }
    static bool Equal(CString<wchar_t> const& a, CString<wchar_t> const& b) { return a == b; }
};

} // namespace QEL

/// Each character cut to its low byte, as QEL::WideToMultiByte does: for ASCII text, such as the words, on its way
/// to a narrow interface.
inline CString<char> Narrowed(CString<wchar_t> const& text) {
    CString<char> out(text.Length(), 0);
    for (int i = 0; i < text.Length(); ++i)
        out[i] = static_cast<char>(text[i]);
    return out;
}

/// Splits a borrowed text into tokens separated by any of the delimiter characters; empty tokens are skipped.
///
///     CStringTokenizer<wchar_t> words(L"a,,b", L",");
///     while (words.FindToken())
///         Use(words.GetToken());    // "a", then "b"
template <typename T>
class CStringTokenizer {
public:
    CStringTokenizer(T const* text, T const* delimiters)
        : m_text(text), m_delimiters(delimiters), m_token(256, 0), m_cursor(text), m_start(text) {
        m_token.SetLength(0);
    }

    /// Finds the next token; false when the text has none left.
    bool FindToken() {
        if (!m_cursor || !*m_cursor)
            return false;
        while (*m_cursor && IsDelimiter(*m_cursor))
            ++m_cursor;
        if (!*m_cursor)
            return false;
        m_start = m_cursor;
        while (*m_cursor && !IsDelimiter(*m_cursor))
            ++m_cursor;
        return true;
    }

    /// Where the last token begins in the text (the text's start before the first token).
    T const* GetTokenStart() const { return m_start; }
    /// The text being split.
    T const* GetText() const { return m_text; }

    /// The last token found; unchanged when none was.
    CString<T>& GetToken() {
        if (m_cursor > m_start)
            m_token = StringHelper<T>(m_start, static_cast<int>(m_cursor - m_start));
        return m_token;
    }

private:
    bool IsDelimiter(T c) const {
        for (int i = 0; i < m_delimiters.Length(); ++i)
            if (m_delimiters[i] == c)
                return true;
        return false;
    }

    T const* m_text;
    CString<T> m_delimiters;
    CString<T> m_token;
    T const* m_cursor;
    T const* m_start;
};
