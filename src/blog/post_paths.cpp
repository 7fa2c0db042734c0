#include "blog/post_paths.h"

#include "platform/gbk.h"
#include "platform/safe_name.h"
#include "web/text_ops.h"

namespace qz::blog {

std::string CategoryFolder(std::string_view category) { return SafeName(category); }

std::string CategoryFolderPath(std::string_view root, std::string_view category) {
  return std::string(root) + "\\" + CategoryFolder(category);
}

std::string PostFileName(std::string_view title, std::string_view number, std::string_view extension) {
  std::string suffix(number);
  suffix += extension;
  return SafeName(text::removeSpaces(title), suffix);
}

std::string PostPageLink(std::string_view category, std::string_view title, std::string_view number) {
  return CategoryFolder(category) + "\\" + PostFileName(title, number, ".html");
}

std::string PostPagePath(std::string_view root, std::string_view category, std::string_view title,
                         std::string_view number) {
  return std::string(root) + "\\" + PostPageLink(category, title, number);
}

std::string ListPagePath(std::string_view root) {
  static const std::string kName = G("目录.html");
  return std::string(root) + "\\" + kName;
}

std::string PictureFileName(std::string_view title, std::string_view pictureNumber) {
  return PostFileName(title, pictureNumber, ".jpg");
}

std::string PicturePath(std::string_view root, std::string_view category, std::string_view title,
                        std::string_view pictureNumber) {
  return CategoryFolderPath(root, category) + "\\" + PictureFileName(title, pictureNumber);
}

std::string PageHref(std::string_view relativePath) {
  // The escaped bytes all lie below 0x40, so none of them can be the second
  // byte of a GBK character: a plain byte scan is enough.
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string href;
  href.reserve(relativePath.size());
  for (const char ch : relativePath) {
    const unsigned char c = static_cast<unsigned char>(ch);
    if (c == ' ' || c == '#' || c == '%' || c == '&') {
      href += '%';
      href += kHex[c >> 4];
      href += kHex[c & 15];
    } else {
      href += ch;
    }
  }
  return href;
}

std::string TextFilePath(std::string_view root, std::string_view category, std::string_view title,
                         std::string_view number) {
  return std::string(root) + "\\txt\\" + CategoryFolder(category) + "\\" + PostFileName(title, number, ".txt");
}

}  // namespace qz::blog
