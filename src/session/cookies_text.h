#pragma once
// The lines of a Netscape cookies.txt, the form browsers export cookies in:
// one cookie a line, seven fields separated by tabs — domain,
// include-subdomains flag, path, secure flag, expiry (seconds since 1970, 0
// for a cookie of the browser's session only), name, value. Lines starting
// with '#' are comments, except "#HttpOnly_", which marks an HttpOnly cookie
// whose domain follows the prefix. The remembered sign-in is written in this
// form and a user's cookies file is read in it: one reading serves both,
// with the few rules where they differ in one table.

#include <string>
#include <string_view>

#include "session/session.h"

namespace qz {

// Where reading a user's file (whatever exported it) and reading back the
// session file this program wrote differ. The session file is read strictly:
// anything it did not write makes it unreadable as a whole.
struct CookiesRules {
  bool anyFlagCase;      // "true"/"false" beside "TRUE"/"FALSE"
  bool looseExpiry;      // a minus sign, or a fraction (cut off), in the expiry
  bool emptyPathIsRoot;  // an empty path reads as "/" (else the line is refused)
  bool valueTakesTabs;   // the value is the rest of the line, tabs and all (else a tab in it refuses the line)
  bool plainNames;       // no blank, '/' or ';' in the domain, no blank, '=' or ';' in the name
};
inline constexpr CookiesRules kSessionFileRules{false, false, false, false, false};
inline constexpr CookiesRules kUserFileRules{true, true, true, true, true};
// Both refuse a line without a domain or a name, with a flag or an expiry that
// is none, or with a control byte (a tab where it is no separator, a line
// break, DEL) in a field.

enum class CookiesLine { Blank, Comment, Cookie, Bad };

// Reads one line (its end cut off already) into `cookie`.
CookiesLine ReadCookiesLine(std::string_view line, const CookiesRules& rules, Cookie& cookie);

// Calls `line(text, number)` for each line of `text` (1-based numbers), its
// end (LF or CR LF) cut off and a byte-order mark before the first taken
// away.
template <typename Each>
void ForEachCookiesFileLine(std::string_view text, Each&& line) {
  size_t start = text.rfind("\xEF\xBB\xBF", 0) == 0 ? 3 : 0;
  for (int number = 1; start < text.size(); ++number) {
    size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view one = text.substr(start, end - start);
    start = end + 1;
    if (!one.empty() && one.back() == '\r') one.remove_suffix(1);
    line(one, number);
  }
}

// The line of `cookie`, its end included; empty when the cookie cannot be
// written so that it reads back as itself (an empty domain, name or path, a
// negative expiry, a control byte in a field, a domain that would read as a
// comment): a value carrying a line break must not smuggle a cookie of its
// own into the file.
std::string WriteCookiesLine(const Cookie& cookie);

}  // namespace qz
