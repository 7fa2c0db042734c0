#pragma once

#include "site.h"

#include <map>
#include <string>
#include <string_view>

// The service's sign-in, simulated: a page with a QQ number field that sets the
// session cookies the real sign-in sets. Nothing is remembered: any request whose
// cookies name a QQ number and hold a key whose hash is the request's g_tk is signed in.
namespace qzsim {

// The request token the signed-in interface expects in g_tk: the 5381 string hash
// over p_skey (or skey when there is none), kept to 31 bits.
std::uint32_t request_token(std::string_view key);

// The session keys the simulated sign-in hands to QQ number `qq` (decimal digits).
// They are derived from the number, so the same number always gets the same keys.
std::string skey_for(std::string_view qq);
std::string p_skey_for(std::string_view qq);

// "o" and the number with zeros in front to ten digits, as the service writes uin.
std::string uin_cookie_value(std::string_view qq);

// GET /cgi-bin/xlogin: a page with a QQ number field (id "uin") and a button (id "go")
// that loads /cgi-bin/sim_sign_in?uin=N.
Reply sign_in_page();
// GET /cgi-bin/sim_sign_in?uin=N: the session cookies and a 302 to "/". A number that
// is not 5 to 11 decimal digits gets status 400 and no cookies.
Reply sign_in_answer(std::string_view qq);

// The signed-in QQ number of a request: the digits of its uin cookie (else p_uin)
// without the "o" and leading zeros, when its p_skey (else skey) hashes to `g_tk`.
// Empty when the request is not signed in.
std::string signed_in_qq(const std::map<std::string, std::string> &cookies, std::string_view g_tk);

// The cookies of a Cookie request header, by name (the first of each name).
std::map<std::string, std::string> parse_cookie_header(std::string_view header);

}  // namespace qzsim
