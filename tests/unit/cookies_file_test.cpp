// Reading a Netscape cookies file into a session.

#include <gtest/gtest.h>

#include <fstream>

#include "platform/host_path.h"
#include "session/cookies_file.h"
#include "support/temp_dir.h"

namespace qz {
namespace {

constexpr int64_t kNow = 1800000000;

struct Expected {
  std::string domain, path, name, value;
  bool secure, httpOnly;
  int64_t expires;
};

TEST(CookiesFileTest, ReadsEveryKindOfLine) {
  const std::string text =
      "# Netscape HTTP Cookie File\r\n"
      "# https://curl.se/docs/http-cookies.html\r\n"
      "\r\n"
      ".qq.com\tTRUE\t/\tFALSE\t1900000000\tuin\to0010001\r\n"
      "#HttpOnly_.qq.com\tTRUE\t/\tTRUE\t1900000000\tskey\t@AbC=d e\r\n"
      "   \t \n"
      "user.qzone.qq.com\tFALSE\t/proxy\tFALSE\t0\tp_skey\ta=b=c\n"
      "qzone.qq.com\tTRUE\t/\tFALSE\t1700000000\told\tgone\n"      // expired
      "qzone.qq.com\tTRUE\t/\tFALSE\t1800000000\tedge\tgone\n"     // expires now
      ".qq.com\tTRUE\t/\tFALSE\tsoon\tbad_expiry\tx\n"             // bad line 10
      ".qq.com\tMAYBE\t/\tFALSE\t0\tbad_flag\tx\n"                 // bad line 11
      "just some words\n"                                          // bad line 12
      ".qq.com\tTRUE\t/\tFALSE\t0\t\tnameless\n"                   // bad line 13
      ".qq.com\tTRUE\t/\tFALSE\t1900000000.75\tp_uin\to0010001\n"  // fraction cut off
      ".qq.com\tTRUE\t/\tFALSE\t1900000000\tempty\t\n"             // empty value is a value
      ".qq.com\tTRUE\t/\tFALSE\t1900000000\tuin\to0020002";        // replaces uin, no line end
  const CookiesFile file = ParseCookiesFile(text, kNow);

  const std::vector<Expected> expected = {
      {".qq.com", "/", "uin", "o0020002", false, false, 1900000000},
      {".qq.com", "/", "skey", "@AbC=d e", true, true, 1900000000},
      {"user.qzone.qq.com", "/proxy", "p_skey", "a=b=c", false, false, 0},
      {".qq.com", "/", "p_uin", "o0010001", false, false, 1900000000},
      {".qq.com", "/", "empty", "", false, false, 1900000000},
  };
  ASSERT_EQ(file.session.cookies.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) {
    const Cookie& c = file.session.cookies[i];
    const Expected& e = expected[i];
    EXPECT_EQ(c.domain, e.domain) << i;
    EXPECT_EQ(c.path, e.path) << i;
    EXPECT_EQ(c.name, e.name) << i;
    EXPECT_EQ(c.value, e.value) << i;
    EXPECT_EQ(c.secure, e.secure) << i;
    EXPECT_EQ(c.httpOnly, e.httpOnly) << i;
    EXPECT_EQ(c.expires, e.expires) << i;
  }
  EXPECT_EQ(file.badLines, (std::vector<int>{10, 11, 12, 13}));
  EXPECT_EQ(file.expired, 2);
  EXPECT_EQ(file.session.Uin(), "20002");
}

TEST(CookiesFileTest, CommentsBlankLinesAndByteOrderMarkAloneGiveNothing) {
  const CookiesFile file = ParseCookiesFile("\xEF\xBB\xBF# only a comment\n\n#HttpOnly\n", kNow);
  EXPECT_TRUE(file.session.empty());
  EXPECT_TRUE(file.badLines.empty());
  // A byte-order mark does not hide the first cookie.
  EXPECT_EQ(ParseCookiesFile("\xEF\xBB\xBF.qq.com\tTRUE\t/\tFALSE\t0\tuin\to1\n", kNow).session.Value("uin"), "o1");
}

TEST(CookiesFileTest, ReadingRefusesFilesWithoutAValidCookieAndNeverNamesAValue) {
  test::TempDir dir;
  // A folder named in Chinese, as a user's folder often is: the name is
  // UTF-8 here, and on Windows it must not be read in the ANSI code page.
  const std::string folder = dir.path() + "/饼干";
  ASSERT_TRUE(std::filesystem::create_directory(host::PathFromUtf8(folder)));
  const std::string missing = folder + "/none.txt";
  const std::string expired = folder + "/expired.txt";
  const std::string good = folder + "/导出的.txt";
  const std::string large = folder + "/large.txt";
  auto put = [](const std::string& path, const std::string& bytes) {
    std::ofstream(host::PathFromUtf8(path), std::ios::binary) << bytes;
  };
  put(expired, ".qq.com\tTRUE\t/\tFALSE\t1000\tp_skey\tSECRETVALUE\n");
  put(good, ".qq.com\tTRUE\t/\tFALSE\t0\tp_skey\tSECRETVALUE\n");
  // Valid cookie lines, but more of them than any cookies file holds.
  std::string many;
  while (many.size() <= (8u << 20)) many += ".qq.com\tTRUE\t/\tFALSE\t0\tp_skey\tSECRETVALUE\n";
  put(large, many);

  const struct {
    const std::string& path;
    const char* error;  // empty: read
  } cases[] = {
      {missing, "cannot read"},
      {folder, "is not a regular file"},
      {expired, "no valid cookie"},
      {large, "too large"},
      {good, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    CookiesFile out;
    std::string error;
    const bool read = ReadCookiesFile(c.path, kNow, out, error);
    EXPECT_EQ(read, *c.error == 0) << error;
    if (*c.error) {
      EXPECT_NE(error.find(c.error), std::string::npos) << error;
      EXPECT_EQ(error.find("SECRETVALUE"), std::string::npos) << error;
    } else {
      EXPECT_EQ(RequestToken(out.session), RequestToken("SECRETVALUE"));
    }
  }
}

}  // namespace
}  // namespace qz
