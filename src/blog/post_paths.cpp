/*
 * Builds the names and paths of a post's files below the download root. Every name goes through
 * CategoryFolder and PostFileName, so a post's page, pictures and text file share one category
 * folder name and one title stem. PostFileName hands SafeName the title without blanks and, apart
 * from it, the number joined to the extension; pictures reuse it with the picture number and
 * ".jpg". The list-page and kept-posts names are converted once each and kept as function statics.
 */
#include "blog/post_paths.h"

#include "platform/gbk.h"
#include "platform/safe_name.h"
#include "web/text_ops.h"
#include "web/url.h"

namespace qz::blog {

std::string CategoryFolder(std::string_view category) { return SafeName(category); }

std::string CategoryFolderPath(std::string_view root, std::string_view category) {
  return std::string(root) + "\\" + CategoryFolder(category);
}

std::string PostFileName(std::string_view title, std::string_view number, std::string_view extension) {
  std::string suffix(number);
  suffix += extension;
  // Only the title loses its blanks. For example, title "My Trip", number "12 (2)" and ".html"
  // give the stem "MyTrip" and the suffix "12 (2).html".
  return SafeName(text::removeSpaces(title), suffix);
}

std::string PostPageLink(std::string_view category, std::string_view title, std::string_view number) {
  // Relative to the root, so PostPagePath is the root, a backslash and this same string, which the
  // list page links.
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

std::string KeptPostsPagePath(std::string_view root) {
  static const std::string kName = G("以前备份的日志.html");
  return std::string(root) + "\\" + kName;
}

std::string PictureFileName(std::string_view title, std::string_view pictureNumber) {
  return PostFileName(title, pictureNumber, ".jpg");
}

std::string PicturePath(std::string_view root, std::string_view category, std::string_view title,
                        std::string_view pictureNumber) {
  return CategoryFolderPath(root, category) + "\\" + PictureFileName(title, pictureNumber);
}

std::string PageHref(std::string_view relativePath) { return EscapeLinkBytes(relativePath); }

std::string TextFilePath(std::string_view root, std::string_view category, std::string_view title,
                         std::string_view number) {
  return std::string(root) + "\\txt\\" + CategoryFolder(category) + "\\" + PostFileName(title, number, ".txt");
}

}  // namespace qz::blog
