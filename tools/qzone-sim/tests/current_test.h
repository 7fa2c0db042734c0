#pragma once

#include "sim_test.h"

#include <nlohmann/json.hpp>

#include <string>

// Reading the current interface in tests: a session taken from the simulator's own
// sign-in, requests through the proxy paths, and answers unwrapped from their JSONP.
namespace qzsim::testing {

struct TestSession {
  std::string cookie_header;  // "uin=…; skey=…; p_uin=…; p_skey=…"
  std::string p_skey, skey;
  std::string g_tk;  // the token for p_skey
};

// Signs QQ `qq` in through GET /cgi-bin/sim_sign_in and keeps the cookies it set.
TestSession sign_in(const SimProcess &sim, const std::string &qq);

// The JSON inside "NAME(…);", or the body itself when it is not wrapped; throws when
// the body is not JSON.
nlohmann::json unwrap(const std::string &body, const std::string &name = "_Callback");

// GET with the session's cookies; `target` gets "&g_tk=TOKEN" appended.
HttpResult get_signed_in(const SimProcess &sim, const TestSession &s, const std::string &target);

// Proxy paths the way the downloader asks for them.
std::string blog_list_current(const std::string &qq, int pos, int num);
std::string comment_list_current(const std::string &qq, const std::string &blog_id, int start, int num);
std::string album_list_current(const std::string &qq, int start, int num);
std::string photo_list_current(const std::string &qq, const std::string &album_id, int start, int num);
std::string article_current(const std::string &qq, const std::string &blog_id);

}  // namespace qzsim::testing
