/*
 * Builds the offline pages from saved posts and board messages. Each service text passes through
 * H, which converts GBK to UTF-8 and escapes it, and each saved file name passes through Link,
 * which percent-escapes it. PostHtml renders one SavedMood and picks its picture and video files
 * by index from the saved lists. MoodMonthPage wraps such posts in Head and kTail, and
 * MoodIndexPage groups months under year headings. Board messages come as HTML, so
 * TextOfMessageHtml first reduces them to GBK text, which H then escapes.
 */
#include "mood/mood_html.h"

#include "mood/mood_start.h"
#include "platform/gbk.h"

namespace qz::mood {

namespace {

// GBK text as escaped UTF-8 HTML; line breaks kept as <br>.
std::string H(const std::string& gbkText) {
  // The text is converted before it is escaped. Every byte of a multibyte UTF-8 character is 0x80
  // or above, so only real ASCII characters match the cases below.
  const std::string utf8 = gbk::toUtf8(gbkText);
  std::string out;
  out.reserve(utf8.size());
  for (size_t i = 0; i < utf8.size(); ++i) {
    const char c = utf8[i];
    switch (c) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '"':
        out += "&quot;";
        break;
      case '\'':
        out += "&#39;";
        break;
      case '\r':
        // A "\r\n" pair gives one break, not two: "a\r\nb" becomes "a<br>\nb". A lone '\r' also
        // counts as a break.
        if (i + 1 < utf8.size() && utf8[i + 1] == '\n') ++i;
        out += "<br>\n";
        break;
      case '\n':
        out += "<br>\n";
        break;
      default:
        out += c;
    }
  }
  return out;
}

// A relative link to a file beside the page: every byte but the plain ones
// percent-escaped, so no name can leave the attribute or the folder's scheme.
std::string Link(const std::string& gbkRelative) {
  // The bytes are escaped after conversion, so the escapes are UTF-8 as a browser expects. '/'
  // stays literal so the folder steps still resolve.
  const std::string utf8 = gbk::toUtf8(gbkRelative);
  static const char kHex[] = "0123456789ABCDEF";
  std::string out;
  // The byte is unsigned, so c >> 4 and c & 15 both index kHex within 0..15: byte 0xE5 becomes
  // "%E5" and a space becomes "%20".
  for (const unsigned char c : utf8) {
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_' ||
        c == '.' || c == '/') {
      out += static_cast<char>(c);
    } else {
      out += '%';
      out += kHex[c >> 4];
      out += kHex[c & 15];
    }
  }
  return out;
}

const char kStyle[] =
    "<style>body{font-family:sans-serif;max-width:760px;margin:1em auto;padding:0 1em;color:#222}"
    ".post,.msg{border-bottom:1px solid #ddd;padding:.8em 0}.time{color:#777;font-size:90%}"
    ".text{margin:.4em 0;white-space:normal}.pics img{max-width:30%;margin:2px;vertical-align:top}"
    ".forward{background:#f4f4f4;padding:.4em .6em;margin:.4em 0}.comments{margin:.4em 0 0 1.5em;font-size:95%}"
    ".reply{margin-left:1.5em;color:#444}.meta{color:#777;font-size:90%}</style>\n";

// The title goes in unescaped, and twice (tab and heading), so callers pass text already run
// through H.
std::string Head(const std::string& utf8Title) {
  return "<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\">\n<title>" + utf8Title + "</title>\n" + kStyle +
         "</head><body>\n<h1>" + utf8Title + "</h1>\n";
}

const char kTail[] = "</body></html>\n";

// Serves any record with name, uin, time and content (MoodComment, MoodReply, BoardReply). The uin
// stands in when the name is empty.
template <class Remark>
std::string RemarkHtml(const Remark& r, const char* cls) {
  return std::string("<div class=\"") + cls + "\"><b>" + H(r.name.empty() ? r.uin : r.name) +
         "</b> <span class=\"time\">" + H(MoodTimeText(r.time)) + "</span><br>" + H(r.content) + "</div>\n";
}

