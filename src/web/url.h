#pragma once
// Percent-encoding: the bytes an address or a link cannot carry as they
// stand, written as %XX (upper-case hex), and back. Two rules, because two
// readers differ: a request line refuses blanks, control and 8-bit bytes,
// while the generated pages link GBK names byte for byte and escape only
// what would end or redirect an unquoted link.

#include <string>
#include <string_view>

namespace qz {

// URL bytes a request line cannot carry (blanks, control bytes, bytes of
// two-byte characters, and `"<>\^`{|}`) as %XX; everything else, "%"
// included, as it stands.
std::string EscapeUrlBytes(std::string_view url);

// The bytes of a relative link that would end an unquoted attribute or
// change what the link points at (blank, "#", "%", "&") as %XX; every other
// byte, GBK included, as it stands. The escaped bytes all lie below 0x40,
// so none of them can be the second byte of a GBK character: a plain byte
// scan is enough.
std::string EscapeLinkBytes(std::string_view link);

// Each %XX with two hex digits (either case) as its byte; a "%" without two
// hex digits after it stays as it is.
std::string PercentDecode(std::string_view text);

// The path of an address ("/a/b.mp4"), without scheme, host, query and
// fragment; empty when the address has no "://" or no path.
std::string_view UrlPath(std::string_view url);

}  // namespace qz
