/*
 * Appends numbered posts, albums, short posts and board messages to an account in the counts of
 * GenerateCounts. Texts, ids and dates are derived from each item's number, so the same counts
 * give the same content. Posts, short posts and board messages take their date from post_date,
 * photos their time from upload_time, and comments reuse their item's date. Short posts and board
 * messages are appended newest first.
 */
#include "account_generator.h"

#include <chrono>
#include <cstdio>

namespace qzsim {
namespace {

std::string post_date(int n) {
  using namespace std::chrono;
  // Day n is counted from the base date with the chrono calendar, so n = 1 is that day itself and
  // n = 32 falls on the first of the next month. The time is always 08:30.
  const year_month_day d{sys_days{year{2011} / January / 1} + days{n - 1}};
  char buf[32];
  std::snprintf(buf, sizeof buf, "%04d-%02u-%02u 08:30", static_cast<int>(d.year()), static_cast<unsigned>(d.month()),
                static_cast<unsigned>(d.day()));
  return buf;
}

std::string upload_time(int album, int photo) {
  char buf[32];
  // The month cycles with the album and the day with the photo, wrapping every 28. Photo 61 of
  // album 13 gives month 1, day 5 and time 08:01:01.
  std::snprintf(buf, sizeof buf, "2012-%02d-%02d %02d:%02d:%02d", (album - 1) % 12 + 1, (photo - 1) % 28 + 1,
                8 + photo / 3600 % 12, photo / 60 % 60, photo % 60);
  return buf;
}

Comment generated_comment(int n, const std::string &time) {
  const std::string no = std::to_string(n);
  // The fields follow Comment's rule: texts are already in double quotes and numbers are bare. The
  // uin counts up as 20000 + n.
  return Comment{{{"replyid", no},
                  {"uin", std::to_string(20000 + n)},
                  {"nick", "\"网友" + no + "\""},
                  {"time", "\"" + time + "\""},
                  {"content", "\"第" + no + "条评论\""},
                  {"ismy", "0"}}};
}

}  // namespace

void append_generated(Account &account, const GenerateCounts &counts) {
  for (int i = 1; i <= counts.posts; ++i) {
    const std::string no = std::to_string(i);
    Post p;
    p.id = std::to_string(1000000 + i);
    p.title = "第" + no + "篇日志";
    p.category = "分类" + std::to_string((i - 1) % 5 + 1);
    p.date = post_date(i);
    p.body = "<p>第" + no + "篇日志的正文。</p>";
    // Pictures and videos are entries sized from the counts with empty addresses, so the server
    // serves them from its own paths.
    p.pictures.assign(static_cast<std::size_t>(counts.pictures_per_post), Picture{counts.picture_bytes, {}});
    p.videos.assign(static_cast<std::size_t>(counts.videos_per_post), Video{"flv", counts.video_bytes, {}});
    for (int c = 1; c <= counts.comments_per_post; ++c) p.comments.push_back(generated_comment(c, p.date));
    account.posts.push_back(std::move(p));
  }
  for (int a = 1; a <= counts.albums; ++a) {
    Album album;
    album.id = "gen" + std::to_string(a);
    album.name = "相册" + std::to_string(a);
    for (int k = 1; k <= counts.photos_per_album; ++k)
      album.photos.push_back(Photo{"相片" + std::to_string(k), upload_time(a, k), counts.photo_bytes, {}, {}});
    account.albums.push_back(std::move(album));
  }
  // Newest first, as the list of short posts shows them. Every kind the
  // downloader has to make whole comes back at a fixed rhythm: a text longer
  // than the list shows (every 7th), more pictures than it shows (every
  // 13th), comments with a reply (every 5th) and more comments than one
  // answer carries (every 50th).
  for (int i = counts.moods; i >= 1; --i) {
    Mood m;
    const std::string no = std::to_string(i);
    m.tid = "genmood" + no;
    m.time = post_date(i);
    m.content = "第" + no + "条说说";
    if (i % 7 == 0)
      for (int k = 0; k < 12; ++k) m.content += "，这是一条很长的说说";
    m.pictures = i % 13 == 0 ? 12 : static_cast<std::uint64_t>(i % 3);
    m.picture_bytes = 2000;
    // A multiple of 50 is also a multiple of 5, so the 120-comment case has to be tested first.
    const int comments = i % 50 == 0 ? 120 : i % 5 == 0 ? 3 : 0;
    for (int c = 1; c <= comments; ++c) {
      const std::string cn = std::to_string(c);
      // Each comment carries one reply in the owner's name, taken from account.qq and nickname as
      // they stand when this is called.
      m.comments.push_back(MoodComment{Remark{std::to_string(20000 + c), "网友" + cn, m.time, "第" + cn + "条评论"},
                                       {Remark{account.qq, account.nickname, m.time, "回复" + cn}}});
    }
    account.moods.push_back(std::move(m));
  }
  // Messages are numbered down to 1 so that the newest comes first, and all come from the same
  // visitor.
  for (int i = counts.board_messages; i >= 1; --i)
    account.board.push_back(BoardMessage{
        std::to_string(i), Remark{"20001", "访客", post_date(i), "第" + std::to_string(i) + "条留言"}, {}});
}

}  // namespace qzsim
