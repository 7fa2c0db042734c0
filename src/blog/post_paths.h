#pragma once
// Where the files of one post live below the download root. Every action that
// writes or reads a post's files (download, list page, text export, e-book)
// builds the names here, so one rule decides them all. Category and title come
// from the service and pass through SafeName; a name that is already safe is
// used byte for byte. The `number` of a post's files is its number in the
// list, with the " (n)" PostNames gives a post whose name another post has.

#include <string>
#include <string_view>

namespace qz::blog {

// The category folder's name.
std::string CategoryFolder(std::string_view category);
// root\category: the folder of a category's pages and pictures.
std::string CategoryFolderPath(std::string_view root, std::string_view category);
// Title (blanks removed) + number + extension, made safe.
std::string PostFileName(std::string_view title, std::string_view number, std::string_view extension);

// Category folder + backslash + title + number + ".html": the page's path
// relative to the download root, as the list page and the e-book link it.
std::string PostPageLink(std::string_view category, std::string_view title, std::string_view number);
// root\category\title+number.html
std::string PostPagePath(std::string_view root, std::string_view category, std::string_view title,
                         std::string_view number);
// root\目录.html: the list page.
std::string ListPagePath(std::string_view root);
// root\以前备份的日志.html: the page of the posts the backup holds that the
// service no longer lists.
std::string KeptPostsPagePath(std::string_view root);
// root\category\title+J.jpg
std::string PicturePath(std::string_view root, std::string_view category, std::string_view title,
                        std::string_view pictureNumber);
// title+J.jpg: the picture's name relative to its post page.
std::string PictureFileName(std::string_view title, std::string_view pictureNumber);
// A relative path or file name as the generated pages link it. The bytes that
// would end an unquoted attribute or change what a link points at (blank, "#",
// "%", "&") are percent-escaped; every other byte, GBK included, stays, so a
// plain name links byte for byte as it is named.
std::string PageHref(std::string_view relativePath);
// root\txt\category\title+number.txt
std::string TextFilePath(std::string_view root, std::string_view category, std::string_view title,
                         std::string_view number);

}  // namespace qz::blog
