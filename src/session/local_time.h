#pragma once
// Times of the signed-in interface as the classic pages write them.

#include <nlohmann/json.hpp>

#include <cstdint>
#include <string>
#include <string_view>

namespace qz {

// Seconds since 1970 as "YYYY-MM-DD HH:MM" in the service's time zone
// (China Standard Time, UTC+8, without daylight saving).
std::string ServiceTimeText(int64_t seconds);

// Member `key` of `object` as such a text: a number of seconds converted, a
// text taken as it stands (GBK); empty when absent.
std::string TextOfTime(const nlohmann::json& object, std::string_view key);

}  // namespace qz