std::string PostHtml(const SavedMood& saved) {
  const MoodPost& p = saved.post;
  // The escaped tid becomes the block's id, so a post can be reached by anchor.
  std::string out = "<div class=\"post\" id=\"" + H(p.tid) + "\">\n<div class=\"time\">" + H(MoodTimeText(p.time));
  if (!p.place.empty()) out += " · " + H(p.place);
  if (!p.device.empty()) out += " · " + H(p.device);
  out += "</div>\n<div class=\"text\">" + H(p.text) + "</div>\n";
  // A post not read whole carries a visible note, in the same words the next run's completion
  // implies.
  if (!saved.whole) out += "<div class=\"meta\">" + gbk::toUtf8(G("（这条说说没有读全，再次下载会补上）")) + "</div>\n";
  if (p.forward) {
    out += "<div class=\"forward\"><b>" + H(p.forward->name.empty() ? p.forward->uin : p.forward->name) +
           "</b>: " + H(p.forward->content) + "</div>\n";
  }
  // The images are gathered first so that a post with no saved picture gets no empty pics block.
  std::string pics;
  for (size_t i = 0; i < p.pictures.size(); ++i) {
    // files may be shorter than pictures. A missing or empty entry means no saved file, and that
    // picture is left out rather than linked to the service.
    const std::string file = i < saved.files.size() ? saved.files[i] : std::string{};
    if (file.empty()) continue;
    pics += "<a href=\"" + Link(file) + "\"><img src=\"" + Link(file) + "\" alt=\"\"></a>";
  }
  if (!pics.empty()) out += "<div class=\"pics\">" + pics + "</div>\n";
  // Each saved video gets its own block with a player. Videos without a file are skipped like
  // pictures.
  for (size_t i = 0; i < p.videos.size(); ++i) {
    const std::string file = i < saved.videoFiles.size() ? saved.videoFiles[i] : std::string{};
    if (!file.empty())
      out += "<div class=\"pics\"><video controls preload=\"metadata\" src=\"" + Link(file) + "\"></video></div>\n";
  }
  if (!p.comments.empty()) {
    out += "<div class=\"comments\">\n";
    for (const MoodComment& c : p.comments) {
      out += RemarkHtml(c, "comment");
      for (const MoodReply& r : c.replies) out += RemarkHtml(r, "reply");
    }
    out += "</div>\n";
  }
  return out + "</div>\n";
}

}  // namespace

// Takes the first seven characters of MoodTimeText's "YYYY-MM-DD HH:MM" form, so "2015-03-07
// 12:00" gives "2015-03". A time of 0 or less gives empty text and so "0000-00".
std::string MonthOf(long long seconds) {
  const std::string time = MoodTimeText(seconds);
  return time.size() >= 7 ? time.substr(0, 7) : std::string("0000-00");
}

std::string MoodMonthPage(const std::string& gbkQq, const std::string& month,
                          const std::vector<const SavedMood*>& posts) {
  // The month is escaped too, because Head inserts the title as given.
  std::string out = Head(H(gbkQq) + " " + gbk::toUtf8(G("的说说")) + " " + H(month));
  out += "<p><a href=\"index.html\">" + gbk::toUtf8(G("返回目录")) + "</a></p>\n";
  for (const SavedMood* saved : posts) out += PostHtml(*saved);
  return out + kTail;
}

