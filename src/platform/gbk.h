#pragma once
// GBK is the encoding of every text inside the program. These conversions are
// used only at the edges: the screen, file names on the host and the browser.

#include <optional>
#include <string>
#include <string_view>

namespace qz::gbk {

// GBK bytes to UTF-8. A byte sequence that is not GBK becomes U+FFFD for each
// offending byte, so a half character at the end of a page never stops the
// conversion.
std::string toUtf8(std::string_view gbk);

// Whether `lead` and `trail` form one GBK character that converts to the
// host's encoding. Bytes at or above 0x80 start a two-byte character as far as
// the text operations go, but a pair such as 0x81 0x2F ("/" as its second
// byte) or one of the unassigned pairs ending in 0x5C ("\\") is no
// character: converting it yields a replacement mark and the ASCII byte on its
// own, which a path then reads as a separator.
bool IsCharacter(unsigned char lead, unsigned char trail);

// UTF-8 to GBK. A character that GBK cannot hold becomes "?"; invalid UTF-8
// bytes are dropped.
std::string fromUtf8(std::string_view utf8);

// UTF-8 to GBK without any loss: nullopt when the text is not valid UTF-8 or
// holds a character GBK cannot hold. For what the user typed or passed, which
// is refused rather than altered.
std::optional<std::string> fromUtf8Exact(std::string_view utf8);

// Whether `text` is valid UTF-8 (no broken, overlong or surrogate sequence).
bool isUtf8(std::string_view text);

}  // namespace qz::gbk

namespace qz {
// A GBK text from a UTF-8 source literal: the program's sources are UTF-8, its
// texts GBK. Converts on every call; hot paths keep the result in a static.
inline std::string G(std::string_view utf8) { return gbk::fromUtf8(utf8); }
}  // namespace qz
