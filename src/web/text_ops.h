#pragma once
// Text operations over GBK byte strings. Positions are 1-based byte positions;
// a failed search yields -1. Searches and replacements only match at character
// boundaries: a byte at or above 0x80 starts a two-byte character, and the scan
// steps over both of its bytes.

#include <string>
#include <string_view>

namespace qz::text {

using Text = std::string;

int length(std::string_view t);

// Position of the first occurrence of `s` at or after `start` (a start below 1
// counts as 1). The scan treats `start` as a character boundary. An empty `s`
// is found at `start` when the searched part is not empty.
int find(std::string_view t, std::string_view s, int start = 1);

Text mid(std::string_view t, int start, int n);
Text left(std::string_view t, int n);
Text right(std::string_view t, int n);

// Removes every ASCII blank (0x20) and every full-width blank (A1 A1 at a
// character boundary); every other byte stays.
Text removeSpaces(std::string_view t);
// Removes the same two kinds of blank, only at the start and at the end.
Text trim(std::string_view t);

// Replaces every occurrence of `s`, left to right, without overlap; scanning
// resumes after the replacement, so `r` is never searched again.
Text replaceAll(std::string_view t, std::string_view s, std::string_view r = {});
Text replaceAt(std::string_view t, int p, int n, std::string_view r);

// Leading blanks, an optional sign, then decimal digits; no digits gives 0.
// Values beyond 32 bits saturate instead of wrapping.
int toInteger(std::string_view t);

Text numberToText(long long x);
// At most 13 significant digits, no trailing zeros: 15.0 gives "15".
Text numberToText(double x);

// Bytes up to the first zero byte.
Text bytesToText(std::string_view b);

// True when the byte at 0-based index `i` is the lead byte of a two-byte character.
inline bool isLeadByte(unsigned char c) { return c >= 0x80; }

}  // namespace qz::text
