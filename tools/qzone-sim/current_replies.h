#pragma once

#include "site.h"

#include <nlohmann/json.hpp>

#include <cstdint>

// How the current interface's answers go over the wire.
namespace qzsim {

// An answer wrapped the way the request asks: plain JSON with format=json, otherwise
// JSONP, "NAME(JSON);" with NAME = the callbackFun parameter followed by "_Callback"
// ("_Callback" alone without one). UTF-8, or GBK when outCharset is gbk or gb2312.
// `mangled` drops the JSON's closing brace, so the answer no longer parses.
Reply current_reply(const nlohmann::json &answer, const SiteRequest &request, bool mangled = false);

// The signed-out answer (code -3000, status 200), wrapped for the request.
Reply signed_out_reply(const SiteRequest &request);
// The busy answer (code -5008, status 200), wrapped for the request.
Reply busy_reply(const SiteRequest &request);
// The crowded answer (code -10000, status 200), wrapped for the request.
Reply crowded_reply(const SiteRequest &request);
// A 302 to this server's sign-in page, as the service sends a visitor whose session
// it no longer accepts.
Reply sign_in_redirect(const SiteRequest &request);

// A comment list of one comment whose content is an array nested `depth` deep
// ([[[...]]]), wrapped for the request. Written as text: a JSON writer that
// recursed through it would itself run out of stack.
Reply deep_comment_reply(const SiteRequest &request, std::uint64_t depth);
// A comment list of one comment whose content is a text of `mib` MiB.
Reply long_comment_reply(const SiteRequest &request, std::uint64_t mib);

}  // namespace qzsim