std::string MoodIndexPage(const std::string& gbkQq, const std::vector<std::pair<std::string, int>>& months) {
  std::string out = Head(H(gbkQq) + " " + gbk::toUtf8(G("的说说")));
  std::string year;
  // A new year heading starts whenever the first four characters change. The months must therefore
  // come grouped by year, or a year would get two headings.
  for (const auto& [month, count] : months) {
    const std::string y = month.substr(0, 4);
    if (y != year) {
      // The previous year's list is closed before the next heading opens.
      if (!year.empty()) out += "</ul>\n";
      out += "<h2>" + H(y) + "</h2>\n<ul>\n";
      year = y;
    }
    out += "<li><a href=\"" + Link(month + ".html") + "\">" + H(month) + "</a> (" + std::to_string(count) + ")</li>\n";
  }
  // Closes the last open list. With no months, no list was opened and none is closed.
  if (!year.empty()) out += "</ul>\n";
  return out + kTail;
}

// Works on GBK bytes directly, so the bytes of a character pass through unchanged.
std::string TextOfMessageHtml(const std::string& gbkHtml) {
  std::string out;
  size_t i = 0;
  while (i < gbkHtml.size()) {
    const char c = gbkHtml[i];
    if (c == '<') {
      const size_t end = gbkHtml.find('>', i);
      // The tag's text between '<' and '>' is lowercased in ASCII only, so "<BR/>" and "<br>" read
      // alike.
      std::string tag = gbkHtml.substr(i + 1, (end == std::string::npos ? gbkHtml.size() : end) - i - 1);
      for (char& t : tag) t = (t >= 'A' && t <= 'Z') ? static_cast<char>(t - 'A' + 'a') : t;
      // rfind at position 0 is a prefix test: "br", "br/" and "/p" each add a line break. Every
      // other tag is dropped silently.
      if (tag.rfind("br", 0) == 0 || tag.rfind("/p", 0) == 0 || tag.rfind("/div", 0) == 0) out += '\n';
      // An unclosed '<' ends the text: nothing after it is kept.
      if (end == std::string::npos) break;
      i = end + 1;
      continue;
    }
    if (c == '&') {
      // Only these six entities are read. Any other, such as "&copy;", stays as its literal
      // characters.
      static const std::pair<const char*, char> kEntities[] = {{"&lt;", '<'},   {"&gt;", '>'},   {"&amp;", '&'},
                                                               {"&quot;", '"'}, {"&#39;", '\''}, {"&nbsp;", ' '}};
      bool read = false;
      for (const auto& [name, ch] : kEntities)
        if (gbkHtml.compare(i, std::char_traits<char>::length(name), name) == 0) {
          out += ch;
          i += std::char_traits<char>::length(name);
          read = true;
          break;
        }
      // An '&' that starts no known entity falls through and is copied as it is.
      if (read) continue;
    }
    // GBK's second bytes start at 0x40: none is '<' or '&'.
    out += c;
    ++i;
  }
  return out;
}

std::string BoardHtmlPage(const BoardArchive& archive) {
  std::string out = Head(H(archive.qq) + " " + gbk::toUtf8(G("的留言板")));
  // The note and each message go through TextOfMessageHtml and then through H. Their tags are
  // dropped and their text is escaped again for this page.
  if (!archive.note.empty()) out += "<div class=\"forward\">" + H(TextOfMessageHtml(archive.note)) + "</div>\n";
  for (const BoardMessage& m : archive.messages) {
    // The id gets an "m" prefix so the message can be reached by anchor.
    out += "<div class=\"msg\" id=\"m" + H(m.id) + "\"><b>" + H(m.name.empty() ? m.uin : m.name) +
           "</b> <span class=\"time\">" + H(MoodTimeText(m.time)) + "</span>";
    // A secret message is still shown, with a label saying it is one.
    if (m.secret) out += " <span class=\"meta\">" + gbk::toUtf8(G("（悄悄话）")) + "</span>";
    out += "\n<div class=\"text\">" + H(TextOfMessageHtml(m.html)) + "</div>\n";
    if (!m.replies.empty()) {
      out += "<div class=\"comments\">\n";
      for (const BoardReply& r : m.replies) out += RemarkHtml(r, "reply");
      out += "</div>\n";
    }
    out += "</div>\n";
  }
  return out + kTail;
}

}  // namespace qz::mood
