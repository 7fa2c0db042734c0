/*
 * Builds the JSON answers for short posts and the message board from an Account. A null account
 * gets the no-access error, and a missing post, or a secret one asked for by a non-owner, gets the
 * -4016 error. The list and the detail share mood_json for the common post fields and
 * comments_json for comments, then each adds its own text, while every page range goes through
 * page_end. Text given by an account passes through with_host, so "{host}" becomes the request's
 * Host.
 */
#include "mood_pages.h"

#include "current_pages.h"
#include "media_paths.h"

#include <algorithm>

namespace qzsim {
namespace {

using nlohmann::json;

// Allows at most 18 digits, so std::stoll below cannot overflow a long long, whose maximum has 19
// digits; a longer string stays text.
bool all_digits(std::string_view s) {
  return !s.empty() && s.size() < 19 && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Plain digit strings go out as JSON numbers and anything else as a string: "10001" becomes 10001,
// "abc" stays "abc".
json number_or_text(std::string_view text) {
  if (all_digits(text)) return std::stoll(std::string(text));
  return std::string(text);
}

json error_answer(int code, const char *message) {
  return json{{"code", code}, {"subcode", code}, {"message", message}, {"notice", 0}, {"time", 0}};
}

json no_access() { return error_answer(-4009, "无权访问"); }

// End of the page [start, end): with size 25, start 20 and num 20 it gives 25; a start at or past
// the size gives start itself, so a loop from start runs zero times.
std::size_t page_end(std::size_t size, std::size_t start, std::size_t num) {
  return start >= size ? start : std::min(size, start + num);
}

// Non-owners skip secret posts; `pos` counts positions in this filtered list, not in
// account.moods.
std::vector<const Mood *> visible_moods(const Account &account, bool owner) {
  std::vector<const Mood *> out;
  for (const Mood &m : account.moods)
    if (owner || !m.secret) out.push_back(&m);
  return out;
}

const Mood *find_mood(const Account *account, std::string_view tid, bool owner) {
  if (!account) return nullptr;
  for (const Mood &m : account->moods)
    if (m.tid == tid && (owner || !m.secret)) return &m;
  return nullptr;
}

// `local_id` is the remark's 1-based position, not an id stored with it; create_time holds the
// converted seconds and createTime2 the raw time.
json remark_json(const Remark &r, std::size_t local_id, const PageContext &ctx) {
  return {{"tid", local_id},
          {"uin", number_or_text(r.uin)},
          {"name", with_host(r.name, ctx.host)},
          {"content", with_host(r.content, ctx.host)},
          {"create_time", beijing_seconds(r.time)},
          {"createTime2", r.time}};
}

json comments_json(const Mood &m, std::size_t start, std::size_t end, const PageContext &ctx) {
  json list = json::array();
  for (std::size_t i = start; i < end; ++i) {
    const MoodComment &c = m.comments[i];
    json one = remark_json(c.remark, i + 1, ctx);
    json replies = json::array();
    // Replies are numbered from 1 within each comment, while comments get i + 1, their position in
    // the whole list, so a page starting at 15 begins with tid 16.
    for (std::size_t k = 0; k < c.replies.size(); ++k) replies.push_back(remark_json(c.replies[k], k + 1, ctx));
    one["reply_num"] = c.replies.size();
    one["list_3"] = std::move(replies);
    list.push_back(std::move(one));
  }
  return list;
}

// The fields a post has in the list and in its detail alike.
json mood_json(const Account &account, const Mood &m, const PageContext &ctx) {
  json pics = json::array();
  // At most kMoodListPictures pictures appear here while pictotal still reports every picture;
  // width and height are fixed, not the picture's real size.
  for (std::size_t i = 0; i < std::min<std::size_t>(m.pictures, kMoodListPictures); ++i) {
    const std::string big = ctx.base() + mood_picture_path(account.qq, m.tid, i);
    const std::string small = ctx.base() + mood_picture_small_path(account.qq, m.tid, i);
    pics.push_back({{"pic_id", m.tid + "_" + std::to_string(i)},
                    {"url1", small},
                    {"url2", big},
                    {"url3", big},
                    {"smallurl", small},
                    {"bigurl", big},
                    {"width", 800},
                    {"height", 600},
                    {"is_video", 0}});
  }
  json videos = json::array();
  // Every video takes the post's first small picture as its thumbnail (url1 and pre).
  for (std::size_t i = 0; i < m.videos; ++i)
    videos.push_back({{"video_id", m.tid + "_v" + std::to_string(i)},
                      {"url1", ctx.base() + mood_picture_small_path(account.qq, m.tid, 0)},
                      {"url3", ctx.base() + mood_video_path(account.qq, m.tid, i)},
                      {"pre", ctx.base() + mood_picture_small_path(account.qq, m.tid, 0)}});
  // The outside video goes after the local ones, so videototal counts it too.
  if (m.outside_video)
    videos.push_back({{"video_id", m.tid + "_out"}, {"play_url", "https://v.example.com/play?id=" + m.tid}});
  json one = {{"tid", m.tid},
              {"uin", number_or_text(account.qq)},
              {"name", account.nickname},
              {"created_time", beijing_seconds(m.time)},
              {"createTime", m.time},
              {"cmtnum", m.comments.size()},
              {"pictotal", m.pictures},
              {"pic", std::move(pics)},
              {"videototal", videos.size()},
              {"video", std::move(videos)},
              {"secret", m.secret ? 1 : 0},
              {"lbs", {{"idname", m.place}, {"name", m.place}, {"pos_x", ""}, {"pos_y", ""}}},
              {"source_name", m.device}};
  // Repost fields appear only when rt_tid is set.
  if (!m.rt_tid.empty()) {
    one["rt_tid"] = m.rt_tid;
    one["rt_uin"] = number_or_text(m.rt_uin);
    one["rt_uinname"] = m.rt_name;
    one["rt_con"] = {{"content", with_host(m.rt_content, ctx.host)}};
  }
  return one;
}

}  // namespace

std::string utf8_prefix(std::string_view text, std::size_t chars) {
  std::size_t at = 0;
  // Each step takes one lead byte, then skips continuation bytes (10xxxxxx): for "éa" and chars 1
  // it stops at byte 2, keeping "é" whole.
  for (std::size_t n = 0; at < text.size() && n < chars; ++n) {
    ++at;
    while (at < text.size() && (static_cast<unsigned char>(text[at]) & 0xC0) == 0x80) ++at;
  }
  return std::string(text.substr(0, at));
}

json mood_list_answer(const Account *account, std::size_t pos, std::size_t num, std::size_t replynum, bool owner,
                      const PageContext &ctx) {
  if (!account) return no_access();
  const std::vector<const Mood *> moods = visible_moods(*account, owner);
  json list = json::array();
  for (std::size_t i = pos; i < page_end(moods.size(), pos, num); ++i) {
    const Mood &m = *moods[i];
    json one = mood_json(*account, m, ctx);
    const std::string full = with_host(m.content, ctx.host);
    // has_more_con is set only when the cut dropped bytes; a text of 100 characters or fewer stays
    // whole with no flag.
    const std::string cut = utf8_prefix(full, kMoodListChars);
    one["content"] = cut;
    if (cut.size() < full.size()) one["has_more_con"] = 1;
    // Only the first replynum comments are listed; cmtnum from mood_json still counts all of them.
    one["commentlist"] = comments_json(m, 0, std::min(m.comments.size(), replynum), ctx);
    list.push_back(std::move(one));
  }
  // msglist is null rather than an empty array when the page holds no posts.
  return {{"code", 0},
          {"subcode", 0},
          {"message", ""},
          {"default", 0},
          {"total", account->moods.size()},
          {"num", list.size()},
          {"msglist", list.empty() ? json(nullptr) : std::move(list)},
          {"usrinfo", {{"uin", number_or_text(account->qq)}, {"name", account->nickname}}}};
}

json mood_detail_answer(const Account *account, std::string_view tid, std::size_t pos, std::size_t num, bool owner,
                        const PageContext &ctx) {
  if (!account) return no_access();
  const Mood *m = find_mood(account, tid, owner);
  if (!m) return error_answer(-4016, "说说不存在");
  json one = mood_json(*account, *m, ctx);
  one["code"] = 0;
  one["subcode"] = 0;
  one["message"] = "";
  one["content"] = with_host(m->content, ctx.host);
  // conlist repeats the whole text as a single entry of type 2.
  one["conlist"] = json::array({{{"type", 2}, {"con", with_host(m->content, ctx.host)}}});
  one["commentlist"] =
      comments_json(*m, std::min(pos, m->comments.size()), page_end(m->comments.size(), pos, num), ctx);
  return one;
}

json mood_pictures_answer(const Account *account, std::string_view tid, bool owner, const PageContext &ctx) {
  if (!account) return no_access();
  const Mood *m = find_mood(account, tid, owner);
  if (!m) return error_answer(-4016, "说说不存在");
  json urls = json::array();
  // Unlike the list, every picture is given here, and only at full size.
  for (std::size_t i = 0; i < m->pictures; ++i) urls.push_back(ctx.base() + mood_picture_path(account->qq, m->tid, i));
  return {{"code", 0}, {"subcode", 0}, {"message", ""}, {"imageUrls", std::move(urls)}};
}

json board_answer(const Account *account, std::size_t start, std::size_t num, const PageContext &ctx) {
  if (!account) return no_access();
  json list = json::array();
  for (std::size_t i = start; i < page_end(account->board.size(), start, num); ++i) {
    const BoardMessage &b = account->board[i];
    json replies = json::array();
    for (const Remark &r : b.replies)
      replies.push_back({{"uin", number_or_text(r.uin)},
                         {"nick", with_host(r.name, ctx.host)},
                         {"content", with_host(r.content, ctx.host)},
                         {"time", beijing_seconds(r.time)}});
    // The same text fills htmlContent and ubbContent, and secret is always 0 on the board.
    const std::string content = with_host(b.remark.content, ctx.host);
    list.push_back({{"id", b.id},
                    {"uin", number_or_text(b.remark.uin)},
                    {"nickname", with_host(b.remark.name, ctx.host)},
                    {"pubtime", beijing_seconds(b.remark.time)},
                    {"htmlContent", content},
                    {"ubbContent", content},
                    {"secret", 0},
                    {"replyList", std::move(replies)}});
  }
  // total counts every board message, whatever page was asked for.
  return {{"code", 0},
          {"subcode", 0},
          {"message", ""},
          {"default", 0},
          {"data",
           {{"total", account->board.size()},
            {"commentList", std::move(list)},
            {"authorInfo", {{"htmlMsg", account->board_note}, {"sign", ""}}}}}};
}

json crowded_answer() { return error_answer(-10000, "使用人数过多，请稍后再试"); }

}  // namespace qzsim
