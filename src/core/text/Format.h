// Small formatting and conversion helpers: bytes as hex text and back, clock-style and suffix-style times,
// integers with a thousands separator, and packed colours (0xAARRGGBB) to and from float vectors and HSV.
//
//     char hex[2 * n + 1];
//     DataToHex(bytes, n, hex);                              // "00AB..."
//     CString<wchar_t> t;
//     FormatTime(false, true, true, false, 65.0f, t);        // "1:05"
//     FormatNumberW(1200000, t, L",");                       // "1,200,000"
//     uint32_t red = HSVtoRGB(0.0f, 1.0f, 1.0f);             // 0xFFFF0000
//
// Durations are seconds; each part of a time is truncated, not rounded. HSV is (hue in degrees, saturation 0..1,
// value 0..1); float colour channels are 0..1.
//
// Thread: stateless, re-entrant. Failure: no input is validated; hex text with other characters decodes to
// whatever its codes give.
#pragma once

#include "core/math/Vector.h"
#include "core/text/CString.h"

#include <cstdint>

/// Each byte as two upper-case hex digits, then a zero byte; `text` holds 2n + 1 bytes. Returns 2n.
int DataToHex(unsigned char const* data, int n, char* text);
/// Two hex digits a byte (either case); a trailing odd digit is ignored. Returns the bytes written.
int HexToData(char const* text, unsigned char* data);
/// A wide hex number, with or without "0x"; characters that are not hex digits are skipped.
int wtoh(wchar_t const* text);

/// A clock text such as "1:02:05.50" of the parts chosen, into `buffer` of `size` characters.
wchar_t* FormatTime(bool hours, bool minutes, bool seconds, bool hundredths, float x, wchar_t* buffer, int size);
void FormatTime(bool hours, bool minutes, bool seconds, bool hundredths, float x, CString<wchar_t>& text);
/// A text such as "1h 2m 5.50s" of the parts chosen.
void FormatTime_Suffix(bool hours, bool minutes, bool seconds, bool hundredths, float x, CString<wchar_t>& text);

/// Decimal digits in groups of three, `separator` between groups (none when null).
void FormatNumberA(int value, CString<char>& text, char const* separator);
void FormatNumberW(int value, CString<wchar_t>& text, wchar_t const* separator);

/// Each channel of a and b mixed: t = 0 gives a, t = 1 gives b.
uint32_t ModulateColor(uint32_t a, uint32_t b, float t);
uint32_t HSVtoRGB(float h, float s, float v);
inline uint32_t HSVtoRGB(Vec3 const& hsv) {
    return HSVtoRGB(hsv.x, hsv.y, hsv.z);
}
Vec3 RGBtoHSV(uint32_t colour);
uint32_t VecToRGB(Vec3 const& colour);
uint32_t VecToRGB(Vec4 const& colour);
Vec3 RGBtoVec3(uint32_t colour);
Vec4 RGBtoVec4(uint32_t colour);
