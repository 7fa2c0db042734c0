/*
 * Turns seconds since 1970 into the service's "YYYY-MM-DD HH:MM" text. ServiceTimeText shifts by
 * eight hours and splits whole days from the seconds of the day, and CivilFromDays turns the days
 * into a date. TextOfTime picks this conversion or the stored text for a JSON member.
 */
#include "session/local_time.h"

#include <cstdio>

#include "session/answer_json.h"

namespace qz {

namespace {

// Days since 1970-01-01 to a civil date (proleptic Gregorian).
void CivilFromDays(int64_t z, int64_t& y, unsigned& m, unsigned& d) {
  z += 719468;
  const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const unsigned doe = static_cast<unsigned>(z - era * 146097);
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  y = static_cast<int64_t>(yoe) + era * 400;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const unsigned mp = (5 * doy + 2) / 153;
  d = doy - (153 * mp + 2) / 5 + 1;
  m = mp < 10 ? mp + 3 : mp - 9;
  if (m <= 2) ++y;
}

}  // namespace

std::string ServiceTimeText(int64_t seconds) {
  const int64_t local = seconds + 8 * 3600;
  int64_t days = local / 86400;
  int64_t rest = local % 86400;
  // Division truncates toward zero, so a time before 1970 needs this borrow: local -1 gives days 0
  // and rest -1, mended to days -1 and rest 86399, which prints as 1969-12-31 23:59.
  if (rest < 0) {
    rest += 86400;
    --days;
  }
  int64_t y = 0;
  unsigned m = 0, d = 0;
  CivilFromDays(days, y, m, d);
  char text[40];
  std::snprintf(text, sizeof text, "%04lld-%02u-%02u %02d:%02d", static_cast<long long>(y), m, d,
                static_cast<int>(rest / 3600), static_cast<int>(rest % 3600 / 60));
  return text;
}

std::string TextOfTime(const nlohmann::json& object, std::string_view key) {
  if (!object.is_object()) return {};
  const auto it = object.find(key);
  if (it == object.end()) return {};
  if (it->is_number()) return ServiceTimeText(WholeNumber(object, key));
  return GbkText(object, key);
}

}  // namespace qz
