/*
 * Converts bytes to and from %XX form and slices the path out of an address. One template walks
 * the text and escapes each byte a predicate picks; the two escape functions differ only in that
 * predicate. Decoding reverses the escape.
 */
#include "web/url.h"

namespace qz {

namespace {

template <typename Escaped>
std::string PercentEscape(std::string_view text, Escaped escaped) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(text.size());
  for (const char ch : text) {
    const unsigned char c = static_cast<unsigned char>(ch);
    if (escaped(c)) {
      out += '%';
      // High nibble, then low nibble: a blank (0x20) becomes "%20".
      out += kHex[c >> 4];
      out += kHex[c & 15];
    } else {
      out += ch;
    }
  }
  return out;
}

// -1 marks a non-hex digit, so the caller keeps the "%" as it stands.
int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

std::string EscapeUrlBytes(std::string_view url) {
  return PercentEscape(url, [](unsigned char c) {
    return c <= 0x20 || c >= 0x7F || c == '"' || c == '<' || c == '>' || c == '\\' || c == '^' || c == '`' ||
           c == '{' || c == '|' || c == '}';
  });
}

std::string EscapeLinkBytes(std::string_view link) {
  return PercentEscape(link, [](unsigned char c) { return c == ' ' || c == '#' || c == '%' || c == '&'; });
}

std::string PercentDecode(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '%' && i + 2 < text.size()) {
      const int hi = HexValue(text[i + 1]);
      const int lo = HexValue(text[i + 2]);
      // "%4G" fails here, so the "%" is copied and the scan goes on at "4".
      if (hi >= 0 && lo >= 0) {
        out += static_cast<char>(hi * 16 + lo);
        i += 2;
        continue;
      }
    }
    out += text[i];
  }
  return out;
}

std::string_view UrlPath(std::string_view url) {
  const size_t scheme = url.find("://");
  if (scheme == std::string_view::npos) return {};
  const size_t start = url.find('/', scheme + 3);
  if (start == std::string_view::npos) return {};
  const size_t end = url.find_first_of("?#", start);
  // The result is a view into `url`, valid only while that text lives.
  return url.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
}

}  // namespace qz
