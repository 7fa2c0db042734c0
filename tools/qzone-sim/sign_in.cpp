/*
 * Simulates the service's sign-in without keeping any state. sign_in_answer checks a QQ number and
 * sets uin, skey, p_uin and p_skey cookies whose keys are derived from the number alone.
 * signed_in_qq later reads the number back from those cookies and accepts it only when the
 * request's g_tk equals request_token of the key. Because the keys are rebuilt from the number on
 * each call, both sides agree without shared storage. parse_cookie_header builds the name-to-value
 * map that signed_in_qq reads.
 */
#include "sign_in.h"

#include <algorithm>
#include <cstdio>

namespace qzsim {
namespace {

constexpr const char *kUtf8Html = "text/html; charset=utf-8";

bool all_digits(std::string_view s) {
  // Empty text is never all digits, so a uin that is empty after stripping counts as no number at
  // all.
  return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// `length` letters and digits drawn from a 64-bit FNV-1a stream over `seed`.
std::string key_from(std::string_view seed, std::size_t length, std::string prefix) {
  static constexpr std::string_view kChars = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  std::uint64_t h = 14695981039346656037ull;
  // The whole seed is hashed before any character is drawn, so every output character depends on
  // all of the seed.
  for (unsigned char c : seed) h = (h ^ c) * 1099511628211ull;
  std::string out = std::move(prefix);
  // The prefix counts toward `length`: with prefix "@" and length 10, nine drawn characters follow
  // it.
  while (out.size() < length) {
    // Each round remixes the state before a character is taken, so the stream keeps moving even
    // though the seed hash is fixed.
    h = (h ^ (h >> 29)) * 1099511628211ull + 0x9E3779B97F4A7C15ull;
    // The bits from 33 up pick an index into the 62 letters and digits.
    out += kChars[(h >> 33) % kChars.size()];
  }
  return out;
}

std::string without_zeros(std::string_view uin) {
  std::size_t i = 0;
  // At most one leading 'o' or 'O' is skipped, then all leading zeros, e.g. "o0000010001" gives
  // "10001". Anything left that is not all digits gives empty.
  if (i < uin.size() && (uin[i] == 'o' || uin[i] == 'O')) ++i;
  while (i < uin.size() && uin[i] == '0') ++i;
  const std::string_view digits = uin.substr(i);
  return all_digits(digits) ? std::string(digits) : std::string{};
}

std::string cookie_or_empty(const std::map<std::string, std::string> &cookies, const char *name) {
  auto it = cookies.find(name);
  return it == cookies.end() ? std::string{} : it->second;
}

std::string_view trimmed(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}

}  // namespace

std::uint32_t request_token(std::string_view key) {
  std::uint32_t hash = 5381;
  // `hash += (hash << 5) + c` is hash * 33 + c, wrapping at 32 bits. The mask then clears the top
  // bit, so the token is in 0 to 2^31-1.
  for (unsigned char c : key) hash += (hash << 5) + c;
  return hash & 0x7fffffff;
}

// skey is "@" and nine characters, p_skey 44 characters, as the real cookies look.
std::string skey_for(std::string_view qq) { return key_from("skey:" + std::string(qq), 10, "@"); }
std::string p_skey_for(std::string_view qq) { return key_from("p_skey:" + std::string(qq), 44, ""); }

std::string uin_cookie_value(std::string_view qq) {
  std::string digits(qq);
  // Pads to ten digits, e.g. "10001" becomes "0000010001" and the cookie is "o0000010001".
  // Eleven-digit numbers are left as they are.
  if (digits.size() < 10) digits.insert(0, 10 - digits.size(), '0');
  return "o" + digits;
}

Reply sign_in_page() {
  std::string html =
      "<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\" /><title>QQ登录</title></head>\n"
      "<body>\n<form id=\"login\" method=\"get\" action=\"/cgi-bin/sim_sign_in\">\n"
      "<label for=\"uin\">QQ号码</label>\n"
      "<input type=\"text\" id=\"uin\" name=\"uin\" value=\"10001\" />\n"
      "<button type=\"submit\" id=\"go\">登录</button>\n"
      "</form>\n</body></html>\n";
  return Reply{200, kUtf8Html, Body::text(std::move(html)), {}, {}};
}

Reply sign_in_answer(std::string_view qq) {
  // A leading zero would be stripped when the uin cookie is read back, so the recovered number
  // would differ from the one that signed in.
  if (!all_digits(qq) || qq.size() < 5 || qq.size() > 11 || qq.front() == '0') return error_reply(400);
  const std::string uin = uin_cookie_value(qq);
  // The 302 with Location "/" sends the browser home while the cookies below are set.
  Reply reply{302, kUtf8Html, Body::text("<html><body>302 Found</body></html>\n"), "/", {}};
  // No Domain attribute: a browser keeps them for the host that set them.
  for (const auto &[name, value] : {std::pair<const char *, std::string>{"uin", uin},
                                    {"skey", skey_for(qq)},
                                    {"p_uin", uin},
                                    {"p_skey", p_skey_for(qq)}})
    reply.set_cookies.push_back(std::string(name) + "=" + value + "; Path=/");
  return reply;
}

std::string signed_in_qq(const std::map<std::string, std::string> &cookies, std::string_view g_tk) {
  // uin is preferred over p_uin and p_skey over skey. sign_in_answer sets all four together, so a
  // fresh sign-in passes either way.
  std::string qq = without_zeros(cookie_or_empty(cookies, "uin"));
  if (qq.empty()) qq = without_zeros(cookie_or_empty(cookies, "p_uin"));
  std::string key = cookie_or_empty(cookies, "p_skey");
  if (key.empty()) key = cookie_or_empty(cookies, "skey");
  // g_tk must be exactly the decimal text of the token. A leading zero or a sign makes the
  // comparison fail.
  if (qq.empty() || key.empty() || g_tk != std::to_string(request_token(key))) return {};
  return qq;
}

std::map<std::string, std::string> parse_cookie_header(std::string_view header) {
  std::map<std::string, std::string> cookies;
  while (!header.empty()) {
    const auto semi = header.find(';');
    const std::string_view pair = header.substr(0, semi);
    // Consumes the pair and its ';'. After the last pair the header becomes empty and the loop
    // ends.
    header = semi == std::string_view::npos ? std::string_view{} : header.substr(semi + 1);
    const auto eq = pair.find('=');
    // Pieces without '=' are skipped, not kept as names with empty values.
    if (eq == std::string_view::npos) continue;
    const std::string_view name = trimmed(pair.substr(0, eq));
    // emplace leaves an existing entry alone, so the first cookie of a name wins. A blank name is
    // dropped, and inner spaces of a value are kept.
    if (!name.empty()) cookies.emplace(std::string(name), std::string(trimmed(pair.substr(eq + 1))));
  }
  return cookies;
}

}  // namespace qzsim
