// The version reader: full-width forms to ASCII, then a decimal number read
// the way the C library's atof reads one. Compared with strtod itself on the
// ASCII form wherever the two are meant to agree.

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <string>

#include "fuzz_support.h"
#include "shell/update_check.h"

using namespace qz;

namespace {

// strtod also reads hexadecimal numbers, infinities and NaNs, which are no
// version numbers here: the comparison leaves texts that start with them out.
bool PlainDecimal(std::string_view t) {
  size_t i = 0;
  while (i < t.size() && (t[i] == ' ' || (t[i] >= '\t' && t[i] <= '\r'))) ++i;
  if (i < t.size() && (t[i] == '+' || t[i] == '-')) ++i;
  if (i + 1 < t.size() && t[i] == '0' && (t[i + 1] == 'x' || t[i + 1] == 'X')) return false;
  return i < t.size() && (std::isdigit(static_cast<unsigned char>(t[i])) || t[i] == '.');
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view page(reinterpret_cast<const char*>(data), size);
  const std::string ascii = FullWidthToAscii(page);
  QZ_FUZZ_CHECK(ascii.size() <= page.size());
  const float version = ReadVersionNumber(page);
  QZ_FUZZ_CHECK(!std::isnan(version));
  if (PlainDecimal(ascii)) {
    // The nearest single-precision value; past halfway between the largest
    // float and 2^128 that is infinity (a plain cast would be undefined there).
    const double d = std::strtod(ascii.c_str(), nullptr);
    const float expected = std::fabs(d) >= 0x1.ffffffp127 ? std::copysign(INFINITY, static_cast<float>(d > 0 ? 1 : -1))
                                                          : static_cast<float>(d);
    QZ_FUZZ_CHECK(version == expected);
  } else {
    QZ_FUZZ_CHECK(version == 0.0f);
  }
  (void)IsNewerVersion(version);
  return 0;
}
