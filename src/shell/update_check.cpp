#include "shell/update_check.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>

#include "platform/gbk.h"

namespace qz {

const std::string& UpdatePromptText() {
  static const std::string kText = G("检测到 VorlixQQ下载器 有新的版本，是否现在更新？");
  return kText;
}

namespace {

// The ASCII form of one two-byte GBK character, or 0 when it is not the
// full-width form of a printable ASCII character. Most of them sit in row A3
// at the ASCII code + 0x80; GBK moves two of that row elsewhere: A3A4 is the
// yen sign and A3FE the macron, while the full-width dollar is A1E7 and the
// full-width tilde A1AB. The full-width blank A1A1 becomes a blank.
char AsciiOfFullWidth(unsigned char lead, unsigned char trail) {
  if (lead == 0xA3 && trail >= 0xA1 && trail <= 0xFD && trail != 0xA4) return static_cast<char>(trail - 0x80);
  if (lead == 0xA1) {
    if (trail == 0xA1) return ' ';
    if (trail == 0xE7) return '$';
    if (trail == 0xAB) return '~';
  }
  return 0;
}

bool IsCSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The longest prefix of `t` (white space already skipped) that reads as a
// decimal number: sign, digits with an optional point, an exponent only when
// digits follow its letter. Empty when no digit is there.
std::string_view NumberPrefix(std::string_view t) {
  size_t i = 0;
  if (i < t.size() && (t[i] == '+' || t[i] == '-')) ++i;
  size_t digits = 0;
  for (; i < t.size() && IsDigit(t[i]); ++i) ++digits;
  if (i < t.size() && t[i] == '.') {
    ++i;
    for (; i < t.size() && IsDigit(t[i]); ++i) ++digits;
  }
  if (digits == 0) return {};
  size_t end = i;
  if (i < t.size() && (t[i] == 'e' || t[i] == 'E')) {
    size_t j = i + 1;
    if (j < t.size() && (t[j] == '+' || t[j] == '-')) ++j;
    if (j < t.size() && IsDigit(t[j])) {
      while (j < t.size() && IsDigit(t[j])) ++j;
      end = j;
    }
  }
  return t.substr(0, end);
}

// True when a number too large or too small for a double is a huge one: its
// first significant digit sits above the units place once the exponent is
// applied. Only called for out-of-range numbers, whose order is far from 0.
bool OverflowsUpward(std::string_view number) {
  const size_t e = number.find_first_of("eE");
  const std::string_view mantissa = number.substr(0, e);
  long long exponent = 0;
  if (e != std::string_view::npos) {
    size_t i = e + 1;
    const bool negative = number[i] == '-';
    if (number[i] == '+' || number[i] == '-') ++i;
    for (; i < number.size(); ++i) exponent = std::min(exponent * 10 + (number[i] - '0'), 1000000000LL);
    if (negative) exponent = -exponent;
  }
  const size_t point = mantissa.find('.');
  const size_t first = mantissa.find_first_of("123456789");
  if (first == std::string_view::npos) return false;
  const long long intDigits =
      point == std::string_view::npos || first < point
          ? static_cast<long long>((point == std::string_view::npos ? mantissa.size() : point) - first)
          : -static_cast<long long>(first - point - 1);
  return intDigits + exponent > 0;
}

// The nearest single-precision value. A finite double beyond the float range
// cannot be converted directly (undefined in C++), so it becomes infinity when
// it lies past the point where rounding would go there.
float ToSingle(double d) {
  constexpr double kFloatOverflow = 0x1.ffffffp127;  // halfway between FLT_MAX and 2^128
  constexpr float kInfinity = std::numeric_limits<float>::infinity();
  if (std::fabs(d) >= kFloatOverflow) return d < 0 ? -kInfinity : kInfinity;
  return static_cast<float>(d);
}

}  // namespace

std::string FullWidthToAscii(std::string_view gbk) {
  std::string out;
  out.reserve(gbk.size());
  for (size_t i = 0; i < gbk.size(); ++i) {
    const auto c = static_cast<unsigned char>(gbk[i]);
    if (c < 0x80 || i + 1 == gbk.size()) {
      out.push_back(gbk[i]);
      continue;
    }
    const auto trail = static_cast<unsigned char>(gbk[i + 1]);
    if (const char ascii = AsciiOfFullWidth(c, trail)) {
      out.push_back(ascii);
    } else {
      out.push_back(gbk[i]);
      out.push_back(gbk[i + 1]);
    }
    ++i;
  }
  return out;
}

float ReadVersionNumber(std::string_view gbkText) {
  const std::string ascii = FullWidthToAscii(gbkText);
  std::string_view t = ascii;
  while (!t.empty() && IsCSpace(t.front())) t.remove_prefix(1);
  const std::string_view number = NumberPrefix(t);
  if (number.empty()) return 0.0f;
  // from_chars reads like strtod in the "C" locale, whatever locale the
  // window has set, but takes no plus sign.
  const bool negative = number.front() == '-';
  const std::string_view digits = number.front() == '+' || negative ? number.substr(1) : number;
  double value = 0.0;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
  (void)end;
  if (error == std::errc::result_out_of_range)
    value = OverflowsUpward(digits) ? std::numeric_limits<double>::infinity() : 0.0;
  return ToSingle(negative ? -value : value);
}

float FetchLatestVersion(AppContext& app) {
  return ReadVersionNumber(app.FetchPage(app.hosts.Url(Host::Publisher, "/updata.html")));
}

bool IsNewerVersion(float latest) { return static_cast<double>(latest) - kOwnVersion > kVersionTolerance; }

void StartupUpdateCheck(AppContext& app, UpdatePrompt& prompt) {
  if (!IsNewerVersion(FetchLatestVersion(app)) || app.Cancelled()) return;
  prompt.OpenUpdateWindow();
  prompt.DisableMainWindow();
}

void MenuUpdateCheck(AppContext& app, UpdatePrompt& prompt) {
  static const std::string kUpToDate = G("已经是最新版本，无需更新！");
  const float latest = FetchLatestVersion(app);
  if (app.Cancelled()) return;
  if (IsNewerVersion(latest)) prompt.OpenUpdateWindow();
  else app.view.Notice(kUpToDate);
}

void OpenPublisherHome(AppContext& app) { app.view.ShellOpen(app.hosts.PublisherHome()); }

}  // namespace qz
