#pragma once
// Points a post page at the local copies of all its pictures at once.
//
// The page must come out as PointPageAtPicture applied for each picture in
// turn, each on what the one before left. Done that way, a post with many
// pictures costs the page's length once per picture.
//
// Here the pictures whose addresses can never overlap a local name (inside
// it, across one of its edges, or holding it) are applied together in one
// pass over the page: their occurrences on the page are found at once, and
// where occurrences overlap, the earlier picture takes its occurrence first,
// each picture from the left, as the loops would. Only a picture whose
// address could meet a local name is applied on its own (a pass over the page
// of its own). An address that holds its own local name never rewrites
// anything and costs nothing; so does an empty one. Memory grows with the
// page and the addresses' lengths, not with their products.

#include <string>
#include <string_view>
#include <vector>

#include "blog/picture_links.h"

namespace qz::blog {

struct PictureLink {
  std::string address;
  std::string localName;
};

struct PageLinksResult {
  std::string page;      // the final page text; the input when nothing was replaced
  int replacements = 0;  // rounds of all pictures' loops
  int passes = 0;        // whole passes over the page it took
};

PageLinksResult PointPageAtPictures(std::string_view page, const std::vector<PictureLink>& links);

// The same, always one picture after the other: the rule the one pass keeps.
PageLinksResult PointPageAtPicturesInTurn(std::string_view page, const std::vector<PictureLink>& links);

}  // namespace qz::blog
