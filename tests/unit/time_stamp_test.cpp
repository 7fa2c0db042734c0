// The service's time texts as file times: China Standard Time (UTC+8) read
// strictly, within 1980..2099, and nothing at all from anything else.

#include <gtest/gtest.h>

#include <optional>

#include "platform/gbk.h"
#include "session/local_time.h"
#include "session/time_stamp.h"

namespace qz {
namespace {

TEST(TimeStampTest, ServiceTimesReadAsChinaStandardTime) {
  const struct {
    const char* text;
    std::optional<int64_t> seconds;
  } cases[] = {
      // The forms the lists write.
      {"2010-04-01 10:00:00", 1270087200},
      {"2011-01-01 08:30", 1293841800},
      {"2011-01-01", 1293811200},  // midnight in China: 16:00 UTC the day before
      {"2010-7-1 9:05:03", 1277946303},
      {"  2010-07-01 09:05:03\r\n", 1277946303},
      {"2000-02-29 23:59:59", 951839999},  // a leap day
      // The ends of the range, and just past them.
      {"1980-01-01 00:00:00", 315504000},
      {"1979-12-31 23:59:59", std::nullopt},
      {"2099-12-31 23:59:59", 4102415999},
      {"2100-01-01 00:00:00", std::nullopt},
      {"1970-01-01 08:00", std::nullopt},  // the time zero gives
      {"9999-12-31 23:59:59", std::nullopt},
      // Dates and times that do not exist.
      {"2011-02-29 10:00", std::nullopt},
      {"2004-02-30", std::nullopt},
      {"2010-13-01", std::nullopt},
      {"2010-00-10", std::nullopt},
      {"2010-04-31", std::nullopt},
      {"2010-04-00", std::nullopt},
      {"2010-04-01 24:00", std::nullopt},
      {"2010-04-01 10:60", std::nullopt},
      {"2010-04-01 10:00:60", std::nullopt},
      // Other forms and garbage.
      {"", std::nullopt},
      {"   ", std::nullopt},
      {"0", std::nullopt},
      {"1270087200", std::nullopt},  // a bare number is no time text
      {"2010/04/01 10:00", std::nullopt},
      {"10-04-01 10:00", std::nullopt},
      {"20100-04-01", std::nullopt},
      {"2010-004-01", std::nullopt},
      {"2010-04-01T10:00:00", std::nullopt},
      {"2010-04-01  10:00", std::nullopt},
      {"2010-04-01 10", std::nullopt},
      {"2010-04-01 10:", std::nullopt},
      {"2010-04-01 10:00:", std::nullopt},
      {"2010-04-01 10:00:00.5", std::nullopt},
      {"2010-04-01 10:00:00 +0800", std::nullopt},
      {"-2010-04-01", std::nullopt},
      {"2010-04-01x", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(ServiceTimeStamp(c.text), c.seconds) << '"' << c.text << '"';
  // A NUL is neither a blank nor the end of the text: the text is refused.
  EXPECT_EQ(ServiceTimeStamp(std::string_view("2010-04-01\0", 11)), std::nullopt);
  // Chinese dates (as the sort key reads them) are no time text here.
  EXPECT_EQ(ServiceTimeStamp(G("2010年4月1日")), std::nullopt);
}

// What the signed-in lists write for a number of seconds reads back as that
// time, to the minute.
TEST(TimeStampTest, TheTextOfATimeReadsBack) {
  for (const int64_t seconds : {int64_t{315504000}, int64_t{1278558420}, int64_t{1704038400}, int64_t{4102415940}})
    EXPECT_EQ(ServiceTimeStamp(ServiceTimeText(seconds)), seconds - seconds % 60) << seconds;
}

}  // namespace
}  // namespace qz
