#include "gbk.h"

#include <cerrno>
#include <iconv.h>

namespace qzsim {

std::optional<std::string> utf8_to_gbk(std::string_view utf8) {
  iconv_t cd = iconv_open("GBK", "UTF-8");
  if (cd == reinterpret_cast<iconv_t>(-1)) return std::nullopt;
  std::string out;
  // A GBK text is never longer than its UTF-8 form, but keep a margin for the
  // converter's own rounding.
  out.resize(utf8.size() + 16);
  char *in = const_cast<char *>(utf8.data());
  size_t in_left = utf8.size();
  char *dst = out.data();
  size_t dst_left = out.size();
  const size_t rc = iconv(cd, &in, &in_left, &dst, &dst_left);
  iconv_close(cd);
  if (rc == static_cast<size_t>(-1)) return std::nullopt;
  out.resize(out.size() - dst_left);
  return out;
}

}  // namespace qzsim
