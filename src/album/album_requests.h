#pragma once
// The photo service's two requests and the record layouts of their XML
// answers, shared by the album list, the photo list of one album and the
// download queue they fill.

#include <string>
#include <string_view>

#include "web/service_hosts.h"

namespace qz::album {

// Album list of `qq`, as typed (blanks included).
std::string AlbumListUrl(const ServiceHosts& hosts, std::string_view qq);
// Photo list of one album. The service is asked for no page or count: the
// photos of the album are those this one answer lists.
std::string PhotoListUrl(const ServiceHosts& hosts, std::string_view qq, std::string_view albumId);

// The answers are XML but are not parsed as such: one lazy match per record.
// An album record runs from <id> to </total>, a photo record from <pic> to
// </uploadtime>, so the fields cut below must lie inside those spans.
inline constexpr std::string_view kAlbumRecordPattern = "<id>(.*?)</total>";
inline constexpr std::string_view kPhotoRecordPattern = "<pic>(.*?)</uploadtime>";

struct AlbumRecord {
  std::string name;
  std::string cover;
  std::string photoCount;  // as the service reports it
  std::string id;
};
// A missing marker gives that field whatever the marker cut yields.
AlbumRecord CutAlbumRecord(std::string_view record);

struct PhotoRecord {
  std::string name;
  std::string uploadTime;
  std::string url;        // the full-size photo
  std::string shootTime;  // when it was taken, where the service says (signed-in interface only)
};
PhotoRecord CutPhotoRecord(std::string_view record);

}  // namespace qz::album
