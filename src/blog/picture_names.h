#pragma once
// One file per picture within a run. A picture's name is made from its post's
// title and its number over the whole run (T + J), so two posts can give one
// name: 旅行1's picture 1 and 旅行's picture 11 are both 旅行11.jpg in one
// category folder. The picture that comes first keeps the name; a later one
// from another address gets " (2)", " (3)", … before ".jpg", and its post page
// links that name. One address under one name stays one file.

#include <map>
#include <string>
#include <string_view>

namespace qz::blog {

class PictureNames {
 public:
  // The file name (in the folder of `category`) the picture of `address`
  // made `name` gets, and from now on holds.
  std::string Claim(std::string_view category, const std::string& name, const std::string& address);

 private:
  std::map<std::string, std::string> owners_;  // file key -> the address written there
};

}  // namespace qz::blog
