/*
 * Builds the request paths of the signed-in blog interface and turns its answers into the rows the
 * blog actions use. Title and comment answers are parsed as JSON. Their readers set `ok` false
 * first and true only once the expected array is found, so a missing list gives an empty vector
 * with `ok` false, and an empty array gives `ok` true. Comment fields stay as GBK JSON literals,
 * so CommentRowsAsReplyList can splice them into the classic reply list without escaping them
 * again.
 */
#include "blog/current_blog_readers.h"

#include "blog/article_page.h"
#include "blog/comment_block.h"
#include "platform/gbk.h"
#include "session/answer_json.h"
#include "session/local_time.h"

namespace qz::blog {

namespace {

// g_tk as decimal text; being unsigned, it never carries a minus sign.
std::string Str(uint32_t token) { return std::to_string(token); }

// A member as the classic reply list writes it: its JSON text (a text quoted
// and escaped, a number bare), GBK; an absent member as an empty text.
std::string Literal(const nlohmann::json& object, std::string_view key) {
  // A poster that is not an object, or a missing member, reads as the quoted empty text.
  if (!object.is_object()) return "\"\"";
  const auto it = object.find(key);
  if (it == object.end() || it->is_null()) return "\"\"";
  // Compact dump with ASCII left unescaped, and invalid UTF-8 replaced rather than thrown. For
  // example, content a"b becomes "a\"b" with its quotes, and id 12345 stays bare as 12345.
  return gbk::fromUtf8(it->dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
}

// postTime (seconds) as the classic text, quoted: 0 stands for a time the
// space never had, which the classic list leaves empty.
std::string TimeLiteral(const nlohmann::json& object) {
  const auto it = object.is_object() ? object.find("postTime") : object.end();
  // A postTime already sent as text is passed through as its own JSON text, without formatting.
  if (it != object.end() && it->is_string()) return Literal(object, "postTime");
  // With 0 as the fallback, an absent or zero postTime ends as the two quote characters with
  // nothing between them.
  const long long seconds = WholeNumber(object, "postTime", 0);
  // Built by appending: GCC 12's optimiser warns (-Wrestrict, a false
  // alarm) on a literal + temporary string here.
  std::string text(1, '"');
  if (seconds != 0) text += ServiceTimeText(seconds);
  text += '"';
  return text;
}

}  // namespace

// hostUin names the space whose list is read, and uin the signed-in reader. pos and num are sent
// as given.
std::string CurrentTitleListPath(std::string_view qq, std::string_view self, int pos, int num, uint32_t token) {
  std::string path = "/proxy/domain/b.qzone.qq.com/cgi-bin/blognew/get_abs?hostUin=";
  path += qq;
  path += "&uin=";
  path += self;
  path += "&blogType=0&cateName=&cateHex=&statYear=&reqInfo=7&pos=" + std::to_string(pos) +
          "&num=" + std::to_string(num) + "&sortType=0&source=0&ref=qzone&g_tk=" + Str(token) +
          "&verbose=1&inCharset=utf-8&outCharset=utf-8&format=json";
  return path;
}

// `ok` is cleared first, so every early return reports failure.
std::vector<TitleRecord> ReadCurrentTitleList(std::string_view answer, bool& ok) {
  ok = false;
  const nlohmann::json json = ParseAnswerJson(answer);
  const nlohmann::json& list = Member(json, {"data", "list"});
  if (!list.is_array()) return {};
  ok = true;
  std::vector<TitleRecord> records;
  for (const nlohmann::json& item : list) {
    TitleRecord r;
    r.title = GbkText(item, "title");
    r.category = GbkText(item, "cate");
    r.date = TextOfTime(item, "pubTime");
    r.blogId = GbkText(item, "blogId");
    records.push_back(std::move(r));
  }
  return records;
}

// Asks for gb2312 rather than JSON. The answer is a page that ArticleBody and CommentCount search.
std::string CurrentArticlePath(std::string_view qq, std::string_view blogId, uint32_t token) {
  std::string path = "/proxy/domain/b.qzone.qq.com/cgi-bin/blognew/blog_output_data?uin=";
  path += qq;
  path += "&blogid=";
  path += blogId;
  path +=
      "&styledm=qzonestyle.gtimg.cn&imgdm=qzs.qq.com&bdm=b.qzone.qq.com&mode=2&numperpage=15"
      "&dprefix=&inCharset=gb2312&outCharset=gb2312&ref=qzone&g_tk=" +
      Str(token);
  return path;
}

Article ReadCurrentArticle(std::string_view answer) {
  Article article;
  // The whole answer is kept beside the body, since pictures and players are searched in it.
  article.page = std::string(answer);
  article.body = ArticleBody(answer);
  article.commentCount = CommentCount(answer);
  article.whole = true;
  return article;
}

std::string CurrentCommentsPath(std::string_view qq, std::string_view blogId, int start, int num, uint32_t token) {
  std::string path = "/proxy/domain/b.qzone.qq.com/cgi-bin/blognew/get_comment_list?uin=";
  path += qq;
  // topicId is the owner's number and the post id joined by an underscore, e.g. 10001 and 1234
  // give 10001_1234.
  path += "&topicId=";
  path += qq;
  path += "_";
  path += blogId;
  path += "&start=" + std::to_string(start) + "&num=" + std::to_string(num) + "&iNotice=0&g_tk=" + Str(token) +
          "&inCharset=utf-8&outCharset=utf-8&format=json&ref=qzone";
  return path;
}

std::vector<CommentRow> ReadCurrentComments(std::string_view answer, bool& ok) {
  ok = false;
  const nlohmann::json json = ParseAnswerJson(answer);
  const nlohmann::json& list = Member(json, {"data", "comments"});
  if (!list.is_array()) return {};
  ok = true;
  std::vector<CommentRow> rows;
  for (const nlohmann::json& item : list) {
    CommentRow row;
    row.id = Literal(item, "id");
    row.uin = Literal(Member(item, {"poster"}), "id");
    row.nick = Literal(Member(item, {"poster"}), "name");
    row.time = TimeLiteral(item);
    row.content = Literal(item, "content");
    // The interface does not say whether the owner wrote the comment.
    row.ismy.assign(1, '0');  // not = "0": GCC 12 -O3 warns (-Wrestrict, a false alarm)
    const nlohmann::json& replies = Member(item, {"replies"});
    if (replies.is_array() && !replies.empty()) {
      // The classic page holds the owner's one reply.
      const nlohmann::json& reply = replies.front();
      row.replied = true;
      row.replyTime = TimeLiteral(reply);
      row.replyContent = Literal(reply, "content");
      row.replyNick = Literal(Member(reply, {"poster"}), "name");
      row.replyUin = Literal(Member(reply, {"poster"}), "id");
    }
    rows.push_back(std::move(row));
  }
  return rows;
}

std::string CommentRowsAsReplyList(const std::vector<CommentRow>& rows) {
  std::string list;
  for (const CommentRow& row : rows) {
    // Entries are separated by commas, with none before the first.
    if (!list.empty()) list += ",";
    list += "{\"replyid\":" + row.id + ",\"uin\":" + row.uin + ",\"nick\":" + row.nick + ",\"time\":" + row.time +
            ",\"content\":" + row.content + ",\"ismy\":" + row.ismy;
    // Rows without a reply lack the four reply keys entirely.
    if (row.replied)
      list += ",\"replytime\":" + row.replyTime + ",\"replycontent\":" + row.replyContent +
              ",\"replynick\":" + row.replyNick + ",\"replyuin\":" + row.replyUin;
    list += "}";
  }
  // A closing bracket is always appended, so no rows give just "]".
  return list + "]";
}

std::string CurrentPortraitPath(std::string_view qq, uint32_t token) {
  std::string path = "/proxy/domain/r.qzone.qq.com/fcg-bin/cgi_get_portrait.fcg?uins=";
  path += qq;
  // get_nick=1 asks for the nickname along with the portrait.
  path += "&get_nick=1&g_tk=" + Str(token);
  return path;
}

}  // namespace qz::blog
