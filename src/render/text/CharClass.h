// Character classes that decide where a line of text may break.
//
// All functions take UTF-32 code points and are pure. Line breaking asks two questions of a pair of neighbours:
// may the second begin a line (Chinese and Japanese closing punctuation and small kana may not), and may the first
// end one (opening brackets and currency signs may not).
#pragma once

namespace Text {

// Tab to carriage return, the blank and the ideographic space.
bool IsWhiteSpace(wchar_t c);
// Ideographs, kana, full-width forms and CJK punctuation; Hangul is written with spaces and is excluded.
bool IsEastAsianChar(wchar_t c);
// False for the punctuation that must not begin a line.
bool IsBeginningChar(wchar_t c);
// False for the brackets and signs that must not end a line.
bool IsEndingChar(wchar_t c);

} // namespace Text
