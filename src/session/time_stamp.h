#pragma once
// A time as the service writes it, turned into seconds since 1970 (UTC), for
// the modification time of a saved photo or post page.

#include <cstdint>
#include <optional>
#include <string_view>

namespace qz {

// The earliest and latest stamps taken (1980-01-01 00:00 and
// 2099-12-31 23:59:59, service time): a text outside them is garbage or a
// camera clock never set, and the file keeps the time it was written at.
// 1980 is also the earliest time every file system this runs on can hold.
inline constexpr int64_t kEarliestTimeStamp = 315504000;  // 1979-12-31 16:00:00 UTC
inline constexpr int64_t kLatestTimeStamp = 4102415999;   // 2099-12-31 15:59:59 UTC

// "YYYY-MM-DD", "YYYY-MM-DD HH:MM" or "YYYY-MM-DD HH:MM:SS" (month, day and
// the time's parts in one or two digits, blanks around the text allowed) read
// as the service's local time: China Standard Time, UTC+8 all year (China
// keeps no daylight saving), whatever zone this machine is set to. Anything
// else (other separators, letters, a date that does not exist, a time past
// 23:59:59, a year outside the range above) gives nullopt.
std::optional<int64_t> ServiceTimeStamp(std::string_view text);

}  // namespace qz
