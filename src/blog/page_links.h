#pragma once
// Points a saved post page at the local copies of all its pictures at once.
//
// The page must come out as PointPageAtPicture applied for each picture in
// turn, each on what the one before left. Done that way, a post with many
// pictures costs the page's length once per picture. Usually the pictures
// cannot meet: no address occurs inside another's occurrence on the page,
// and no address can occur in or across the edge of a local name. Then every
// occurrence on the page is replaced where it stands, in one pass over the
// page, with the same bytes. When they can meet, the pictures are applied
// one after the other.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "blog/picture_links.h"

namespace qz::blog {

struct PictureLink {
  std::string address;
  std::string localName;
};

// `replacements` counts the rounds of all pictures; `endless` is set when
// any picture's loop could not end.
PictureLinkResult PointPageAtPictures(std::string_view page, const std::vector<PictureLink>& links);

// The one pass alone; nullopt when the pictures may meet.
std::optional<PictureLinkResult> PointPageAtPicturesInOnePass(std::string_view page,
                                                              const std::vector<PictureLink>& links);

// The same, always one picture after the other: the rule the one pass keeps.
PictureLinkResult PointPageAtPicturesInTurn(std::string_view page, const std::vector<PictureLink>& links);

}  // namespace qz::blog
