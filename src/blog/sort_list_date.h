#pragma once
// The date-time sort key: a cell's text read as a date-time, written as 14
// digits, year first.

#include <string>
#include <string_view>

namespace qz::blog {

// Year (4 digits), month, day, hour, minute, second (2 digits each). Read
// forms: "2009-05-12", "2009/5/12", "2009.5.12" and "2009年5月12日", each
// optionally followed by a time "10:20", "10:20:30" or "10时20分30秒";
// blanks around the parts are allowed. Any other text, or a date that does
// not exist, counts as 0100-01-01 00:00:00.
std::string DateTimeKey(std::string_view text);

}  // namespace qz::blog
