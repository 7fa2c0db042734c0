#pragma once
// The one rule that turns a name from the service (a category, a title, an
// album or photo name, a video title) into a path component that every file
// system here can hold and that cannot climb out of its folder.

#include <string>
#include <string_view>

namespace qz {

// Longest name part kept, in GBK bytes: a two-byte character becomes three
// bytes in a UTF-8 file name, and the whole name must stay under 255 bytes
// with the program's own suffix added.
inline constexpr size_t kMaxNameBytes = 150;

// Returns `name` + `suffix` made safe. `suffix` is the program's own ending
// (a running number and an extension) and is kept as it is.
// - the bytes \ / : * ? " < > | and control bytes become "_" (only at
//   character boundaries: the second byte of a two-byte character stays);
// - a lead byte that does not form a GBK character with the byte after it
//   (a lone lead byte at the end, or a pair the host cannot convert) becomes
//   "_", and the byte after it is judged on its own;
// - a name part longer than kMaxNameBytes is cut at a character boundary;
// - a result that ends in a dot or a blank has that run replaced by "_", so
//   "." and ".." become "_" and "__";
// - a device name (CON, PRN, AUX, NUL, COM1-9, LPT1-9, with or without an
//   extension, any case) gets "_" in front;
// - an empty result becomes "_".
// A name that is already safe comes back byte for byte.
std::string SafeName(std::string_view name, std::string_view suffix = {});

}  // namespace qz
