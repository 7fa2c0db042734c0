#pragma once
// One file per picture within a run. A picture's name is made from its post's
// title and its number over the whole run (T + J), so two posts can give one
// name: 旅行1's picture 1 and 旅行's picture 11 are both 旅行11.jpg in one
// category folder. The picture that comes first keeps the name; a later one
// from another address gets " (2)", " (3)", … before ".jpg", and its post page
// links that name. One address under one name stays one file.
//
// Across runs the numbers shift (a post deleted online, one added before
// others), and a name can be one the root's record holds for another
// picture: that of a post deleted online, whose kept page links it. No
// picture takes a name the record has for another picture (or another kind
// of file): it gets " (2)", " (3)", … as above. The picture of a post that
// only moved then has a second file, the one its page links now; nothing is
// written over.

#include <map>
#include <string>
#include <string_view>

#include "record/record_book.h"

namespace qz::blog {

class PictureNames {
 public:
  // Names pictures below the download root `gbkRoot`, whose record (if it
  // keeps one) is in `records`.
  PictureNames(std::string gbkRoot, const RecordBook& records) : root_(std::move(gbkRoot)), records_(records) {}

  // The file name (in the folder of `category`) the picture of `address`
  // made `name` gets, and from now on holds.
  std::string Claim(std::string_view category, const std::string& name, const std::string& address);

 private:
  std::string root_;
  const RecordBook& records_;
  std::map<std::string, std::string> owners_;  // file key -> the address written there
};

}  // namespace qz::blog
