#include "album/album_requests.h"

#include "web/text_between.h"

namespace qz::album {

std::string AlbumListUrl(const ServiceHosts& hosts, std::string_view qq) {
  std::string path = "/fcgi-bin/fcg_list_album?uin=";
  path += qq;
  return hosts.Url(Host::AlbumList, path);
}

std::string PhotoListUrl(const ServiceHosts& hosts, std::string_view qq, std::string_view albumId) {
  std::string path = "/fcgi-bin/fcg_list_photo?uin=";
  path += qq;
  path += "&albumid=";
  path += albumId;
  return hosts.Url(Host::PhotoList, path);
}

// Every CDATA value of the service ends with one blank before "]]>"; the right
// markers take that blank so the fields come out without it.
AlbumRecord CutAlbumRecord(std::string_view record) {
  AlbumRecord r;
  r.name = TextBetween(record, "<name><![CDATA[", " ]]></name>");
  r.cover = TextBetween(record, "<pre><![CDATA[", " ]]></pre>");
  r.photoCount = TextBetween(record, "<total>", "</total>");
  r.id = TextBetween(record, "<id>", "</id>");
  return r;
}

PhotoRecord CutPhotoRecord(std::string_view record) {
  PhotoRecord r;
  r.name = TextBetween(record, "<name><![CDATA[", " ]]></name>");
  r.uploadTime = TextBetween(record, "<uploadtime>", "</uploadtime>");
  r.url = TextBetween(record, "<origin_url><![CDATA[", " ]]></origin_url>");
  return r;
}

}  // namespace qz::album
