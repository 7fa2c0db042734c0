#include "media_paths.h"
#include "pages.h"

namespace qzsim {
namespace {

constexpr const char *kXmlHead = "<?xml version=\"1.0\" encoding=\"gb2312\"?>\n";

// Every CDATA value ends with one blank before "]]>": the client's right markers
// include it.
std::string cdata(const std::string &value) { return "<![CDATA[" + value + " ]]>"; }

const Album *find_album(const Account *account, std::string_view album_id) {
  if (!account) return nullptr;
  for (const Album &a : account->albums)
    if (a.id == album_id) return &a;
  return nullptr;
}

}  // namespace

// An album record runs from <id> to the first </total>, so name and cover lie between.
// Mangled: every second album lacks its </total>, which merges it into the next record.
std::string album_list_page(const Account *account, const PageContext &ctx) {
  if (!account)
    return std::string(kXmlHead) + "<data>\n<code>-4009</code>\n<message>" + cdata("无权访问") +
           "</message>\n</data>\n";
  std::string out = std::string(kXmlHead) + "<data>\n<code>0</code>\n<albumnum>" +
                    std::to_string(account->albums.size()) + "</albumnum>\n<list>\n";
  for (std::size_t i = 0; i < account->albums.size(); ++i) {
    const Album &a = account->albums[i];
    const std::string cover =
        a.cover.empty() ? ctx.base() + album_cover_path(account->qq, a.id) : with_host(a.cover, ctx.host);
    const std::string total = a.total.value_or(std::to_string(a.photos.size()));
    const bool drop_end = ctx.mangled && i % 2 == 1;
    out += "<album><id>" + a.id + "</id><name>" + cdata(a.name) + "</name><pre>" + cdata(cover) + "</pre><total>" +
           total + (drop_end ? "" : "</total>") + "</album>\n";
  }
  return out + "</list>\n</data>\n";
}

// A photo record runs from <pic> to the first </uploadtime>, so the upload time comes
// last. Mangled: every second photo lacks its </uploadtime>.
std::string photo_list_page(const Account *account, std::string_view album_id, const PageContext &ctx) {
  const Album *album = find_album(account, album_id);
  if (!album)
    return std::string(kXmlHead) + "<data>\n<code>-4404</code>\n<message>" + cdata("相册不存在") +
           "</message>\n</data>\n";
  std::string out = std::string(kXmlHead) + "<data>\n<code>0</code>\n<totalInAlbum>" +
                    std::to_string(album->photos.size()) + "</totalInAlbum>\n<list>\n";
  for (std::size_t i = 0; i < album->photos.size(); ++i) {
    const Photo &p = album->photos[i];
    const std::string url =
        p.url.empty() ? ctx.base() + album_photo_path(account->qq, album->id, i) : with_host(p.url, ctx.host);
    const bool drop_end = ctx.mangled && i % 2 == 1;
    out += "<pic><name>" + cdata(p.name) + "</name><origin_url>" + cdata(url) + "</origin_url><uploadtime>" +
           p.uploadtime + (drop_end ? "" : "</uploadtime>") + "</pic>\n";
  }
  return out + "</list>\n</data>\n";
}

}  // namespace qzsim
