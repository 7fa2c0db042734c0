#pragma once

#include "account.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// The pages of the service, rendered in UTF-8 (the caller converts them to GBK).
// A null account stands for a QQ number the service does not know: like a space closed
// to visitors, it answers with a well-formed page that holds no records.
namespace qzsim {

struct PageContext {
  std::string host;      // the request's Host header; absolute addresses point back at it
  bool mangled = false;  // break the records the way the "mangle" fault promises
  // "endless": the title list and the comment pages bring new records for any offset
  // and the article claims 2147483647 comments. "stuck": they bring the records of
  // the first page for any offset, with one byte that differs on every answer.
  enum class Listing { Normal, Endless, Stuck } listing = Listing::Normal;
  std::uint64_t serial = 0;  // differs on every answer, for "stuck"

  std::string base() const { return "http://" + host; }
};

// Replaces every "{host}" of an address or text given by an account.
std::string with_host(std::string_view text, std::string_view host);

std::string title_list_page(const Account *account, std::size_t from, std::size_t num, const PageContext &ctx);
std::string article_page(const Account *account, std::string_view blog_id, const PageContext &ctx);
std::string comment_page(const Account *account, std::string_view blog_id, std::size_t from, const PageContext &ctx);
// Comments per comment page.
inline constexpr std::size_t kCommentsPerPage = 15;

std::string album_list_page(const Account *account, const PageContext &ctx);
std::string photo_list_page(const Account *account, std::string_view album_id, const PageContext &ctx);

std::string portrait_reply(const Account *account, const PageContext &ctx);
// The page an embedded player address opens: plays video `index` of the post.
// Empty when there is no such video.
std::string player_page(const Account *account, std::string_view blog_id, std::size_t index, const PageContext &ctx);

std::string home_page();
std::string statistics_page();
std::string chat_link_page();
std::string counter_script();

}  // namespace qzsim
