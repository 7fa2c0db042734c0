/*
 * Implements the downloader's way of reading pages. records collects every match of one
 * Perl-syntax regex, between cuts text between the first pair of literal markers, and gbk converts
 * UTF-8 to GBK with iconv.
 */
#include "page_cuts.h"

#include <boost/regex.hpp>
#include <iconv.h>
#include <stdexcept>

namespace qzsim::testing {

std::vector<std::string> records(const std::string &text, const std::string &pattern) {
  const boost::regex re(pattern, boost::regex::perl);
  std::vector<std::string> out;
  for (boost::sregex_iterator it(text.begin(), text.end(), re), end; it != end; ++it) out.push_back(it->str());
  return out;
}

std::string between(const std::string &text, const std::string &left, const std::string &right) {
  const auto l = text.find(left);
  if (l == std::string::npos) return {};
  const auto start = l + left.size();
  const auto r = text.find(right, start);
  // For example, between("a<b>c", "<", ">") finds l=1, start=2 and r=3, and returns "b".
  return r == std::string::npos ? std::string{} : text.substr(start, r - start);
}

std::string gbk(const std::string &utf8) {
  iconv_t cd = iconv_open("GBK", "UTF-8");
  std::string out(utf8.size() + 8, '\0');
  char *in = const_cast<char *>(utf8.data());
  size_t in_left = utf8.size(), out_left = out.size();
  char *dst = out.data();
  const size_t rc = iconv(cd, &in, &in_left, &dst, &out_left);
  iconv_close(cd);
  if (rc == static_cast<size_t>(-1)) throw std::runtime_error("cannot convert to GBK: " + utf8);
  // out_left is the output space iconv left unused, so this keeps only the converted bytes.
  out.resize(out.size() - out_left);
  return out;
}

}  // namespace qzsim::testing
