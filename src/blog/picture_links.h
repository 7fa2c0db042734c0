#pragma once
// Points a saved post page at the local copy of one of its pictures.
//
// The page is rewritten by a loop that finds the picture's address from the
// start of the page, replaces that occurrence by the local name and starts
// again, until the address no longer occurs. Its final bytes are not always
// those of one replace-all: a replacement can form a new occurrence across
// its own edges, which the next round replaces too. The loop is computed here
// in memory, with the same result, in time proportional to the page and the
// replacements made.
//
// Two kinds of address would keep such a loop going forever: an empty one
// (it occurs everywhere) and one that occurs inside its own local name (every
// replacement brings it back). A page with such an address, or one on which
// the replacements would not end within a page's worth of rounds, is left as
// it is; the picture is saved all the same.

#include <string>
#include <string_view>

namespace qz::blog {

struct PictureLinkResult {
  std::string page;      // the final page text; the input when nothing was replaced
  int replacements = 0;  // rounds of the loop; 0 when the page is left as it is
  bool endless = false;  // the page held the address, but the loop could not end
};

PictureLinkResult PointPageAtPicture(std::string_view page, std::string_view address, std::string_view localName);

}  // namespace qz::blog
